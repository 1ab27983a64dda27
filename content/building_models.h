#pragma once
#include "content/island_plan.h"

namespace isle {
class Scene;
class SceneObject;
class Transform;
} // namespace isle

namespace isle::content {
// The building's look, built from plain parts under the "Body" of one "Model" object
// standing on its origin, filling the footprint, its front toward -z: a sawmill with its saw and logs, a
// barracks with a banner, an archery range with targets, a kiln, a forge with anvil and
// chimney, a domed university. Towers and walls look as content/defenses.cpp builds them.
SceneObject* BuildBuildingModel(Scene& scene, Transform* parent, BuildingKind kind, Vec2 footprint);
// How high the model reaches, so panels float above it.
float BuildingModelHeight(BuildingKind kind);
} // namespace isle::content
