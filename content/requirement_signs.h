#pragma once

namespace isle {
class Scene;
class SceneObject;
class Transform;
class ResourceRequirementPanel;
class SpriteRenderer;
} // namespace isle

namespace isle::content {
// The holder an owner keeps as its panel object (it pops it in and out by scale) and,
// inside it, the stack that faces the camera and holds the signs.
struct SignHolder {
    SceneObject* holder;
    Transform* stack;
};
SignHolder BuildSignHolder(Scene& scene, Transform* parent);
// One sign on a plate: the icon on the left, the delivered amount and "/required" to its
// right, one row high in the stack's measure.
ResourceRequirementPanel* BuildRequirementSign(Scene& scene, Transform* stack);
// A building panel's background: the signs step aside of it while it shows.
void KeepSignsClearOf(Scene& scene, const SpriteRenderer& panel);
} // namespace isle::content
