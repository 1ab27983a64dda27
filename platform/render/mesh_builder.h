#pragma once
#include <cstdint>

#include "platform/render/mesh.h"

namespace isle {
// Assembles flat-shaded meshes face by face. Faces are given clockwise seen from outside.
class MeshBuilder {
public:
    void Triangle(Vec3 a, Vec3 b, Vec3 c, Color color);
    // a, b, c, d in clockwise order seen from outside.
    void Quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Color color);
    // Adds another mesh moved by a transform (which must not mirror).
    void Append(const MeshData& mesh, const Mat4& transform, Color tint = Color{1, 1, 1, 1});
    MeshData Build() { return std::move(mesh_); }

private:
    MeshData mesh_;
};

// Unit primitives, white, centred on the origin: one unit across and one unit high.
namespace primitives {
MeshData Box();
// Radii at the bottom and top (a cone has top 0); y runs from -0.5 to 0.5.
MeshData Cylinder(int segments, float bottomRadius = 0.5f, float topRadius = 0.5f);
MeshData Cone(int segments);
// An icosphere of radius 0.5; subdivisions 0..3.
MeshData Sphere(int subdivisions);
// A lumpy low-poly rock of radius about 0.5, flattened below y = -0.25 so it sits on the ground.
MeshData Rock(uint32_t seed, float roughness = 0.22f);
// A lumpy ball for tree crowns and bushes (round at the bottom too).
MeshData Lump(uint32_t seed, float roughness = 0.15f);
} // namespace primitives
} // namespace isle
