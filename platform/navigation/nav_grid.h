#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/math.h"
#include "platform/physics/shapes.h"

namespace isle {
// A rectangle of grid cells, [x0, x1) x [z0, z1).
struct CellRect {
    int x0 = 0, z0 = 0, x1 = 0, z1 = 0;
    bool Empty() const { return x0 >= x1 || z0 >= z1; }
    CellRect Grown(int n) const { return {x0 - n, z0 - n, x1 + n, z1 + n}; }
    CellRect Clipped(int width, int depth) const;
    CellRect Union(const CellRect& o) const;
    bool Overlaps(const CellRect& o) const { return x0 < o.x1 && o.x0 < x1 && z0 < o.z1 && o.z0 < z1; }
};

// A box of a surface or an obstacle as it stands in the world, seen from above.
struct Footprint {
    Mat4 worldToLocal{1};
    Vec3 center{0, 0, 0}, half{0, 0, 0}; // in the object's space
    float centerY = 0;                   // world height of the box centre
    float top = 0;                       // world height of the top face
    Aabb bounds;
    uint32_t surface = 0; // which surface's top the covered cells stand at (0: none)
    bool Covers(float x, float z) const;
};
Footprint MakeFootprint(const Mat4& localToWorld, Vec3 center, Vec3 size);

// The walkable area as square cells (a quarter metre by default): which cells agents may
// stand on, at what height, and how far each is from the nearest cell they may not.
class NavGrid {
public:
    // Clearance is tracked this many cells out; wider agents are treated as this wide.
    static constexpr int kMaxClearance = 16;

    float cellSize = 0.25f;

    // Every cell blocked.
    void Reset(Vec2 origin, int width, int depth);
    int Width() const { return width_; }
    int Depth() const { return depth_; }
    Vec2 Origin() const { return origin_; }
    bool Inside(int x, int z) const { return x >= 0 && z >= 0 && x < width_ && z < depth_; }
    size_t Index(int x, int z) const { return static_cast<size_t>(z) * width_ + x; }
    // Continuous grid coordinates: cell (i, j) spans [i, i+1) x [j, j+1).
    Vec2 ToGrid(Vec3 world) const {
        return {(world.x - origin_.x) / cellSize, (world.z - origin_.y) / cellSize};
    }
    Vec3 ToWorld(Vec2 g) const;
    // The cells whose centres may lie in the box.
    CellRect RectOf(const Aabb& box) const;
    CellRect All() const { return {0, 0, width_, depth_}; }

    // Surfaces make cells walkable at their top; obstacles cut them out again. Returns the
    // cells whose walkability changed (empty when none did).
    CellRect Rasterize(CellRect r, const std::vector<const Footprint*>& surfaces,
                       const std::vector<const Footprint*>& obstacles);
    // Only which surface each cell stands on, for surfaces that rose or sank in place
    // (what may be walked on stays the same).
    void RasterizeTops(CellRect r, const std::vector<const Footprint*>& surfaces);
    // A surface's top height: its cells follow it without being redone. Kept across Reset.
    void SetSurfaceTop(uint32_t surface, float top);
    // Recomputes clearance for every cell whose value may depend on the cells in r.
    void UpdateClearance(CellRect r);

    bool Walkable(size_t i) const { return walkable_[i] != 0; }
    // Squared distance in cells from the centre to the nearest blocked cell's centre.
    uint16_t Clearance2(size_t i) const { return clearance2_[i]; }
    float Height(size_t i) const { return surfaceTop_[top_[i]]; }

private:
    Vec2 origin_{0, 0};
    int width_ = 0, depth_ = 0;
    std::vector<uint8_t> walkable_;
    std::vector<uint32_t> top_;        // per cell, the surface whose top it stands at
    std::vector<float> surfaceTop_{0}; // by surface; 0 is no surface, at height 0
    std::vector<uint16_t> clearance2_;
    std::vector<int16_t> rows_, best_; // for UpdateClearance
    std::vector<uint16_t> line_;
    // The footprints that reach across the row being rasterized, in their given order.
    static void AcrossRow(float wz, const std::vector<const Footprint*>& all,
                          std::vector<const Footprint*>& row);
    std::vector<const Footprint*> rowSurfaces_, rowObstacles_;
};
} // namespace isle
