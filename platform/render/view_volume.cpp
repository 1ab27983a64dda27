/*
 * Turns a view-projection matrix into the six inward-facing planes that Touches tests a ball
 * against.
 */
#include "platform/render/view_volume.h"

namespace isle {
ViewVolume::ViewVolume(const Mat4& m) {
    // Rows of the matrix: -w <= x, y, z <= w in clip space.
    const Vec4 rowX{m[0][0], m[1][0], m[2][0], m[3][0]};
    const Vec4 rowY{m[0][1], m[1][1], m[2][1], m[3][1]};
    const Vec4 rowZ{m[0][2], m[1][2], m[2][2], m[3][2]};
    const Vec4 rowW{m[0][3], m[1][3], m[2][3], m[3][3]};
    // -w <= x means w + x >= 0, hence the row sums and differences.
    const std::array<Vec4, 6> planes = {rowW + rowX, rowW - rowX, rowW + rowY,
                                        rowW - rowY, rowW + rowZ, rowW - rowZ};
    for (size_t i = 0; i < 6; ++i) {
        // Dividing the offset along with the normal makes the sums true distances, comparable with
        // a radius.
        const float length = glm::length(Vec3(planes[i]));
        const Vec4 p = length > 0 ? planes[i] / length : planes[i];
        x[i] = p.x;
        y[i] = p.y;
        z[i] = p.z;
        w[i] = p.w;
    }
}
} // namespace isle
