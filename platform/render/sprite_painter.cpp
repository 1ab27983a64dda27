#include "platform/render/sprite_painter.h"

#include <algorithm>
#include <cmath>

#include "platform/render/zeroed_bytes.h"

namespace isle {
namespace {
// Every shape's distance changes by at most a pixel from one pixel to the next, so a pixel
// whose distance lies beyond its half-pixel edge by d decides the d pixels after it in its row
// (all clear or all covered) without a look. The margin keeps float rounding on the safe side.
constexpr float kSureMargin = 1.0f / 64;

// Plain arithmetic, in the order glm's and the standard library's would give the same bits
// (to the sign of a zero), and inlined by force: the size-optimised browser build makes a call
// of each of their small functions, and these run for every pixel near an edge.
[[gnu::always_inline]] inline float Length(float x, float y) {
    return std::sqrt(x * x + y * y);
}

[[gnu::always_inline]] inline float Clamp01(float v) {
    return v < 0.0f ? 0.0f : (1.0f < v ? 1.0f : v);
}

[[gnu::always_inline]] inline float Min(float a, float b) {
    return b < a ? b : a;
}

[[gnu::always_inline]] inline float Max(float a, float b) {
    return a < b ? b : a;
}
} // namespace

SpritePainter::SpritePainter(int width, int height)
    : width_(width), height_(height), pixels_(ZeroedBytes(static_cast<size_t>(width) * height * 4)) {}

// Does no range check: x and y must lie inside the picture.
Color SpritePainter::At(int x, int y) const {
    const size_t i = (static_cast<size_t>(y) * width_ + x) * 4;
    return Color{pixels_[i], pixels_[i + 1], pixels_[i + 2], pixels_[i + 3]} / 255.0f;
}

void SpritePainter::Blend(uint8_t* p, Color color, float coverage) {
    const float a = Clamp01(color.a * coverage);
    if (a <= 0) return;
    const float da = p[3] / 255.0f;
    const float outA = a + da * (1 - a);
    const float ours[3] = {color.r, color.g, color.b};
    for (int c = 0; c < 3; ++c) {
        const float dc = p[c] / 255.0f;
        const float out = (ours[c] * a + dc * da * (1 - a)) / outA;
        p[c] = static_cast<uint8_t>(Clamp01(out) * 255.0f + 0.5f);
    }
    p[3] = static_cast<uint8_t>(outA * 255.0f + 0.5f);
}

template <class Distance> void SpritePainter::Fill(Vec2 min, Vec2 max, Color color, Distance distance) {
    const int x0 = std::max(0, static_cast<int>(std::floor(min.x - 1))),
              x1 = std::min(width_ - 1, static_cast<int>(std::ceil(max.x + 1)));
    const int y0 = std::max(0, static_cast<int>(std::floor(min.y - 1))),
              y1 = std::min(height_ - 1, static_cast<int>(std::ceil(max.y + 1)));
    // An opaque colour wholly over a pixel leaves exactly its own bytes, whatever was there.
    const bool opaque = color.a >= 1;
    uint8_t solid[4] = {255, 255, 255, 255};
    const float ours[3] = {color.r, color.g, color.b};
    for (int c = 0; c < 3; ++c)
        solid[c] = static_cast<uint8_t>(Clamp01(ours[c]) * 255.0f + 0.5f);
    for (int y = y0; y <= y1; ++y) {
        uint8_t* const row = Row(y);
        for (int x = x0; x <= x1;) {
            const float d = distance(Vec2{x + 0.5f, y + 0.5f});
            const float beyond = std::abs(d) - 0.5f - kSureMargin;
            const int sure = beyond > 0 ? static_cast<int>(beyond) : 0;
            if (d >= 0.5f) {
                x += 1 + sure;
            } else if (d <= -0.5f) {
                for (const int last = std::min(x1, x + sure); x <= last; ++x) {
                    uint8_t* p = row + static_cast<size_t>(x) * 4;
                    if (opaque)
                        p[0] = solid[0], p[1] = solid[1], p[2] = solid[2], p[3] = solid[3];
                    else
                        Blend(p, color, 1);
                }
            } else {
                Blend(row + static_cast<size_t>(x) * 4, color, 0.5f - d);
                ++x;
            }
        }
    }
}

void SpritePainter::Circle(Vec2 c, float r, Color color) {
    Fill(c - r, c + r, color, [&](Vec2 p) { return Length(p.x - c.x, p.y - c.y) - r; });
}

void SpritePainter::Ellipse(Vec2 c, Vec2 radii, Color color) {
    const float shorter = std::min(radii.x, radii.y);
    Fill(c - radii, c + radii, color, [&](Vec2 p) {
        // Scaled circle distance: close enough at icon sizes.
        const float k = Length((p.x - c.x) / radii.x, (p.y - c.y) / radii.y);
        return (k - 1) * shorter;
    });
}

void SpritePainter::Ring(Vec2 c, float r, float thickness, Color color) {
    Fill(c - r - thickness, c + r + thickness, color,
         [&](Vec2 p) { return std::abs(Length(p.x - c.x, p.y - c.y) - r) - thickness * 0.5f; });
}

void SpritePainter::RoundedRect(Vec2 min, Vec2 max, float radius, Color color) {
    const Vec2 centre = (min + max) * 0.5f, half = (max - min) * 0.5f;
    radius = std::min(radius, std::min(half.x, half.y));
    Fill(min, max, color, [&](Vec2 p) {
        const float qx = std::abs(p.x - centre.x) - half.x + radius,
                    qy = std::abs(p.y - centre.y) - half.y + radius;
        return Length(Max(qx, 0.0f), Max(qy, 0.0f)) + Min(Max(qx, qy), 0.0f) - radius;
    });
}

void SpritePainter::Line(Vec2 a, Vec2 b, float thickness, Color color) {
    const float h = thickness * 0.5f;
    const float abx = b.x - a.x, aby = b.y - a.y;
    const float len2 = abx * abx + aby * aby;
    Fill(glm::min(a, b) - h, glm::max(a, b) + h, color, [&](Vec2 p) {
        const float px = p.x - a.x, py = p.y - a.y;
        const float t = len2 > 0 ? Clamp01((px * abx + py * aby) / len2) : 0.0f;
        return Length(p.x - (a.x + abx * t), p.y - (a.y + aby * t)) - h;
    });
}

void SpritePainter::Polygon(const std::vector<Vec2>& pts, Color color) {
    if (pts.size() < 3) return;
    Vec2 lo = pts[0], hi = pts[0];
    for (Vec2 p : pts) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    // Each edge from its start, with the height of its end and its squared length (never zero).
    struct Edge {
        float x, y, ex, ey, endY, length2;
    };
    std::vector<Edge> edges;
    edges.reserve(pts.size());
    for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
        const float ex = pts[j].x - pts[i].x, ey = pts[j].y - pts[i].y;
        edges.push_back({pts[i].x, pts[i].y, ex, ey, pts[j].y, std::max(ex * ex + ey * ey, 1e-9f)});
    }
    Fill(lo, hi, color, [&](Vec2 p) {
        // Signed distance to a polygon: nearest edge, sign from the crossing count.
        const float sx = p.x - edges[0].x, sy = p.y - edges[0].y;
        float d = sx * sx + sy * sy;
        bool inside = false;
        for (const Edge& e : edges) {
            const float wx = p.x - e.x, wy = p.y - e.y;
            const float t = Clamp01((wx * e.ex + wy * e.ey) / e.length2);
            const float bx = wx - e.ex * t, by = wy - e.ey * t;
            d = Min(d, bx * bx + by * by);
            if ((e.y > p.y) != (e.endY > p.y) && p.x < e.ex * (p.y - e.y) / e.ey + e.x) inside = !inside;
        }
        return inside ? -std::sqrt(d) : std::sqrt(d);
    });
}

void SpritePainter::Glow(Vec2 c, float r, Color color) {
    // Nothing reaches past the radius.
    const int x0 = std::max(0, static_cast<int>(std::floor(c.x - r))),
              x1 = std::min(width_ - 1, static_cast<int>(std::ceil(c.x + r)));
    const int y0 = std::max(0, static_cast<int>(std::floor(c.y - r))),
              y1 = std::min(height_ - 1, static_cast<int>(std::ceil(c.y + r)));
    for (int y = y0; y <= y1; ++y) {
        uint8_t* const row = Row(y);
        for (int x = x0; x <= x1; ++x) {
            const float t = Length(x + 0.5f - c.x, y + 0.5f - c.y) / r;
            if (t >= 1) continue;
            const float fall = (1 - t) * (1 - t);
            Blend(row + static_cast<size_t>(x) * 4, color, fall);
        }
    }
}
} // namespace isle
