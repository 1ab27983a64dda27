/*
 * Draws ten small pictures in code and hands them to the atlas under the names in kIconNames.
 * RegisterIcons pairs each name with a painter function by index. A painter puts its shapes down
 * from back to front, so the order of calls inside it is part of the picture. The Outlined helpers
 * lay a shape in kInk and a smaller fill on top, which gives the icons their common dark edge.
 */
#include <cmath>
#include <vector>

#include "content/art/art.h"
#include "platform/render/sprite_atlas.h"
#include "platform/render/sprite_painter.h"

namespace isle::content {
namespace {
// The painters' coordinates are plain numbers written for a 96 by 96 square, not derived from this
// constant.
constexpr int kSize = 96;
constexpr Color kInk{0.16f, 0.12f, 0.10f, 1};

Color Rgb(float r, float g, float b) {
    return {r, g, b, 1};
}

// A dark rim first, then the fill over its inner half: reads well on any background.
void OutlinedPolygon(SpritePainter& p, const std::vector<Vec2>& pts, Color fill, float rim = 5) {
    for (size_t i = 0; i < pts.size(); ++i)
        p.Line(pts[i], pts[(i + 1) % pts.size()], rim, kInk);
    p.Polygon(pts, kInk);
    std::vector<Vec2> inner;
    Vec2 centre{0};
    for (Vec2 v : pts)
        centre += v;
    centre /= static_cast<float>(pts.size());
    // Each point moves 0.35 of the rim towards the mean of the points, 1.75 units for a rim of 5.
    // No point may lie exactly on that mean: it would have no direction to normalise.
    for (Vec2 v : pts)
        inner.push_back(v + glm::normalize(centre - v) * (rim * 0.35f));
    p.Polygon(inner, fill);
}

void OutlinedCircle(SpritePainter& p, Vec2 c, float r, Color fill, float rim = 5) {
    // With r 24 and rim 5 the dark disc has radius 26.5 and the fill 21.5, so the rim straddles r.
    p.Circle(c, r + rim * 0.5f, kInk);
    p.Circle(c, r - rim * 0.5f, fill);
}

void OutlinedRect(SpritePainter& p, Vec2 lo, Vec2 hi, float radius, Color fill, float rim = 5) {
    p.RoundedRect(lo - rim * 0.5f, hi + rim * 0.5f, radius + rim * 0.5f, kInk);
    p.RoundedRect(lo + rim * 0.5f, hi - rim * 0.5f, radius, fill);
}

void Wood(SpritePainter& p) {
    OutlinedRect(p, {10, 30}, {76, 70}, 14, Rgb(0.62f, 0.38f, 0.18f));
    p.Line({20, 42}, {60, 42}, 3, Rgb(0.48f, 0.28f, 0.12f));
    p.Line({16, 56}, {52, 56}, 3, Rgb(0.48f, 0.28f, 0.12f));
    // The cut end goes over the body, hiding its right edge and the ends of the grain lines.
    OutlinedCircle(p, {72, 50}, 19, Rgb(0.93f, 0.76f, 0.50f));
    p.Ring({72, 50}, 10, 3, Rgb(0.72f, 0.50f, 0.28f));
    p.Circle({72, 50}, 3, Rgb(0.72f, 0.50f, 0.28f));
}

void Apple(SpritePainter& p) {
    p.Line({48, 30}, {54, 12}, 6, kInk);
    p.Line({48, 30}, {54, 12}, 3, Rgb(0.45f, 0.28f, 0.12f));
    OutlinedPolygon(p, {{55, 20}, {76, 10}, {84, 18}, {68, 28}}, Rgb(0.35f, 0.75f, 0.25f), 4);
    OutlinedCircle(p, {38, 56}, 24, Rgb(0.88f, 0.16f, 0.14f));
    OutlinedCircle(p, {58, 56}, 24, Rgb(0.88f, 0.16f, 0.14f));
    // Repaints the left circle's fill (24 - 2.5 = 21.5) over the part of the right one's dark rim
    // that crosses it, so the two read as one fruit.
    p.Circle({38, 56}, 21.5f, Rgb(0.88f, 0.16f, 0.14f));
    p.Ellipse({34, 46}, {6, 9}, Color{1, 1, 1, 0.55f});
}

void Stone(SpritePainter& p) {
    OutlinedPolygon(p, {{14, 64}, {22, 36}, {44, 20}, {70, 26}, {84, 50}, {78, 76}, {40, 82}},
                    Rgb(0.62f, 0.64f, 0.66f));
    p.Polygon({{26, 40}, {44, 26}, {64, 30}, {52, 48}, {30, 52}}, Rgb(0.80f, 0.82f, 0.84f));
    p.Line({52, 48}, {70, 70}, 3, Rgb(0.45f, 0.47f, 0.50f));
}

void Ore(SpritePainter& p) {
    OutlinedPolygon(p, {{12, 66}, {20, 38}, {42, 22}, {68, 24}, {86, 48}, {80, 76}, {42, 84}},
                    Rgb(0.36f, 0.33f, 0.36f));
    const Color nugget = Rgb(0.98f, 0.62f, 0.18f), shine = Rgb(1.0f, 0.88f, 0.50f);
    p.Polygon({{28, 44}, {38, 36}, {46, 46}, {36, 54}}, nugget);
    p.Polygon({{52, 58}, {64, 50}, {72, 62}, {60, 70}}, nugget);
    p.Polygon({{56, 32}, {64, 30}, {66, 38}, {58, 40}}, nugget);
    p.Circle({36, 42}, 2.5f, shine);
    p.Circle({62, 56}, 2.5f, shine);
}

void Coin(SpritePainter& p) {
    OutlinedCircle(p, {48, 50}, 36, Rgb(0.96f, 0.72f, 0.16f));
    p.Circle({48, 50}, 26, Rgb(1.0f, 0.84f, 0.30f));
    p.Ring({48, 50}, 26, 3, Rgb(0.82f, 0.56f, 0.10f));
    // A star stamped in the middle.
    std::vector<Vec2> star;
    // Ten points 36 degrees apart, by turns at radius 16 and 7, make five spikes. The first, at
    // -90 degrees, lands on (48, 34).
    for (int i = 0; i < 10; ++i) {
        const float a = glm::radians(-90.0f + 36.0f * static_cast<float>(i));
        const float r = i % 2 ? 7.0f : 16.0f;
        star.push_back({48 + std::cos(a) * r, 50 + std::sin(a) * r});
    }
    p.Polygon(star, Rgb(0.86f, 0.58f, 0.10f));
    p.Ellipse({34, 32}, {8, 5}, Color{1, 1, 1, 0.5f});
}

void Plank(SpritePainter& p) {
    const Color board = Rgb(0.90f, 0.68f, 0.40f), grain = Rgb(0.72f, 0.50f, 0.26f);
    // This board's rim starts at 52 - 2.5 = 49.5 and the upper one's ends at 48 + 2.5 = 50.5, so
    // no gap shows between them.
    OutlinedRect(p, {10, 52}, {86, 74}, 4, board);
    OutlinedRect(p, {14, 26}, {82, 48}, 4, board);
    p.Line({22, 37}, {56, 37}, 2.5f, grain);
    p.Line({30, 63}, {74, 63}, 2.5f, grain);
    p.Circle({66, 35}, 2.5f, grain);
}

void Brick(SpritePainter& p) {
    const Color brick = Rgb(0.80f, 0.32f, 0.20f), light = Rgb(0.90f, 0.45f, 0.30f);
    OutlinedRect(p, {8, 56}, {46, 78}, 3, brick);
    OutlinedRect(p, {50, 56}, {88, 78}, 3, brick);
    OutlinedRect(p, {28, 30}, {68, 52}, 3, brick);
    for (float x : {14.0f, 56.0f})
        p.Line({x, 62}, {x + 22, 62}, 3, light);
    p.Line({34, 36}, {58, 36}, 3, light);
}

void Iron(SpritePainter& p) {
    OutlinedPolygon(p, {{10, 72}, {22, 36}, {74, 36}, {86, 72}}, Rgb(0.52f, 0.58f, 0.66f));
    p.Polygon({{26, 42}, {70, 42}, {74, 52}, {22, 52}}, Rgb(0.80f, 0.85f, 0.92f));
    p.Line({30, 64}, {66, 64}, 3, Rgb(0.40f, 0.45f, 0.52f));
}

void Warrior(SpritePainter& p) {
    // A sword over a round shield.
    OutlinedCircle(p, {40, 54}, 28, Rgb(0.22f, 0.45f, 0.85f));
    p.Ring({40, 54}, 20, 4, Rgb(0.95f, 0.80f, 0.30f));
    // Each stroke goes down twice, ink and then a narrower colour: 11 against 6 leaves 2.5 of rim
    // on each side.
    p.Line({52, 70}, {84, 14}, 11, kInk);
    p.Line({52, 70}, {84, 14}, 6, Rgb(0.88f, 0.90f, 0.94f));
    p.Line({42, 62}, {64, 76}, 9, kInk);
    p.Line({42, 62}, {64, 76}, 5, Rgb(0.95f, 0.80f, 0.30f));
    p.Line({52, 70}, {44, 84}, 9, kInk);
    p.Line({52, 70}, {44, 84}, 5, Rgb(0.50f, 0.30f, 0.15f));
}

void Archer(SpritePainter& p) {
    // A bow drawn as a bent line of short strokes, with its string and an arrow.
    std::vector<Vec2> arc;
    for (int i = 0; i <= 12; ++i) {
        const float a = glm::radians(-70.0f + 140.0f * static_cast<float>(i) / 12.0f);
        arc.push_back({30 + std::cos(a) * 40, 48 + std::sin(a) * 40});
    }
    // The ink goes down for the whole bow before the wood; in a single pass each stroke's ink
    // would cut across the wood of the one before.
    for (size_t i = 0; i + 1 < arc.size(); ++i)
        p.Line(arc[i], arc[i + 1], 11, kInk);
    for (size_t i = 0; i + 1 < arc.size(); ++i)
        p.Line(arc[i], arc[i + 1], 6, Rgb(0.66f, 0.42f, 0.20f));
    p.Line(arc.front(), arc.back(), 2.5f, Rgb(0.95f, 0.95f, 0.90f));
    p.Line({10, 48}, {76, 48}, 8, kInk);
    p.Line({10, 48}, {76, 48}, 4, Rgb(0.80f, 0.62f, 0.36f));
    OutlinedPolygon(p, {{72, 38}, {90, 48}, {72, 58}}, Rgb(0.85f, 0.88f, 0.92f), 4);
    OutlinedPolygon(p, {{8, 40}, {18, 44}, {18, 52}, {8, 56}}, Rgb(0.90f, 0.25f, 0.25f), 3);
}
} // namespace

void RegisterIcons(SpriteAtlas& atlas) {
    // Must keep the order of kIconNames, since the index alone ties a name to its picture.
    void (*const painters[10])(SpritePainter&) = {Wood,  Apple, Stone, Ore,     Coin,
                                                  Plank, Brick, Iron,  Warrior, Archer};
    for (int i = 0; i < 10; ++i)
        atlas.AddPainted(kIconNames[i], kSize, kSize, painters[i]);
}
} // namespace isle::content
