/*
 * Finds the corners of a mesh's bounding box by scanning its vertices on every call; an empty mesh
 * gives zero for both.
 */
#include "platform/render/mesh.h"

#include <limits>

namespace isle {
Vec3 MeshData::BoundsMin() const {
    if (vertices.empty()) return Vec3{0};
    Vec3 m{std::numeric_limits<float>::max()};
    for (const MeshVertex& v : vertices)
        m = glm::min(m, v.position);
    return m;
}

Vec3 MeshData::BoundsMax() const {
    if (vertices.empty()) return Vec3{0};
    // lowest() is the most negative float; min() would be a tiny positive one.
    Vec3 m{std::numeric_limits<float>::lowest()};
    for (const MeshVertex& v : vertices)
        m = glm::max(m, v.position);
    return m;
}
} // namespace isle
