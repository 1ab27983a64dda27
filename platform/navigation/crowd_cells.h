#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/core/math.h"

namespace isle {
// Agents sorted into square cells on the ground by where they stand, for finding those
// nearest each one. Rebuilt every step; asks the heap for nothing once it has grown.
class CrowdCells {
public:
    void Build(const std::vector<Vec3>& positions);
    // Calls visit(j) for agents in rings of cells around p, ring by ring, until
    // enough(reach) says the ones met are enough, where every agent not met yet stands at
    // least `reach` away on the ground along x or z.
    template <class Visit, class Enough> void Around(Vec3 p, Visit&& visit, Enough&& enough) const;

private:
    float cell_ = 1, inverse_ = 1;
    Vec2 origin_{0, 0};
    int width_ = 0, depth_ = 0;
    std::vector<uint32_t> cellOf_, start_, order_, fill_;
};

template <class Visit, class Enough> void CrowdCells::Around(Vec3 p, Visit&& visit, Enough&& enough) const {
    if (width_ == 0) return;
    const int cx = std::clamp(static_cast<int>(std::floor((p.x - origin_.x) * inverse_)), 0, width_ - 1);
    const int cz = std::clamp(static_cast<int>(std::floor((p.z - origin_.y) * inverse_)), 0, depth_ - 1);
    const int rings = std::max({cx, cz, width_ - 1 - cx, depth_ - 1 - cz});
    for (int k = 0; k <= rings; ++k) {
        for (int z = std::max(cz - k, 0); z <= std::min(cz + k, depth_ - 1); ++z) {
            const bool edge = z == cz - k || z == cz + k;
            const int step = edge || k == 0 ? 1 : 2 * k;
            for (int x = cx - k; x <= cx + k; x += step) {
                if (x < 0 || x >= width_) continue;
                const size_t c = static_cast<size_t>(z) * width_ + x;
                for (uint32_t e = start_[c]; e < start_[c + 1]; ++e)
                    visit(order_[e]);
            }
        }
        // How far p is from the edge of the square of cells looked at; past the grid's own
        // edge there is no one.
        const float left = cx - k > 0 ? p.x - (origin_.x + (cx - k) * cell_) : INFINITY;
        const float right = cx + k < width_ - 1 ? origin_.x + (cx + k + 1) * cell_ - p.x : INFINITY;
        const float down = cz - k > 0 ? p.z - (origin_.y + (cz - k) * cell_) : INFINITY;
        const float up = cz + k < depth_ - 1 ? origin_.y + (cz + k + 1) * cell_ - p.z : INFINITY;
        if (enough(std::max(std::min({left, right, down, up}), 0.0f))) return;
    }
}
} // namespace isle
