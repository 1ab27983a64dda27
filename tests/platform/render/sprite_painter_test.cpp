/*
 * Paints shapes with SpritePainter and compares the resulting alpha, pixel by pixel, with coverage
 * worked out from a signed distance formula in double precision. Each case pairs a paint call with
 * its formula, and one loop runs both over a 64 x 64 canvas, allowing a difference of 1 in 255.
 * Two further tests check how colours blend over earlier paint and how SpriteAtlas::Add stores a
 * picture.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/render/sprite_atlas.h"
#include "platform/render/sprite_painter.h"

namespace isle {
namespace {
// The painter settles most pixels of a shape without looking at them (a pixel far enough out or
// in vouches for its neighbours). Every pixel must still come out as if each had been looked
// at: coverage = 0.5 - signed distance from the pixel's centre to the edge, within 0..1.
double SegmentDistance(double px, double py, double ax, double ay, double bx, double by) {
    const double ex = bx - ax, ey = by - ay;
    // t is where the point projects onto the segment, held to 0..1 so that past an end the
    // distance runs to that end point. The two ends must differ, or this divides by zero.
    const double t = std::clamp(((px - ax) * ex + (py - ay) * ey) / (ex * ex + ey * ey), 0.0, 1.0);
    return std::hypot(px - (ax + ex * t), py - (ay + ey * t));
}

// Takes the distance to the nearest edge and makes it negative inside. A point is inside when a
// ray from it towards larger x crosses an odd number of edges, which holds for concave outlines
// too.
double PolygonDistance(double px, double py, const std::vector<Vec2>& points) {
    double nearest = 1e9;
    bool inside = false;
    for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
        const Vec2 a = points[i], b = points[j];
        nearest = std::min(nearest, SegmentDistance(px, py, a.x, a.y, b.x, b.y));
        // An edge counts only when its ends lie on different sides of py, so a horizontal edge is
        // skipped and the division by b.y - a.y never meets zero.
        if ((a.y > py) != (b.y > py) && px < (b.x - a.x) * (py - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside ? -nearest : nearest;
}

// Both functions must describe the same shape in canvas units; distance is negative inside, zero
// on the edge and positive outside.
struct ShapeCase {
    std::string name;
    std::function<void(SpritePainter&)> paint;
    std::function<double(double, double)> distance;
};

TEST(SpritePainter, EveryPixelIsCoveredAsItsDistanceToTheEdgeSays) {
    const std::vector<Vec2> arrow = {{6, 24}, {38, 24}, {38, 8}, {60, 32}, {38, 56}, {38, 40}, {6, 40}};
    const Color white{1, 1, 1, 1};
    const std::vector<ShapeCase> cases = {
        {"circle",
         [&](SpritePainter& p) {
             p.Circle({30.3f, 33.8f}, 21.5f, white);
         },
         [](double x, double y) { return std::hypot(x - 30.3, y - 33.8) - 21.5; }},
        {"circle cut by the edge",
         [&](SpritePainter& p) {
             p.Circle({60, 4}, 14, white);
         },
         [](double x, double y) { return std::hypot(x - 60, y - 4) - 14; }},
        {"ring",
         [&](SpritePainter& p) {
             p.Ring({32, 32}, 20, 3, white);
         },
         [](double x, double y) { return std::abs(std::hypot(x - 32, y - 32) - 20) - 1.5; }},
        // Thinner than a pixel, across wide empty stretches: no skip may jump it.
        {"hairline",
         [&](SpritePainter& p) {
             p.Line({3, 60}, {61, 5}, 0.4f, white);
         },
         [](double x, double y) { return SegmentDistance(x, y, 3, 60, 61, 5) - 0.2; }},
        {"thick line",
         [&](SpritePainter& p) {
             p.Line({10, 10}, {50, 44}, 14, white);
         },
         [](double x, double y) { return SegmentDistance(x, y, 10, 10, 50, 44) - 7; }},
        {"concave polygon", [&](SpritePainter& p) { p.Polygon(arrow, white); },
         [&](double x, double y) { return PolygonDistance(x, y, arrow); }},
        {"rounded rect",
         [&](SpritePainter& p) {
             p.RoundedRect({5, 9}, {58, 40}, 9, white);
         },
         [](double x, double y) {
             // The centre is (31.5, 24.5), the half sizes are 26.5 and 15.5, the radius is 9. At
             // the corner (5, 9) both q values are 9, giving hypot(9, 9) - 9, about 3.7 outside;
             // at (58, 24.5) they are 9 and -6.5, giving 0, on the edge.
             const double qx = std::abs(x - 31.5) - 26.5 + 9, qy = std::abs(y - 24.5) - 15.5 + 9;
             return std::hypot(std::max(qx, 0.0), std::max(qy, 0.0)) + std::min(std::max(qx, qy), 0.0) - 9;
         }},
    };
    for (const ShapeCase& shape : cases) {
        SCOPED_TRACE(shape.name);
        SpritePainter p(64, 64);
        shape.paint(p);
        int worst = 0, inside = 0;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                // Sampled at the pixel's centre, hence the + 0.5. A centre 0.25 outside the edge
                // gets coverage 0.25, and 63.75 + 0.5 truncates to 64.
                const double coverage = std::clamp(0.5 - shape.distance(x + 0.5, y + 0.5), 0.0, 1.0);
                const int expected = static_cast<int>(coverage * 255 + 0.5);
                const int got = static_cast<int>(std::lround(p.At(x, y).a * 255));
                worst = std::max(worst, std::abs(got - expected));
                inside += expected == 255;
                if (std::abs(got - expected) > 1)
                    ADD_FAILURE() << "pixel " << x << "," << y << ": " << got << " not " << expected;
            }
        EXPECT_LE(worst, 1);
        // The hairline is 0.4 wide, so its coverage peaks at 0.5 + 0.2 = 0.7 and no pixel reaches
        // 255; the other shapes must have a solid inside.
        if (shape.name != "hairline") EXPECT_GT(inside, 10);
    }
}

TEST(SpritePainter, ColoursBlendOverWhatIsPaintedAndOpaqueOnesCoverIt) {
    SpritePainter p(32, 32);
    p.RoundedRect({0, 0}, {32, 32}, 0, Color{1, 0, 0, 1});
    p.Circle({10, 16}, 8, Color{0, 0, 1, 0.5f});
    p.Circle({24, 16}, 6.25f, Color{0, 1, 0, 1});
    const Color mixed = p.At(10, 16), covered = p.At(24, 16), untouched = p.At(30, 2);
    EXPECT_NEAR(mixed.r, 0.5f, 0.01f);
    EXPECT_NEAR(mixed.b, 0.5f, 0.01f);
    EXPECT_FLOAT_EQ(mixed.a, 1);
    EXPECT_EQ(covered, (Color{0, 1, 0, 1}));
    EXPECT_EQ(untouched, (Color{1, 0, 0, 1}));
    // The soft edge between the green and the red lies between the two.
    const Color edge = p.At(30, 16);
    // The pixel's centre (30.5, 16.5) is about 6.52 from the green circle's centre; with a radius
    // of 6.25 that leaves about 0.23 green over 0.77 red.
    EXPECT_GT(edge.g, 0.05f);
    EXPECT_GT(edge.r, 0.05f);
}

TEST(SpriteAtlas, AddsAPicturePremultipliedInItsOwnPlaceOnly) {
    SpriteAtlas atlas(64);
    // 3 x 2, straight alpha: opaque, half and clear pixels of one colour.
    const std::vector<uint8_t> rgba = {200, 100, 50, 255, 200, 100, 50, 128, 200, 100, 50, 0,
                                       10,  20,  30, 255, 10,  20,  30, 64,  10,  20,  30, 255};
    ASSERT_TRUE(atlas.Add("tile", 3, 2, rgba));
    const SpriteRegion* region = atlas.Find("tile");
    ASSERT_NE(region, nullptr);
    const int x0 = static_cast<int>(region->uvMin.x * 64), y0 = static_cast<int>(region->uvMin.y * 64);
    EXPECT_EQ(region->pixelSize, (Vec2{3, 2}));
    const auto& px = atlas.Pixels();
    for (int y = y0 - 1; y <= y0 + 2; ++y)
        for (int x = x0 - 1; x <= x0 + 3; ++x) {
            const bool ours = x >= x0 && x < x0 + 3 && y >= y0 && y < y0 + 2;
            for (int c = 0; c < 4; ++c) {
                const uint8_t got = px[(static_cast<size_t>(y) * 64 + x) * 4 + c];
                if (!ours) {
                    EXPECT_EQ(got, 0) << "outside at " << x << "," << y;
                    continue;
                }
                const uint8_t* from = &rgba[((y - y0) * 3 + (x - x0)) * 4];
                // Colours are multiplied by alpha in rounded integer steps: 200 at alpha 128 gives
                // (25600 + 127) / 255 = 100. Alpha itself is stored unchanged.
                EXPECT_EQ(got, c == 3 ? from[3] : (from[c] * from[3] + 127) / 255)
                    << x << "," << y << " " << c;
            }
        }
    EXPECT_FALSE(atlas.Add("short", 3, 2, std::vector<uint8_t>(8, 255)));
    // The byte count is right for 65 x 1, so it is the width, one more than the atlas has, that
    // must be refused.
    EXPECT_FALSE(atlas.Add("huge", 65, 1, std::vector<uint8_t>(65 * 4, 255)));
}
} // namespace
} // namespace isle
