#include "platform/render/sprite_painter.h"

#include <algorithm>
#include <cmath>

#include "platform/render/zeroed_bytes.h"

namespace isle {
SpritePainter::SpritePainter(int width, int height)
    : width_(width), height_(height), pixels_(ZeroedBytes(static_cast<size_t>(width) * height * 4)) {}

Color SpritePainter::At(int x, int y) const {
    const size_t i = (static_cast<size_t>(y) * width_ + x) * 4;
    return Color{pixels_[i], pixels_[i + 1], pixels_[i + 2], pixels_[i + 3]} / 255.0f;
}

void SpritePainter::Blend(int x, int y, Color color, float coverage) {
    const float a = std::clamp(color.a * coverage, 0.0f, 1.0f);
    if (a <= 0) return;
    uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    const float da = p[3] / 255.0f;
    const float outA = a + da * (1 - a);
    for (int c = 0; c < 3; ++c) {
        const float dc = p[c] / 255.0f;
        const float out = (color[c] * a + dc * da * (1 - a)) / outA;
        p[c] = static_cast<uint8_t>(std::clamp(out, 0.0f, 1.0f) * 255.0f + 0.5f);
    }
    p[3] = static_cast<uint8_t>(outA * 255.0f + 0.5f);
}

template <class Distance> void SpritePainter::Fill(Vec2 min, Vec2 max, Color color, Distance distance) {
    const int x0 = std::max(0, static_cast<int>(std::floor(min.x - 1))),
              x1 = std::min(width_ - 1, static_cast<int>(std::ceil(max.x + 1)));
    const int y0 = std::max(0, static_cast<int>(std::floor(min.y - 1))),
              y1 = std::min(height_ - 1, static_cast<int>(std::ceil(max.y + 1)));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const float d = distance(Vec2{x + 0.5f, y + 0.5f});
            Blend(x, y, color, std::clamp(0.5f - d, 0.0f, 1.0f));
        }
}

void SpritePainter::Circle(Vec2 c, float r, Color color) {
    Fill(c - r, c + r, color, [&](Vec2 p) { return glm::length(p - c) - r; });
}

void SpritePainter::Ellipse(Vec2 c, Vec2 radii, Color color) {
    Fill(c - radii, c + radii, color, [&](Vec2 p) {
        // Scaled circle distance: close enough at icon sizes.
        const Vec2 q = (p - c) / radii;
        const float k = glm::length(q);
        return (k - 1) * std::min(radii.x, radii.y);
    });
}

void SpritePainter::Ring(Vec2 c, float r, float thickness, Color color) {
    Fill(c - r - thickness, c + r + thickness, color,
         [&](Vec2 p) { return std::abs(glm::length(p - c) - r) - thickness * 0.5f; });
}

void SpritePainter::RoundedRect(Vec2 min, Vec2 max, float radius, Color color) {
    const Vec2 centre = (min + max) * 0.5f, half = (max - min) * 0.5f;
    radius = std::min(radius, std::min(half.x, half.y));
    Fill(min, max, color, [&](Vec2 p) {
        const Vec2 q = glm::abs(p - centre) - half + radius;
        return glm::length(glm::max(q, Vec2{0})) + std::min(std::max(q.x, q.y), 0.0f) - radius;
    });
}

void SpritePainter::Line(Vec2 a, Vec2 b, float thickness, Color color) {
    const float h = thickness * 0.5f;
    Fill(glm::min(a, b) - h, glm::max(a, b) + h, color, [&](Vec2 p) {
        const Vec2 ab = b - a;
        const float len2 = glm::dot(ab, ab);
        const float t = len2 > 0 ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
        return glm::length(p - (a + ab * t)) - h;
    });
}

void SpritePainter::Polygon(const std::vector<Vec2>& pts, Color color) {
    if (pts.size() < 3) return;
    Vec2 lo = pts[0], hi = pts[0];
    for (Vec2 p : pts) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    Fill(lo, hi, color, [&](Vec2 p) {
        // Signed distance to a polygon: nearest edge, sign from the crossing count.
        float d = glm::dot(p - pts[0], p - pts[0]);
        bool inside = false;
        for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
            const Vec2 e = pts[j] - pts[i], w = p - pts[i];
            const float t = std::clamp(glm::dot(w, e) / std::max(glm::dot(e, e), 1e-9f), 0.0f, 1.0f);
            const Vec2 b = w - e * t;
            d = std::min(d, glm::dot(b, b));
            if ((pts[i].y > p.y) != (pts[j].y > p.y) &&
                p.x < (pts[j].x - pts[i].x) * (p.y - pts[i].y) / (pts[j].y - pts[i].y) + pts[i].x)
                inside = !inside;
        }
        return inside ? -std::sqrt(d) : std::sqrt(d);
    });
}

void SpritePainter::Glow(Vec2 c, float r, Color color) {
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            const float t = glm::length(Vec2{x + 0.5f, y + 0.5f} - c) / r;
            if (t >= 1) continue;
            const float fall = (1 - t) * (1 - t);
            Blend(x, y, color, fall);
        }
}
} // namespace isle
