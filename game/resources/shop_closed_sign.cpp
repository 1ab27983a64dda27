#include "game/resources/shop_closed_sign.h"

#include <algorithm>

#include "game/core/game_controller.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/render/camera.h"

namespace isle {
namespace {
bool AtWar() {
    return GameController::Instance && GameController::Instance->IsWarActive;
}
// How much of the screen's width a sign keeps clear of either edge.
constexpr float kEdge = 0.02f;
} // namespace

void ShopClosedSign::OnFirstFrame() {
    if (_sign) _rest = _sign->transform.LocalPosition();
    OnFrame();
}

void ShopClosedSign::OnFrame() {
    if (!_sign) return;
    if (_sign->ActiveSelf() != AtWar()) _sign->SetActive(AtWar());
    if (_sign->ActiveSelf()) KeepOnScreen();
}

void ShopClosedSign::KeepOnScreen() {
    // From its place over the stall, slid sideways (along the camera's right) just enough
    // for both ends to stay on screen while the stall is near an edge.
    _sign->transform.SetLocalPosition(_rest);
    const Camera* camera = Object().GetScene().Find<Camera>();
    const Vec2 screen = GetEngine().ScreenSize();
    if (!camera || screen.x <= 0 || screen.y <= 0 || _halfWidth <= 0) return;
    const float aspect = screen.x / screen.y;
    const Vec3 centre = _sign->transform.Position();
    const Vec3 right = camera->GetTransform().Rotation() * Vec3{1, 0, 0};
    const Vec3 left = camera->WorldToViewport(centre - right * _halfWidth, aspect);
    const Vec3 rightEnd = camera->WorldToViewport(centre + right * _halfWidth, aspect);
    const float span = rightEnd.x - left.x;
    if (left.z <= 0 || rightEnd.z <= 0 || span <= 0 || span > 1 - 2 * kEdge) return;
    float shift = 0;
    if (rightEnd.x > 1 - kEdge) shift = (1 - kEdge) - rightEnd.x;
    if (left.x < kEdge) shift = kEdge - left.x;
    if (shift == 0) return;
    // Viewport widths to world units, at the sign's distance.
    _sign->transform.SetPosition(centre + right * (shift / span * 2 * _halfWidth));
}

void ShopClosedSign::RemapReferences(const CloneMap& map) {
    map.Remap(_sign);
}
} // namespace isle
