#include "platform/render/sun_view.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace isle {
namespace {
// The covered size changes in steps of this part of the shadowed square.
constexpr float kSizeSteps = 32;

// One axis of the rectangle: grown to a whole step (with a texel to spare for the snap),
// then its start put on a whole texel. Past the square it is the square.
void FitAxis(float& lo, float& hi, float radius, int mapSize) {
    lo = std::max(lo, -radius);
    hi = std::min(hi, radius);
    const float step = 2 * radius / kSizeSteps;
    float size = std::ceil((hi - lo) / step) * step;
    if (size - (hi - lo) < size / static_cast<float>(mapSize)) size += step;
    if (lo >= hi || size >= 2 * radius) {
        lo = -radius;
        hi = radius;
        return;
    }
    const float texel = size / static_cast<float>(mapSize);
    lo = std::floor(lo / texel) * texel;
    hi = lo + size;
}
} // namespace

Mat4 SunView(Vec3 sunDirection, const WorldLook& env) {
    const Vec3 d = glm::normalize(sunDirection);
    const Vec3 up = std::abs(d.y) > 0.99f ? Vec3{0, 0, 1} : Vec3{0, 1, 0};
    return glm::lookAt(env.shadowCentre - d * (env.shadowRadius * 2), env.shadowCentre, up);
}

bool SeenFromSun(const Mat4& sunView, const Mat4& cameraViewProjection, float low, float high, Vec2& lo,
                 Vec2& hi) {
    const Mat4 toWorld = glm::inverse(cameraViewProjection);
    std::array<Vec3, 8> corners;
    for (int i = 0; i < 8; ++i) {
        const Vec4 p = toWorld * Vec4(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1, 1);
        corners[static_cast<size_t>(i)] = Vec3(p) / p.w;
    }
    lo = Vec2{INFINITY};
    hi = Vec2{-INFINITY};
    bool seen = false;
    auto add = [&](Vec3 p) {
        const Vec2 q = Vec2(sunView * Vec4(p, 1));
        lo = glm::min(lo, q);
        hi = glm::max(hi, q);
        seen = true;
    };
    // The seen part between the heights is a convex body whose corners lie on the view
    // volume's twelve edges, each cut to the heights.
    for (int a = 0; a < 8; ++a)
        for (int bit = 1; bit < 8; bit <<= 1) {
            if (a & bit) continue;
            const Vec3 from = corners[static_cast<size_t>(a)], to = corners[static_cast<size_t>(a | bit)];
            const float dy = to.y - from.y;
            float t0 = 0, t1 = 1;
            if (std::abs(dy) < 1e-6f) {
                if (from.y < low || from.y > high) continue;
            } else {
                const float tLow = (low - from.y) / dy, tHigh = (high - from.y) / dy;
                t0 = std::max(t0, std::min(tLow, tHigh));
                t1 = std::min(t1, std::max(tLow, tHigh));
                if (t0 > t1) continue;
            }
            add(from + (to - from) * t0);
            add(from + (to - from) * t1);
        }
    return seen;
}

Mat4 SunProjection(const WorldLook& env, Vec2 lo, Vec2 hi, int mapSize) {
    const float r = env.shadowRadius;
    FitAxis(lo.x, hi.x, r, mapSize);
    FitAxis(lo.y, hi.y, r, mapSize);
    return glm::ortho(lo.x, hi.x, lo.y, hi.y, 0.1f, r * 4);
}
} // namespace isle
