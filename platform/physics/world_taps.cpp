/*
 * Follows one pointer press across frames and turns a short, steady one into OnTapped calls on the
 * object under it. AfterInput keeps the press state and must run each frame, since its clock and
 * the stray check advance only there. A tap that passes reaches Fire, which picks a camera and
 * lets TapHit cast the ray.
 */
#include "platform/physics/world_taps.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/render/camera.h"

namespace isle {

std::optional<RaycastHit> TapHit(const PhysicsSystem& physics, const Camera& camera, Vec2 screenPoint,
                                 Vec2 screenSize) {
    // An empty screen would divide by zero in both the viewport point and the aspect.
    if (screenSize.x <= 0 || screenSize.y <= 0) return std::nullopt;
    Vec3 origin, direction;
    camera.ViewportRay(screenPoint / screenSize, screenSize.x / screenSize.y, origin, direction);
    return physics.RaycastTaps(origin, direction, camera.farPlane);
}

void WorldTaps::AfterInput(Engine& engine) {
    const PointerState& p = engine.PointerNow();
    time_ += engine.RealDeltaTime();
    if (p.pressedThisFrame) {
        down_ = true;
        strayed_ = taken_ = false;
        downAt_ = p.position;
        downTime_ = time_;
    }
    if (!down_) return;
    const Vec2 screen = engine.ScreenSize();
    const float slop = std::max(kMinSlopPixels, kSlopFraction * std::min(screen.x, screen.y));
    // Straying lasts until the next press, so wandering off and coming back is no tap. A shorter
    // side of 1000 pixels allows 30; one of 200 would give 6, so the minimum of 8 applies.
    if (glm::length(p.position - downAt_) > slop) strayed_ = true;
    if (!p.releasedThisFrame) return;
    down_ = false;
    if (strayed_ || taken_ || time_ - downTime_ > kMaxSeconds) return;
    if (uiTakesTap && uiTakesTap(p.position)) return;
    Fire(engine, p.position);
}

void WorldTaps::Fire(Engine& engine, Vec2 point) {
    Camera* camera = nullptr;
    for (Camera* c : engine.GetScene().All<Camera>()) {
        if (!c->enabled || !c->Object().ActiveInHierarchy()) continue;
        if (c->Object().tag == "MainCamera") {
            camera = c;
            break;
        }
        if (!camera) camera = c;
    }
    if (!camera) return;
    const auto hit = TapHit(engine.Physics(), *camera, point, engine.ScreenSize());
    if (!hit) return;
    SceneObject& o = hit->collider->Object();
    // Handlers may add components, so the loop runs over a copied list, and an object deactivated
    // by one handler gets no further calls.
    std::vector<Component*> targets;
    for (const auto& c : o.Components())
        targets.push_back(c.get());
    for (Component* c : targets)
        if (c->enabled && o.ActiveInHierarchy() && !o.IsDestroyed()) c->OnTapped();
}
} // namespace isle
