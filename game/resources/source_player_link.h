#pragma once

namespace isle {
class Collider;
class Scene;
class SceneObject;
class Transform;

// What a resource source needs of the player: where the flying pieces go, and taking a
// used-up source off the player's hit targets.
Transform* PlayerTransform(Scene& scene);
void ForgetAsPlayerTarget(SceneObject& source);
void SetColliderEnabled(Collider& collider, bool on);
} // namespace isle
