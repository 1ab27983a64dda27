/*
 * Projects a world point to viewport fractions and scales these to pixels, using the camera that
 * TapCamera picks.
 */
#include "app/screen_point.h"

#include "platform/core/engine.h"
#include "platform/render/camera.h"

namespace isle::app {
namespace {
// An active, enabled camera tagged MainCamera wins; failing that, the first active, enabled one;
// null when there is none.
const Camera* TapCamera(Engine& engine) {
    const Camera* first = nullptr;
    for (const Camera* camera : engine.GetScene().All<Camera>()) {
        if (!camera->Object().ActiveInHierarchy() || !camera->enabled) continue;
        if (camera->Object().tag == "MainCamera") return camera;
        if (!first) first = camera;
    }
    return first;
}
} // namespace

std::optional<Vec2> ScreenPointOf(Engine& engine, Vec3 world) {
    const Camera* camera = TapCamera(engine);
    const Vec2 screen = engine.ScreenSize();
    if (!camera || screen.y <= 0) return std::nullopt;
    const Vec3 viewport = camera->WorldToViewport(world, screen.x / screen.y);
    if (viewport.z <= 0 || viewport.x < 0 || viewport.x > 1 || viewport.y < 0 || viewport.y > 1)
        return std::nullopt;
    // Viewport (0.5, 0.25) on a 720 by 1280 screen gives (360, 320).
    return Vec2{viewport.x, viewport.y} * screen;
}
} // namespace isle::app
