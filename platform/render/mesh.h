#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/math.h"

namespace isle {
struct MeshVertex {
    Vec3 position;
    Vec3 normal;
    Color color;
};

// A flat-shaded triangle mesh made in code. Every face has its own vertices, so a face
// normal is the vertex normal. Triangles run clockwise seen from outside: the world is
// left-handed and the camera mirrors z, which turns them counter-clockwise on screen.
struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;

    size_t TriangleCount() const { return indices.size() / 3; }
    Vec3 BoundsMin() const;
    Vec3 BoundsMax() const;
};
} // namespace isle
