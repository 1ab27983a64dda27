#include <algorithm>
#include <cmath>
#include <vector>

#include "content/art/art.h"
#include "platform/render/sprite_atlas.h"
#include "platform/render/sprite_painter.h"

namespace isle::content {
namespace {
// Signed distance to a rounded box centred at the origin (negative inside).
// Plain arithmetic in glm's order (the same bits): the browser's first, quick compilation
// makes a call of each of glm's small functions, for every pixel.
float RoundedBox(Vec2 p, Vec2 half, float radius) {
    const float qx = std::abs(p.x) - half.x + radius, qy = std::abs(p.y) - half.y + radius;
    const float ox = qx > 0 ? qx : 0, oy = qy > 0 ? qy : 0;
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - radius;
}

// std::clamp's own comparisons, inlined by force: a call each, for every pixel, otherwise.
[[gnu::always_inline]] inline float Clamp(float v, float lo, float hi) {
    return v < lo ? lo : (hi < v ? hi : v);
}

float Smooth(float edge0, float edge1, float x) {
    const float t = Clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

// White, with the shape in alpha; renderers tint it. A shape the same under both mirrors
// (its alpha of -x or -y as of x and y) is worked out in one corner and copied to the other
// three: the pixel centres of an even size mirror exactly, so the bytes are the same, in a
// quarter of the time the first frame waits for them.
template <class Alpha> std::vector<uint8_t> Paint(int size, Alpha alpha, bool mirrored = false) {
    std::vector<uint8_t> px(static_cast<size_t>(size) * size * 4, 255);
    const int last = size - 1, reach = mirrored ? size / 2 : size;
    uint8_t* const out = px.data();
    auto put = [&](int x, int y, uint8_t a) { out[(static_cast<size_t>(y) * size + x) * 4 + 3] = a; };
    const auto across = static_cast<float>(size);
    for (int y = 0; y < reach; ++y)
        for (int x = 0; x < reach; ++x) {
            // glm's steps one by one (the same bits), without a call for each.
            const Vec2 p{(x + 0.5f) / across * 2.0f - 1.0f, (y + 0.5f) / across * 2.0f - 1.0f};
            const auto a = static_cast<uint8_t>(Clamp(alpha(p), 0.0f, 1.0f) * 255 + 0.5f);
            put(x, y, a);
            if (!mirrored) continue;
            put(last - x, y, a);
            put(x, last - y, a);
            put(last - x, last - y, a);
        }
    return px;
}
} // namespace

void RegisterGroundMarks(SpriteAtlas& atlas) {
    constexpr int kPad = 128;
    // A hand-in pad: a bright rim with a glow that fades inwards over a faint floor.
    atlas.AddLater("zone.pad", kPad, kPad, [] {
        return Paint(
            kPad,
            [](Vec2 p) {
                const float d = RoundedBox(p, Vec2{0.9f}, 0.28f);
                const float rim = 1 - Smooth(0.035f, 0.065f, std::abs(d + 0.05f));
                const float glow = d < 0 ? std::exp(d * 9.0f) * 0.55f : 0;
                const float outer = d >= 0 ? std::exp(-d * 40.0f) * 0.35f : 0;
                return std::max({rim, glow + 0.16f * (d < 0 ? 1.0f : 0.0f), outer});
            },
            true);
    });
    // A building's plot: corner brackets and a dashed edge over a pale floor.
    atlas.AddLater("site.plot", kPad, kPad, [] {
        return Paint(kPad, [](Vec2 p) {
            const float d = RoundedBox(p, Vec2{0.92f}, 0.08f);
            // Away from the edge only the floor shows (what the rest would work out too).
            if (std::abs(d + 0.03f) >= 0.04f) return d < 0 ? 0.12f : 0.0f;
            const float edge = 1 - Smooth(0.02f, 0.04f, std::abs(d + 0.03f));
            const Vec2 a = glm::abs(p);
            const bool corner = a.x > 0.62f && a.y > 0.62f;
            const float along = a.x > a.y ? p.y : p.x;
            const bool dash = std::fmod(along + 4.0f, 0.22f) < 0.12f;
            const float line = edge * (corner ? 1.0f : dash ? 0.75f : 0.0f);
            return std::max(line, d < 0 ? 0.12f : 0.0f);
        });
    });
    // What a plot will hold: the outline of a little house, faint inside, standing up.
    atlas.AddPainted("site.ghost", kPad, kPad, [](SpritePainter& p) {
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
    });
    // A soft ring that marks where the character stands.
    atlas.AddLater("ground.ring", kPad, kPad, [] {
        return Paint(
            kPad,
            [](Vec2 p) {
                const float r = glm::length(p);
                const float ring = 1 - Smooth(0.05f, 0.11f, std::abs(r - 0.78f));
                const float shade = (1 - Smooth(0.0f, 0.8f, r)) * 0.35f;
                return std::max(ring * 0.9f, shade);
            },
            true);
    });
}
} // namespace isle::content
