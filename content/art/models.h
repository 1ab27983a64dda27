#pragma once
#include "platform/core/math.h"

namespace isle {
class Scene;
class SceneObject;
class Transform;
} // namespace isle

namespace isle::content {
// One visible part: a child object with a mesh renderer in a plain colour.
SceneObject* AddPart(Scene& scene, Transform* parent, const char* name, const char* mesh,
                     const Vec3& position, const Vec3& scale, const Color& color,
                     const Vec3& eulerDegrees = {0, 0, 0});

// Harvestable things. Each is an object tagged with its resource ("Wood", "Apple", "Stone",
// "Ore") whose child "Pieces" holds the visible parts, so a hit can hide them one by one.
// variant picks one of a few shapes.
SceneObject* BuildTree(Scene& scene, Transform* parent, Vec3 position, int variant);
SceneObject* BuildAppleTree(Scene& scene, Transform* parent, Vec3 position, int variant);
SceneObject* BuildStone(Scene& scene, Transform* parent, Vec3 position, int variant);
SceneObject* BuildOreRock(Scene& scene, Transform* parent, Vec3 position, int variant);

// Scenery without behaviour.
SceneObject* BuildBush(Scene& scene, Transform* parent, Vec3 position, int variant);
SceneObject* BuildFlowers(Scene& scene, Transform* parent, Vec3 position, int variant);
SceneObject* BuildGrassTuft(Scene& scene, Transform* parent, Vec3 position, int variant);

// A little figure built from parts ("Body", "Head", "ArmLeft", "ArmRight", "LegLeft",
// "LegRight"), about 1.8 units tall, standing on its origin and facing +z.
struct CharacterLook {
    Color body{0.25f, 0.45f, 0.85f, 1};
    Color skin{0.98f, 0.80f, 0.64f, 1};
    Color legs{0.30f, 0.24f, 0.20f, 1};
    Color hat{0, 0, 0, 0}; // transparent: bare head
};
SceneObject* BuildCharacter(Scene& scene, Transform* parent, const char* name, const CharacterLook& look);
// Puts a joint at the top of one of the figure's limbs, so the limb swings from its shoulder or hip.
Transform* LimbJoint(Scene& scene, Transform& figure, const char* limb);
} // namespace isle::content
