#include "content/wave_panels_art.h"

#include "platform/render/sprite_atlas.h"
#include "platform/render/sprite_painter.h"

namespace isle::content {
namespace {
constexpr int kWidth = 200, kHeight = 180;
// Faces lit from the top left, as the island's sun lights its boxes.
constexpr Color kOutline{0.14f, 0.08f, 0.04f, 1};
constexpr Color kFront{0.62f, 0.36f, 0.16f, 1};
constexpr Color kSide{0.44f, 0.25f, 0.11f, 1};
constexpr Color kTop{0.76f, 0.49f, 0.24f, 1};
constexpr Color kInside{0.22f, 0.12f, 0.05f, 1};
constexpr Color kGold{0.98f, 0.78f, 0.22f, 1};
constexpr Color kGoldDark{0.80f, 0.56f, 0.12f, 1};
constexpr Color kGoldLight{1.0f, 0.93f, 0.55f, 1};

using Points = std::vector<Vec2>;

// A face with a dark rim: the rim is the face grown a little, painted first.
void Face(SpritePainter& p, const Points& points, Color color) {
    Vec2 centre{0, 0};
    for (Vec2 q : points)
        centre += q;
    centre /= static_cast<float>(points.size());
    Points rim;
    for (Vec2 q : points) {
        const Vec2 d = q - centre;
        const float len = glm::length(d);
        rim.push_back(len > 0 ? q + d / len * 4.0f : q);
    }
    p.Polygon(rim, kOutline);
    p.Polygon(points, color);
}

void Body(SpritePainter& p) {
    Face(p, {{24, 96}, {146, 96}, {146, 166}, {24, 166}}, kFront);
    Face(p, {{146, 96}, {180, 76}, {180, 142}, {146, 166}}, kSide);
    // Gold bands round the body, darker on the side.
    for (float x : {44.0f, 112.0f})
        p.Polygon({{x, 96}, {x + 14, 96}, {x + 14, 166}, {x, 166}}, kGoldDark);
    p.Polygon({{158, 89}, {166, 84}, {166, 150}, {158, 156}}, kGoldDark);
    // The lock.
    p.RoundedRect({74, 100}, {96, 126}, 4, kOutline);
    p.RoundedRect({77, 103}, {93, 123}, 3, kGold);
    p.Circle({85, 112}, 3, kOutline);
}

void PaintClosed(SpritePainter& p) {
    Body(p);
    // The lid: a rounded front, its top and its side.
    Face(p, {{24, 62}, {146, 62}, {146, 96}, {24, 96}}, kFront);
    Face(p, {{24, 62}, {58, 40}, {180, 40}, {146, 62}}, kTop);
    Face(p, {{146, 62}, {180, 40}, {180, 76}, {146, 96}}, kSide);
    for (float x : {44.0f, 112.0f}) {
        p.Polygon({{x, 62}, {x + 14, 62}, {x + 14, 96}, {x, 96}}, kGold);
        p.Polygon({{x, 62}, {x + 34, 40}, {x + 48, 40}, {x + 14, 62}}, kGoldLight);
    }
    p.RoundedRect({76, 84}, {94, 100}, 3, kOutline);
    p.RoundedRect({79, 86}, {91, 98}, 2, kGold);
}

void PaintOpen(SpritePainter& p) {
    // The lid swung back over the hinge, its inside towards us.
    Face(p, {{58, 76}, {180, 76}, {186, 14}, {64, 14}}, kSide);
    Face(p, {{66, 70}, {172, 70}, {177, 22}, {71, 22}}, kInside);
    for (float x : {82.0f, 142.0f})
        p.Polygon({{x, 70}, {x + 12, 70}, {x + 14, 22}, {x + 2, 22}}, kGoldDark);
    Body(p);
    // The open top, heaped with gold.
    Face(p, {{24, 96}, {58, 76}, {180, 76}, {146, 96}}, kInside);
    p.Ellipse({100, 86}, {62, 12}, kGoldDark);
    for (Vec2 c : {Vec2{62, 86}, Vec2{84, 80}, Vec2{108, 82}, Vec2{132, 80}, Vec2{96, 89}, Vec2{120, 89},
                   Vec2{74, 91}, Vec2{146, 84}}) {
        p.Circle(c, 9, kGoldDark);
        p.Circle(c - Vec2{1.5f, 1.5f}, 7, kGold);
        p.Circle(c - Vec2{3, 3}, 2.5f, kGoldLight);
    }
}
} // namespace

void RegisterWavePanelSprites(SpriteAtlas& atlas) {
    const struct {
        const char* name;
        void (*paint)(SpritePainter&);
    } pictures[] = {{kChestClosedSprite, PaintClosed}, {kChestOpenSprite, PaintOpen}};
    for (const auto& picture : pictures)
        atlas.AddPainted(picture.name, kWidth, kHeight, picture.paint);
}
} // namespace isle::content
