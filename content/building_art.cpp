/*
 * Paints the building panels' pictures and registers them together with the style and wave panel
 * sprites, so one call covers all three sets. Outlined pictures are laid down in dark ink first
 * and then filled with a narrower or smaller shape, which leaves the ink as a rim; swapping the
 * two would hide the fill.
 */
#include "content/building_art.h"

#include "content/ui_style.h"
#include "content/wave_panels_art.h"
#include "platform/render/sprite_atlas.h"
#include "platform/render/sprite_painter.h"

namespace isle::content {
namespace {
constexpr int kSize = 96;
constexpr Color kInk{0.16f, 0.12f, 0.10f, 1};
constexpr Color kHandle{0.62f, 0.40f, 0.20f, 1};
constexpr Color kSteel{0.82f, 0.84f, 0.88f, 1};

void Handle(SpritePainter& p, Vec2 a, Vec2 b) {
    p.Line(a, b, 13, kInk);
    p.Line(a, b, 8, kHandle);
}

void Axe(SpritePainter& p) {
    Handle(p, {28, 82}, {62, 18});
    p.Polygon({{52, 14}, {84, 22}, {80, 50}, {58, 34}}, kInk);
    p.Polygon({{56, 19}, {79, 25}, {76, 44}, {60, 32}}, kSteel);
}

void Pickaxe(SpritePainter& p) {
    Handle(p, {30, 84}, {58, 22});
    p.Line({18, 30}, {88, 18}, 14, kInk);
    p.Line({20, 30}, {86, 19}, 8, kSteel);
}

void Sword(SpritePainter& p) {
    p.Line({24, 80}, {76, 20}, 16, kInk);
    p.Line({28, 76}, {76, 20}, 9, kSteel);
    // The guard is painted after the blade, so it crosses over it.
    p.Line({20, 58}, {42, 80}, 12, kInk);
    p.Line({22, 60}, {40, 78}, 6, {0.85f, 0.70f, 0.20f, 1});
    p.Line({16, 86}, {26, 76}, 10, kInk);
}

void Hand(SpritePainter& p) {
    const Color skin{0.98f, 0.80f, 0.64f, 1};
    p.RoundedRect({24, 40}, {72, 88}, 16, kInk);
    p.RoundedRect({28, 44}, {68, 84}, 13, skin);
    for (int i = 0; i < 4; ++i) {
        const float x = 32 + 11.0f * i;
        // The comparison counts as 1 or 0: the outer fingers end at y 17, the two inner ones at
        // 14.
        p.Line({x, 46}, {x, 14 + 3.0f * (i == 0 || i == 3)}, 11, kInk);
        p.Line({x, 46}, {x, 16 + 3.0f * (i == 0 || i == 3)}, 6, skin);
    }
    p.Line({26, 66}, {12, 48}, 11, kInk);
    p.Line({27, 66}, {14, 50}, 6, skin);
}

void Plate(SpritePainter& p) {
    // Plain white, so a tint given to the sprite becomes its colour.
    p.RoundedRect({2, 2}, {kSize - 2.0f, kSize - 2.0f}, 22, {1, 1, 1, 1});
}

// Panels fade their background in and out by alpha over white; the darkness is the picture's.
void Back(SpritePainter& p) {
    p.RoundedRect({2, 2}, {kSize - 2.0f, kSize - 2.0f}, 22, {0.08f, 0.10f, 0.16f, 0.6f});
}

void Arrow(SpritePainter& p) {
    p.Line({14, 48}, {66, 48}, 16, kInk);
    p.Polygon({{58, 22}, {88, 48}, {58, 74}}, kInk);
    // The white shaft ends at 64 and its head starts at 63; the overlap keeps a dark seam from
    // showing between them.
    p.Line({18, 48}, {64, 48}, 8, {1, 1, 1, 1});
    p.Polygon({{63, 33}, {80, 48}, {63, 63}}, {1, 1, 1, 1});
}
} // namespace

void RegisterBuildingSprites(SpriteAtlas& atlas) {
    style::RegisterStyleSprites(atlas);
    RegisterWavePanelSprites(atlas);
    struct Picture {
        const char* name;
        void (*paint)(SpritePainter&);
    };
    // An ability's button finds its icon by the ability's index into kAbilityIconNames, so each
    // painter has to stay beside its own name.
    const Picture pictures[] = {{kAbilityIconNames[0], Axe},   {kAbilityIconNames[1], Pickaxe},
                                {kAbilityIconNames[2], Sword}, {kAbilityIconNames[3], Hand},
                                {"panel.plate", Plate},        {"panel.back", Back},
                                {"panel.arrow", Arrow}};
    for (const Picture& picture : pictures)
        atlas.AddPainted(picture.name, kSize, kSize, picture.paint);
}
} // namespace isle::content
