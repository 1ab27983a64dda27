#include "game/island/requirement_sign_look.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "game/island/resource_requirement_panel.h"
#include "game/player/player.h"
#include "game/resources/resource_ui.h"
#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/screen_layout.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_layout.h"

namespace isle {
namespace {
int ActiveRows(const Transform& stack) {
    int rows = 0;
    for (const Transform* child : stack.Children())
        if (child->Object().ActiveSelf()) ++rows;
    return std::max(rows, 1);
}

} // namespace

// Finds the smallest pixel rectangle around the projected corners; viewport (0.5, 0.5) on a 720 x
// 1280 screen is (360, 640). One corner not beyond the near plane fails the whole box; min and max
// are then half filled and must be ignored.
bool ProjectedBounds(const Camera::Lens& lens, float nearPlane, Vec2 screen, std::span<const Vec3> corners,
                     Vec2& min, Vec2& max) {
    min = Vec2{1e9f};
    max = Vec2{-1e9f};
    for (Vec3 c : corners) {
        const Vec3 v = lens.WorldToViewport(c);
        if (v.z <= nearPlane) return false;
        const Vec2 p = Vec2(v) * screen;
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
    return true;
}

bool RequirementSignBoard::DisplayRect(Vec2 screen, UIRect& rect) {
    if (!ResourceUI::Instance || !ResourceUI::Instance->_resourcePanelTransform) return false;
    const SceneObject& display = ResourceUI::Instance->_resourcePanelTransform->Object();
    const auto* image = display.GetComponent<UIImage>();
    if (!image || !display.ActiveInHierarchy()) return false;
    // Kept for the frame while the display stands where it stood (it may slide meanwhile).
    const uint64_t frame = GetEngine().FrameCount();
    const Mat4& world = display.transform.LocalToWorld();
    // The frame number alone is not enough: a stack that runs later in the same frame must not
    // reuse a rectangle from before the display slid or was resized.
    if (frame != displayFrame_ || world != displayWorld_ || screen != displayScreen_ ||
        image->size != displaySize_) {
        displayFrame_ = frame;
        displayWorld_ = world;
        displayScreen_ = screen;
        displaySize_ = image->size;
        displayRect_ = ScreenRect(display, image->size, screen);
    }
    rect = displayRect_;
    return true;
}

const std::vector<ResourceRequirementPanel*>& RequirementSignLook::Signs() {
    const auto& children = GetTransform().Children();
    // Handles are compared in order, children without a panel included, so an unchanged stack is
    // recognised without looking up components.
    bool same = children.size() == _signObjects.size();
    for (size_t i = 0; same && i < children.size(); ++i)
        same = children[i]->Object().Handle() == _signObjects[i];
    if (!same) {
        _signObjects.clear();
        _signs.clear();
        for (const Transform* child : children) {
            _signObjects.push_back(child->Object().Handle());
            if (auto* sign = child->Object().GetComponent<ResourceRequirementPanel>()) _signs.push_back(sign);
        }
    }
    return _signs;
}

bool RequirementSignLook::DisplayRect(Vec2 screen, Rect& out) const {
    UIRect d;
    if (_board) {
        if (!_board->DisplayRect(screen, d)) return false;
    } else {
        if (!ResourceUI::Instance || !ResourceUI::Instance->_resourcePanelTransform) return false;
        const SceneObject& display = ResourceUI::Instance->_resourcePanelTransform->Object();
        const auto* image = display.GetComponent<UIImage>();
        if (!image || !display.ActiveInHierarchy()) return false;
        d = ScreenRect(display, image->size, screen);
    }
    const Vec2 reach = glm::abs(d.axisX) + glm::abs(d.axisY);
    out = {d.centre - reach, d.centre + reach};
    return true;
}

void RequirementSignLook::OnFirstFrame() {
    _camera = Object().GetScene().Find<Camera>();
    // The handle goes in beside the pointer so that readers can check the object before they touch
    // the look.
    if (_board) _board->Looks.push_back({Object().Handle(), this});
}

bool RequirementSignLook::NearerStackOver(const Rect& mine, Rect& by) const {
    if (!_board) return false;
    const Scene& scene = Object().GetScene();
    for (const RequirementSignBoard::Entry& e : _board->Looks) {
        if (e.look == this) continue;
        const SceneObject* other = scene.Resolve(e.object);
        if (!other || !other->ActiveInHierarchy() || !e.look->_shown) continue;
        const bool nearer = e.look->_fromCharacter < _fromCharacter ||
                            (e.look->_fromCharacter == _fromCharacter && e.look < this);
        const Rect theirs{e.look->_shownMin, e.look->_shownMax};
        if (nearer && mine.Overlaps(theirs)) {
            by = theirs;
            return true;
        }
    }
    return false;
}

// What the camera shows the stack with this frame: its axes, the lens, and how big a row
// and a pixel are where the stack stands.
struct RequirementSignLook::View {
    Vec3 right{1, 0, 0}, up{0, 1, 0};
    Vec3 anchor{0};
    Vec2 screen{0};
    const Camera::Lens* lens = nullptr;
    float worldPerPixel = 0, uiScale = 1, row = 1;
};

void RequirementSignLook::OnFrame() {
    _shown = false;
    // Where a sign stands and how it fades is only looked at, never played by.
    if (!GetEngine().Watched()) {
        _unwatchedTime += GetEngine().DeltaTime();
        return;
    }
    View view;
    if (!FaceCamera(view) || !SizeOnScreen(view)) return;
    Vec2 lo, hi;
    if (!Measure(view, lo, hi)) {
        GetTransform().SetPosition(view.anchor);
        return;
    }
    const bool clear = Place(view, lo, hi);
    Fade(clear);
}

// The stack's up is the camera's up, so rows never slide together at any pitch.
bool RequirementSignLook::FaceCamera(View& view) {
    Transform& stack = GetTransform();
    const Transform* holder = stack.Parent();
    if (!_camera || !holder) return false;
    view.screen = GetEngine().ScreenSize();
    if (view.screen.x <= 0 || view.screen.y <= 0) return false;
    const Transform& eye = _camera->GetTransform();
    const Quat eyeRotation = eye.Rotation();
    view.right = eyeRotation * Vec3{1, 0, 0};
    view.up = eyeRotation * Vec3{0, 1, 0};
    stack.SetRotation(eyeRotation);
    view.anchor = holder->Position();
    const float depth =
        std::max(glm::dot(view.anchor - eye.Position(), eyeRotation * Vec3{0, 0, 1}), _camera->nearPlane);
    const float visibleHeight =
        _camera->orthographic
            ? 2 * _camera->orthographicSize
            : 2 * depth *
                  std::tan(glm::radians(_camera->VerticalFieldOfView(view.screen.x / view.screen.y)) * 0.5f);
    view.worldPerPixel = visibleHeight / view.screen.y;
    view.uiScale = ReferenceScale({720, 1280}, view.screen);
    view.lens = &_camera->LensFor(view.screen.x / view.screen.y);
    return true;
}

// A row keeps a fixed height on screen, within the world's limits.
bool RequirementSignLook::SizeOnScreen(View& view) {
    Transform& stack = GetTransform();
    view.row = std::clamp(rowPixels * view.uiScale * view.worldPerPixel, minRowWorld, maxRowWorld);
    // The holder pops in and out by its own scale; the stack keeps to its share of it.
    const float holderScale = stack.Parent()->LossyScale().y;
    if (holderScale < 1e-4f) return false;
    stack.SetLocalScale(Vec3{view.row / holderScale});
    return true;
}

// Where the stack's box falls on screen when it stands at its anchor.
bool RequirementSignLook::Measure(const View& view, Vec2& lo, Vec2& hi) const {
    const int rows = ActiveRows(GetTransform());
    const Vec3 r = view.right * view.row, u = view.up * view.row;
    const float top = static_cast<float>(rows - 1) + halfRow;
    const Vec3 at = view.anchor;
    const std::array<Vec3, 4> box{at + r * left - u * halfRow, at + r * right - u * halfRow,
                                  at + r * left + u * top, at + r * right + u * top};
    return ProjectedBounds(*view.lens, _camera->nearPlane, view.screen, box, lo, hi);
}

// Inside the screen's edges and under the switches, then out of the way of the character,
// the resource display and a nearer stack by sliding along the screen; false when no
// slide clears them all.
bool RequirementSignLook::Place(const View& view, Vec2 lo, Vec2 hi) {
    const Vec2 screen = view.screen;
    const float margin = screenMargin * view.uiScale;
    // The switches hang under the safe area's top edge (a phone's status bar), not the screen's.
    const float topMargin =
        std::max(margin, GetEngine().UI().SafeInsets(screen).top + topReserve * view.uiScale);
    const Vec2 size = hi - lo;
    const bool fitsAcross = size.x < screen.x - 2 * margin, fitsUp = size.y < screen.y - margin - topMargin;
    auto inside = [&](Vec2 shift) {
        if (fitsAcross) shift.x = std::clamp(shift.x, margin - lo.x, screen.x - margin - hi.x);
        if (fitsUp) shift.y = std::clamp(shift.y, margin - lo.y, screen.y - topMargin - hi.y);
        return shift;
    };
    Vec2 shift = inside({0, 0});
    auto at = [&](Vec2 s) { return Rect{lo + s, hi + s}; };

    // What the stack must not lie over: the character, the display, an open building
    // panel, nearer stacks.
    _inTheWay.clear();
    if (Player::Instance) {
        const Vec3 feet = Player::Instance->GetTransform().Position();
        const Vec3 side = view.right * 0.45f;
        Vec2 pmin, pmax;
        if (ProjectedBounds(*view.lens, _camera->nearPlane, screen,
                            std::array<Vec3, 4>{feet - side, feet + side, feet - side + Vec3{0, 1.9f, 0},
                                                feet + side + Vec3{0, 1.9f, 0}},
                            pmin, pmax))
            _inTheWay.push_back({pmin, pmax});
    }
    if (Rect display; DisplayRect(screen, display)) _inTheWay.push_back(display);
    AddShownPanels(view);
    auto blocked = [&](Vec2 s, Rect& by) {
        const Rect mine = at(s);
        for (const Rect& r : _inTheWay)
            if (mine.Overlaps(r)) {
                by = r;
                return true;
            }
        return NearerStackOver(mine, by);
    };
    // A few slides: above what is in the way, or else right of it; each one kept inside.
    Rect by;
    for (int tries = 0; tries < 4 && blocked(shift, by); ++tries) {
        const Vec2 upward = inside({shift.x, by.max.y + margin - lo.y});
        const Vec2 sideways = inside({by.max.x + margin - lo.x, shift.y});
        Rect ignored;
        shift = !blocked(upward, ignored) || sideways == shift ? upward : sideways;
    }
    const bool clear = !blocked(shift, by);
    GetTransform().SetPosition(view.anchor + view.right * (shift.x * view.worldPerPixel) +
                               view.up * (shift.y * view.worldPerPixel));
    _shownMin = lo + shift;
    _shownMax = hi + shift;
    _shown = clear;
    _fromCharacter =
        Player::Instance ? glm::length(Player::Instance->GetTransform().Position() - view.anchor) : 1e9f;
    return clear;
}

// A panel shows from the first step of its fade in to the last of its fade out.
void RequirementSignLook::AddShownPanels(const View& view) {
    if (!_board) return;
    for (const SpriteRenderer* panel : _board->Panels) {
        if (!panel->enabled || panel->color.a <= 0 || !panel->Object().ActiveInHierarchy()) continue;
        const Mat4& m = panel->GetTransform().LocalToWorld();
        const Vec2 from = -panel->pivot * panel->size, to = from + panel->size;
        const std::array<Vec3, 4> corners{
            Vec3(m * Vec4(from.x, from.y, 0, 1)), Vec3(m * Vec4(to.x, from.y, 0, 1)),
            Vec3(m * Vec4(from.x, to.y, 0, 1)), Vec3(m * Vec4(to.x, to.y, 0, 1))};
        Rect r;
        if (ProjectedBounds(*view.lens, _camera->nearPlane, view.screen, corners, r.min, r.max))
            _inTheWay.push_back(r);
    }
}

// A stack with nowhere to go fades out of the way; back in once it has room.
void RequirementSignLook::Fade(bool clear) {
    const float target = clear ? 1.0f : fadedAlpha;
    // After frames no one watched, the fade catches up on the time they took.
    const float step = fadePerSecond * (GetEngine().DeltaTime() + _unwatchedTime);
    _unwatchedTime = 0;
    _alpha = _alpha < target ? std::min(target, _alpha + step) : std::max(target, _alpha - step);
    for (ResourceRequirementPanel* sign : Signs())
        sign->SetFade(_alpha);
}

} // namespace isle
