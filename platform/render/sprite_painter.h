#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/math.h"

namespace isle {
// Paints small pictures (icons, soft dots) in code, with smooth edges. Coordinates are
// pixels from the top-left corner; later shapes cover earlier ones.
class SpritePainter {
public:
    SpritePainter(int width, int height);
    int Width() const { return width_; }
    int Height() const { return height_; }

    void Circle(Vec2 centre, float radius, Color color);
    void Ellipse(Vec2 centre, Vec2 radii, Color color);
    void Ring(Vec2 centre, float radius, float thickness, Color color);
    void RoundedRect(Vec2 min, Vec2 max, float cornerRadius, Color color);
    // A thick line with round ends.
    void Line(Vec2 a, Vec2 b, float thickness, Color color);
    // Any simple polygon, clockwise or not.
    void Polygon(const std::vector<Vec2>& points, Color color);
    // A radial glow from opaque at the centre to clear at the radius.
    void Glow(Vec2 centre, float radius, Color color);

    // Straight-alpha RGBA, top row first.
    const std::vector<uint8_t>& Pixels() const { return pixels_; }
    Color At(int x, int y) const;

private:
    // Blends colour over the pixels of a box with a coverage given by a signed distance
    // (negative inside), in pixels.
    template <class Distance> void Fill(Vec2 min, Vec2 max, Color color, Distance distance);
    // At the pixel's bytes: the picture's own index costs a call per pixel in the size-optimised
    // browser build.
    void Blend(uint8_t* pixel, Color color, float coverage);
    uint8_t* Row(int y) { return pixels_.data() + static_cast<size_t>(y) * width_ * 4; }

    int width_, height_;
    std::vector<uint8_t> pixels_;
};
} // namespace isle
