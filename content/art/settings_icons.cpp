/*
 * Paints the settings pictures and adds them to the sprite atlas by name. Each on and off pair
 * shares one base shape, drawn first; the strokes that tell the two states apart go over it, so
 * the order of calls is the order of layers.
 */
#include "content/art/art.h"

#include <cmath>

#include "platform/render/sprite_atlas.h"
#include "platform/render/sprite_painter.h"

namespace isle::content {
namespace {
constexpr int kSize = 96;
const Color kInk{1, 1, 1, 1};
const Color kOff{1, 0.42f, 0.36f, 1};

void Speaker(SpritePainter& p) {
    p.RoundedRect({16, 36}, {34, 60}, 3, kInk);
    p.Polygon({{30, 38}, {52, 18}, {52, 78}, {30, 58}}, kInk);
}

void Phone(SpritePainter& p) {
    p.RoundedRect({32, 14}, {64, 82}, 7, kInk);
    p.RoundedRect({37, 22}, {59, 68}, 2, Color{0.2f, 0.24f, 0.32f, 1});
    p.Circle({48, 75}, 3, Color{0.2f, 0.24f, 0.32f, 1});
}

// A slash across the picture: the setting is off.
void Crossed(SpritePainter& p) {
    // The wider dark line goes first, so a rim of it parts the red slash from the white picture.
    p.Line({16, 16}, {80, 80}, 12, Color{0.08f, 0.10f, 0.16f, 1});
    p.Line({16, 16}, {80, 80}, 7, kOff);
}
} // namespace

void RegisterSettingsIcons(SpriteAtlas& atlas) {
    atlas.AddPainted("sound_on", kSize, kSize, [](SpritePainter& p) {
        Speaker(p);
        p.Line({62, 38}, {66, 48}, 6, kInk);
        p.Line({66, 48}, {62, 58}, 6, kInk);
        p.Line({72, 28}, {80, 48}, 6, kInk);
        p.Line({80, 48}, {72, 68}, 6, kInk);
    });
    atlas.AddPainted("sound_off", kSize, kSize, [](SpritePainter& p) {
        Speaker(p);
        Crossed(p);
    });
    atlas.AddPainted("vibration_on", kSize, kSize, [](SpritePainter& p) {
        Phone(p);
        for (float side : {-1.0f, 1.0f}) {
            // The sign mirrors one zigzag: x runs between 22 and 14 on the left, 74 and 82 on the
            // right, clear of the phone's 32 to 64.
            const float x = 48 + side * 26, x2 = 48 + side * 34;
            p.Line({x, 32}, {x2, 40}, 5, kInk);
            p.Line({x2, 40}, {x, 48}, 5, kInk);
            p.Line({x, 48}, {x2, 56}, 5, kInk);
            p.Line({x2, 56}, {x, 64}, 5, kInk);
        }
    });
    atlas.AddPainted("vibration_off", kSize, kSize, [](SpritePainter& p) {
        Phone(p);
        Crossed(p);
    });
    // A cog: eight teeth round a wheel with a hole.
    atlas.AddPainted("settings", kSize, kSize, [](SpritePainter& p) {
        const Vec2 centre{48, 48};
        for (int tooth = 0; tooth < 8; ++tooth) {
            const float angle = tooth * 3.14159265f / 4;
            const Vec2 out{std::cos(angle), std::sin(angle)};
            // Each tooth starts at 22, inside the wheel's radius of 26, so no gap shows at its
            // root.
            p.Line(centre + out * 22.0f, centre + out * 36.0f, 13, kInk);
        }
        p.Circle(centre, 26, kInk);
        // Painted over the wheel, not cut out, so it has to come last.
        p.Circle(centre, 11, Color{0.2f, 0.24f, 0.32f, 1});
    });
}
} // namespace isle::content
