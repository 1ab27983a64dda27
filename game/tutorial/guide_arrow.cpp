/*
 * Holds a guide arrow over its target and works out how far its look must stand off from there.
 * Follow runs at creation and on each frame: it places the arrow, then adds up a step towards the
 * camera and a sideways step from AsideOfTexts, and hands the sum to the look. AsideOfTexts
 * measures in screen pixels and turns its answer back into metres.
 */
#include "game/tutorial/guide_arrow.h"

#include <array>
#include <cmath>

#include "game/island/requirement_sign_look.h"
#include "game/tutorial/arrow_bounce.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/render/camera.h"
#include "platform/render/text3d.h"
#include "platform/ui/screen_layout.h"

namespace isle {
namespace {
using Rect = RequirementSignLook::Rect;

// A text's box on screen from its size and length: near enough to keep clear of it.
bool TextBox(const Text3D& t, const Camera::Lens& lens, float nearPlane, Vec2 screen, Rect& box) {
    const Mat4& m = t.GetTransform().LocalToWorld();
    // The width is an estimate of 0.62 of the character size per character: five characters of
    // size 1 come to 3.1, so centred text runs from -1.55 to 1.55.
    const float w = 0.62f * t.characterSize * static_cast<float>(t.text.size());
    const float h = t.characterSize;
    const float from = t.align == TextAlign::Left ? 0 : t.align == TextAlign::Center ? -w / 2 : -w;
    std::array<Vec3, 4> corners;
    for (int i = 0; i < 4; ++i) {
        const float x = from + (i & 1 ? w : 0), y = i & 2 ? h / 2 : -h / 2;
        corners[static_cast<size_t>(i)] = Vec3(m * Vec4(x, y, 0, 1));
    }
    return ProjectedBounds(lens, nearPlane, screen, corners, box.min, box.max);
}
} // namespace

void GuideArrow::OnFirstFrame() {
    _camera = Object().GetScene().Find<Camera>();
}

void GuideArrow::Follow() {
    if (!target) return;
    const Vec3 p = target->Position();
    const Vec3 at{p.x, p.y + height, p.z};
    GetTransform().SetPosition(at);
    // Stepping aside only changes the look; the arrow itself is read, so it always follows.
    if (!_camera || !look || !GetEngine().Watched()) return;
    Vec3 aside{0};
    const Vec3 forward = _camera->GetTransform().Rotation() * Vec3{0, 0, 1};
    const Vec3 ground{forward.x, 0, forward.z};
    // A camera looking straight down has no ground direction, and normalizing that zero vector
    // would give NaN.
    if (towardCamera != 0 && glm::dot(ground, ground) > 1e-6f) aside -= glm::normalize(ground) * towardCamera;
    // Texts are tested from the place already moved towards the camera, since that is where the
    // look will be seen.
    aside += _camera->GetTransform().Rotation() * Vec3{1, 0, 0} * AsideOfTexts(at + aside);
    look->aside = aside;
}

float GuideArrow::AsideOfTexts(Vec3 at) const {
    const Vec2 screen = GetEngine().ScreenSize();
    if (screen.x <= 0 || screen.y <= 0) return 0;
    const Camera::Lens& lens = _camera->LensFor(screen.x / screen.y);
    const Vec3 right = _camera->GetTransform().Rotation() * Vec3{1, 0, 0};
    const Vec3 up{0, 1, 0};
    auto arrowBox = [&](Vec3 tip, Rect& box) {
        const Vec3 side = right * halfWidth;
        return ProjectedBounds(
            lens, _camera->nearPlane, screen,
            std::array<Vec3, 4>{tip - side, tip + side, tip - side + up * tall, tip + side + up * tall},
            box.min, box.max);
    };
    Rect mine;
    if (!arrowBox(at, mine)) return 0;
    // Metres along the camera's right per pixel where the arrow stands.
    Rect moved;
    if (!arrowBox(at + right, moved)) return 0;
    const float pixelsPerMetre = std::abs(moved.min.x - mine.min.x);
    if (pixelsPerMetre < 1e-3f) return 0;
    const float margin = textMargin * ReferenceScale({720, 1280}, screen);

    float shift = 0; // pixels
    // Each hit moves the box and starts over, as the new place may lie on another text; after four
    // moves the shift is taken as it stands.
    for (int tries = 0; tries < 4; ++tries) {
        const Rect shifted{mine.min + Vec2{shift, 0}, mine.max + Vec2{shift, 0}};
        bool clear = true;
        for (const Text3D* t : Object().GetScene().All<Text3D>()) {
            if (!t->enabled || t->text.empty() || t->color.a <= 0 || !t->Object().ActiveInHierarchy())
                continue;
            Rect box;
            if (!TextBox(*t, lens, _camera->nearPlane, screen, box)) continue;
            box.min -= margin;
            box.max += margin;
            if (!shifted.Overlaps(box)) continue;
            // To whichever side is nearer.
            const float toLeft = box.min.x - shifted.max.x, toRight = box.max.x - shifted.min.x;
            // With the arrow at 100 to 140 and a text at 130 to 200, toLeft is -10 and toRight is
            // 100, so it moves 10 pixels left.
            shift += std::abs(toLeft) < std::abs(toRight) ? toLeft : toRight;
            clear = false;
            break;
        }
        if (clear) break;
    }
    return shift / pixelsPerMetre;
}
} // namespace isle
