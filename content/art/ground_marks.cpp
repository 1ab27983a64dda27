#include <algorithm>
#include <cmath>
#include <vector>

#include "content/art/art.h"
#include "platform/render/sprite_atlas.h"
#include "platform/render/sprite_painter.h"

namespace isle::content {
namespace {
// Signed distance to a rounded box centred at the origin (negative inside).
float RoundedBox(Vec2 p, Vec2 half, float radius) {
    const Vec2 q = glm::abs(p) - half + Vec2{radius};
    return glm::length(glm::max(q, Vec2{0})) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

float Smooth(float edge0, float edge1, float x) {
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

// White, with the shape in alpha; renderers tint it.
template <class Alpha> std::vector<uint8_t> Paint(int size, Alpha alpha) {
    std::vector<uint8_t> px(static_cast<size_t>(size) * size * 4, 255);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const Vec2 p = (Vec2{x + 0.5f, y + 0.5f} / static_cast<float>(size)) * 2.0f - Vec2{1};
            px[(static_cast<size_t>(y) * size + x) * 4 + 3] =
                static_cast<uint8_t>(std::clamp(alpha(p), 0.0f, 1.0f) * 255 + 0.5f);
        }
    return px;
}
} // namespace

void RegisterGroundMarks(SpriteAtlas& atlas) {
    constexpr int kPad = 128;
    // A hand-in pad: a bright rim with a glow that fades inwards over a faint floor.
    atlas.Add("zone.pad", kPad, kPad, Paint(kPad, [](Vec2 p) {
                  const float d = RoundedBox(p, Vec2{0.9f}, 0.28f);
                  const float rim = 1 - Smooth(0.035f, 0.065f, std::abs(d + 0.05f));
                  const float glow = d < 0 ? std::exp(d * 9.0f) * 0.55f : 0;
                  const float outer = d >= 0 ? std::exp(-d * 40.0f) * 0.35f : 0;
                  return std::max({rim, glow + 0.16f * (d < 0 ? 1.0f : 0.0f), outer});
              }));
    // A building's plot: corner brackets and a dashed edge over a pale floor.
    atlas.Add("site.plot", kPad, kPad, Paint(kPad, [](Vec2 p) {
                  const float d = RoundedBox(p, Vec2{0.92f}, 0.08f);
                  const float edge = 1 - Smooth(0.02f, 0.04f, std::abs(d + 0.03f));
                  const Vec2 a = glm::abs(p);
                  const bool corner = a.x > 0.62f && a.y > 0.62f;
                  const float along = a.x > a.y ? p.y : p.x;
                  const bool dash = std::fmod(along + 4.0f, 0.22f) < 0.12f;
                  const float line = edge * (corner ? 1.0f : dash ? 0.75f : 0.0f);
                  return std::max(line, d < 0 ? 0.12f : 0.0f);
              }));
    // What a plot will hold: the outline of a little house, faint inside, standing up.
    {
        SpritePainter p(kPad, kPad);
        const std::vector<Vec2> roof{{10, 58}, {64, 12}, {118, 58}};
        const Color fill{1, 1, 1, 0.28f}, edge{1, 1, 1, 0.85f};
        p.Polygon(roof, fill);
        p.RoundedRect({22, 56}, {106, 124}, 3, fill);
        for (size_t i = 0; i + 1 < roof.size(); ++i)
            p.Line(roof[i], roof[i + 1], 5, edge);
        p.Line({10, 58}, {118, 58}, 4, edge);
        p.Line({22, 58}, {22, 124}, 5, edge);
        p.Line({106, 58}, {106, 124}, 5, edge);
        p.Line({22, 124}, {106, 124}, 5, edge);
        p.RoundedRect({54, 88}, {74, 124}, 2, edge);
        atlas.Add("site.ghost", kPad, kPad, p.Pixels());
    }
    // A soft ring that marks where the character stands.
    atlas.Add("ground.ring", kPad, kPad, Paint(kPad, [](Vec2 p) {
                  const float r = glm::length(p);
                  const float ring = 1 - Smooth(0.05f, 0.11f, std::abs(r - 0.78f));
                  const float shade = (1 - Smooth(0.0f, 0.8f, r)) * 0.35f;
                  return std::max(ring * 0.9f, shade);
              }));
}
} // namespace isle::content
