/*
 * Keeps a stack of requirement signs facing the camera, readable in size, inside the screen, and
 * faded when it would hide something more important. Each frame OnFrame turns and scales the
 * stack, projects its box to pixels, shifts it off the edges, then tests the shifted rectangle
 * against the character, the resource display and nearer stacks. Stacks see each other through the
 * shared board, by the rectangle and distance each one last stored.
 */
#include "game/island/requirement_sign_look.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "game/island/resource_requirement_panel.h"
#include "game/player/player.h"
#include "game/resources/resource_ui.h"
#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/ui/screen_layout.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_layout.h"

namespace isle {
namespace {
struct Rect {
    Vec2 min, max;
    // Strict comparisons: rectangles that only touch, such as x 0 to 10 and 10 to 20, do not
    // overlap.
    bool Overlaps(const Rect& o) const {
        return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y;
    }
};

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

bool RequirementSignLook::CoversTheDisplay(Vec2 min, Vec2 max, Vec2 screen) const {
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
    // The axes serve as half extents and may be tilted; summing their absolute values gives the
    // upright box around them: (30, 40) and (-8, 6) reach (38, 46).
    const Vec2 reach = glm::abs(d.axisX) + glm::abs(d.axisY);
    return Rect{min, max}.Overlaps({d.centre - reach, d.centre + reach});
}

void RequirementSignLook::OnFirstFrame() {
    _camera = Object().GetScene().Find<Camera>();
    // The handle goes in beside the pointer so that readers can check the object before they touch
    // the look.
    if (_board) _board->Looks.push_back({Object().Handle(), this});
}

bool RequirementSignLook::CoveredByNearerStack(Vec2 min, Vec2 max) const {
    if (!_board) return false;
    const Scene& scene = Object().GetScene();
    const Rect mine{min, max};
    for (const RequirementSignBoard::Entry& e : _board->Looks) {
        if (e.look == this) continue;
        const SceneObject* other = scene.Resolve(e.object);
        // Resolve has to come first: e.look is dereferenced only after its object was found. A
        // stack that runs later in the frame still offers its previous rectangle here.
        if (!other || !other->ActiveInHierarchy() || !e.look->_shown) continue;
        // At equal distance the lower address counts as nearer, so just one of two overlapping
        // stacks gives way.
        const bool nearer = e.look->_fromCharacter < _fromCharacter ||
                            (e.look->_fromCharacter == _fromCharacter && e.look < this);
        if (nearer && mine.Overlaps({e.look->_shownMin, e.look->_shownMax})) return true;
    }
    return false;
}

void RequirementSignLook::OnFrame() {
    // Cleared first, so that each early return leaves this stack out of the others' cover test.
    _shown = false;
    Transform& stack = GetTransform();
    Transform* holder = stack.Parent();
    if (!_camera || !holder) return;
    const Transform& eye = _camera->GetTransform();
    const Vec2 screen = GetEngine().ScreenSize();
    if (screen.x <= 0 || screen.y <= 0) return;

    // Face the camera: the holder's up is the camera's up, so rows never slide together.
    const Quat eyeRotation = eye.Rotation();
    const Vec3 eyeRight = eyeRotation * Vec3{1, 0, 0}, eyeUp = eyeRotation * Vec3{0, 1, 0};
    stack.SetRotation(eyeRotation);
    const Vec3 anchor = holder->Position();
    // Measured along the view direction, not straight to the anchor, and never less than the near
    // plane, so the visible height stays positive.
    const float depth =
        std::max(glm::dot(anchor - eye.Position(), eyeRotation * Vec3{0, 0, 1}), _camera->nearPlane);
    // At depth 10 a 60 degree field of view shows about 11.55 units; over 1280 pixels that is
    // 0.009 per pixel, so a 60 pixel row takes 0.54 units before the clamp.
    const float visibleHeight =
        _camera->orthographic
            ? 2 * _camera->orthographicSize
            : 2 * depth * std::tan(glm::radians(_camera->VerticalFieldOfView(screen.x / screen.y)) * 0.5f);
    const float worldPerPixel = visibleHeight / screen.y;
    const float uiScale = ReferenceScale({720, 1280}, screen);
    const float row = std::clamp(rowPixels * uiScale * worldPerPixel, minRowWorld, maxRowWorld);
    // The holder pops in and out by its own scale; the stack keeps to its share of it.
    const float holderScale = holder->LossyScale().y;
    // Guards the division below, which cancels the holder's scale: a row of 0.5 under a scale of 2
    // gives 0.25. The box is measured with `row`, so the two must agree.
    if (holderScale < 1e-4f) return;
    const float local = row / holderScale;
    stack.SetLocalScale(Vec3{local});

    // Back inside the screen's edges: measure the stack where it would stand, then move it
    // along the camera's right and up by what sticks out.
    const Camera::Lens& lens = _camera->LensFor(screen.x / screen.y);
    const int rows = ActiveRows(stack);
    const Vec3 r = eyeRight * row, u = eyeUp * row;
    // Counted in rows from the centre of the lowest sign: three rows with a halfRow of 0.5 run
    // from 0.5 below it to 2.5 above.
    const float top = static_cast<float>(rows - 1) + halfRow;
    auto box = [&](Vec3 at) {
        return std::array<Vec3, 4>{at + r * left - u * halfRow, at + r * right - u * halfRow,
                                   at + r * left + u * top, at + r * right + u * top};
    };
    Vec2 lo, hi;
    if (!ProjectedBounds(lens, _camera->nearPlane, screen, box(anchor), lo, hi)) {
        stack.SetPosition(anchor);
        return;
    }
    const float margin = screenMargin * uiScale;
    Vec2 shift{0, 0};
    // A stack too wide for the free space stays unshifted, as no shift would clear both edges.
    // With a margin of 20, a left edge at -30 shifts by 50.
    if (hi.x - lo.x < screen.x - 2 * margin) {
        if (lo.x < margin) shift.x = margin - lo.x;
        if (hi.x > screen.x - margin) shift.x = screen.x - margin - hi.x;
    }
    const float topMargin = std::max(margin, topReserve * uiScale);
    if (hi.y - lo.y < screen.y - margin - topMargin) {
        if (lo.y < margin) shift.y = margin - lo.y;
        if (hi.y > screen.y - topMargin) shift.y = screen.y - topMargin - hi.y;
    }
    // Moving along the camera's right and up keeps the depth, so the scale taken at the anchor
    // still turns pixels into units.
    const Vec3 at = anchor + eyeRight * (shift.x * worldPerPixel) + eyeUp * (shift.y * worldPerPixel);
    stack.SetPosition(at);
    const Rect signs{lo + shift, hi + shift};
    _shownMin = signs.min;
    _shownMax = signs.max;
    _shown = true;
    // Measured from the anchor, not the shifted place, so being pushed off an edge does not change
    // which stack is nearer.
    _fromCharacter =
        Player::Instance ? glm::length(Player::Instance->GetTransform().Position() - anchor) : 1e9f;

    // Out of the way of the character and the resource display.
    bool covering = false;
    if (Player::Instance) {
        const Vec3 feet = Player::Instance->GetTransform().Position();
        Vec2 pmin, pmax;
        const Vec3 side = eyeRight * 0.45f;
        if (ProjectedBounds(lens, _camera->nearPlane, screen,
                            std::array<Vec3, 4>{feet - side, feet + side, feet - side + Vec3{0, 1.9f, 0},
                                                feet + side + Vec3{0, 1.9f, 0}},
                            pmin, pmax))
            covering = signs.Overlaps({pmin, pmax});
    }
    covering = covering || CoversTheDisplay(signs.min, signs.max, screen);
    covering = covering || CoveredByNearerStack(signs.min, signs.max);
    const float target = covering ? fadedAlpha : 1.0f;
    const float step = fadePerSecond * GetEngine().DeltaTime();
    // min and max stop the fade at its target, so a large step cannot overshoot and swing back.
    _alpha = _alpha < target ? std::min(target, _alpha + step) : std::max(target, _alpha - step);
    for (ResourceRequirementPanel* sign : Signs())
        sign->SetFade(_alpha);
}

} // namespace isle
