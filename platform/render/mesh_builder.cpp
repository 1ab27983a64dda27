/*
 * Builds flat-shaded meshes out of single triangles and makes the primitive shapes with them.
 * Boxes and cylinders go straight to a MeshBuilder. Round shapes start as a Hull with shared
 * corners, which is subdivided, wound the right way, perhaps roughened, and only then split into
 * separate faces by Flatten. That order matters: corners must still be shared when they move, or
 * neighbouring faces would come apart.
 */
#include "platform/render/mesh_builder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <utility>

namespace isle {
void MeshBuilder::Triangle(Vec3 a, Vec3 b, Vec3 c, Color color) {
    // Clockwise from outside: the plain cross product points inwards.
    Vec3 n = glm::cross(b - a, c - a);
    const float len = glm::length(n);
    // The length is twice the triangle's area, so this also catches coinciding corners before the
    // division by len.
    if (len < 1e-12f) return; // a sliver adds nothing but broken normals
    n = -n / len;
    const auto base = static_cast<uint32_t>(mesh_.vertices.size());
    mesh_.vertices.push_back({a, n, color});
    mesh_.vertices.push_back({b, n, color});
    mesh_.vertices.push_back({c, n, color});
    mesh_.indices.insert(mesh_.indices.end(), {base, base + 1, base + 2});
}

void MeshBuilder::Quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Color color) {
    // The two halves share the diagonal a-c and keep the clockwise order. Each computes its own
    // normal, so a quad that is not flat shows a crease there.
    Triangle(a, b, c, color);
    Triangle(a, c, d, color);
}

void MeshBuilder::Append(const MeshData& mesh, const Mat4& transform, Color tint) {
    const auto base = static_cast<uint32_t>(mesh_.vertices.size());
    // The inverse transpose keeps normals at right angles to their faces under uneven scaling,
    // where the plain matrix would tilt them. The transform must be invertible, so no axis may be
    // scaled to zero.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
    for (const MeshVertex& v : mesh.vertices)
        mesh_.vertices.push_back(
            {Vec3(transform * Vec4(v.position, 1)), glm::normalize(normalMatrix * v.normal), v.color * tint});
    for (uint32_t i : mesh.indices)
        mesh_.indices.push_back(base + i);
}

namespace primitives {
namespace {
constexpr Color kWhite{1, 1, 1, 1};

// An indexed sphere before it is split into flat faces, so shared corners move together.
struct Hull {
    // Unit length until Roughen moves them.
    std::vector<Vec3> points;
    std::vector<std::array<uint32_t, 3>> faces;
};

Hull Icosahedron() {
    // The golden ratio: with it, the twelve corners below form equal-sided triangles.
    const float t = (1.0f + std::sqrt(5.0f)) / 2.0f;
    Hull h;
    h.points = {{-1, t, 0},  {1, t, 0},  {-1, -t, 0}, {1, -t, 0}, {0, -1, t},  {0, 1, t},
                {0, -1, -t}, {0, 1, -t}, {t, 0, -1},  {t, 0, 1},  {-t, 0, -1}, {-t, 0, 1}};
    for (Vec3& p : h.points)
        p = glm::normalize(p);
    h.faces = {{0, 11, 5},  {0, 5, 1},  {0, 1, 7},  {0, 7, 10}, {0, 10, 11}, {1, 5, 9}, {5, 11, 4},
               {11, 10, 2}, {10, 7, 6}, {7, 1, 8},  {3, 9, 4},  {3, 4, 2},   {3, 2, 6}, {3, 6, 8},
               {3, 8, 9},   {4, 9, 5},  {2, 4, 11}, {6, 2, 10}, {8, 6, 7},   {9, 8, 1}};
    return h;
}

// Splits each face into four and pushes the new corners out to the unit sphere. Faces go 20, 80,
// 320 and points 12, 42, 162.
void Subdivide(Hull& h) {
    std::map<std::pair<uint32_t, uint32_t>, uint32_t> midpoints;
    auto mid = [&](uint32_t a, uint32_t b) {
        // Ordering the two ends lets both faces along an edge find the same midpoint, though they
        // walk it in opposite directions. The key refers to a and b themselves, which live as long
        // as this call.
        const auto key = std::minmax(a, b);
        auto it = midpoints.find(key);
        if (it != midpoints.end()) return it->second;
        h.points.push_back(glm::normalize(h.points[a] + h.points[b]));
        const auto index = static_cast<uint32_t>(h.points.size() - 1);
        midpoints.emplace(key, index);
        return index;
    };
    std::vector<std::array<uint32_t, 3>> faces;
    for (const auto& f : h.faces) {
        const uint32_t ab = mid(f[0], f[1]), bc = mid(f[1], f[2]), ca = mid(f[2], f[0]);
        // Three corner triangles and the middle one, each keeping the winding of the face it came
        // from.
        faces.push_back({f[0], ab, ca});
        faces.push_back({f[1], bc, ab});
        faces.push_back({f[2], ca, bc});
        faces.push_back({ab, bc, ca});
    }
    h.faces = std::move(faces);
}

Hull UnitSphereHull(int subdivisions) {
    Hull h = Icosahedron();
    for (int i = 0; i < subdivisions; ++i)
        Subdivide(h);
    // Turn every face clockwise seen from outside while the hull is still convex.
    for (auto& f : h.faces) {
        // The corner sum points outwards from the centre. A cross product on the same side means
        // counter-clockwise in this world, so swapping two corners turns the face round.
        const Vec3 a = h.points[f[0]], b = h.points[f[1]], c = h.points[f[2]];
        if (glm::dot(glm::cross(b - a, c - a), a + b + c) > 0) std::swap(f[1], f[2]);
    }
    return h;
}

MeshData Flatten(const Hull& h, float radius) {
    MeshBuilder b;
    for (const auto& f : h.faces)
        b.Triangle(h.points[f[0]] * radius, h.points[f[1]] * radius, h.points[f[2]] * radius, kWhite);
    return b.Build();
}

// A small deterministic hash, so a seed always gives the same rock on every platform.
float Hash01(uint32_t seed, uint32_t index) {
    // Unsigned arithmetic wraps by definition, which the multiplications rely on.
    uint32_t x = seed * 0x9E3779B1u ^ (index + 0x7F4A7C15u) * 0x85EBCA77u;
    x ^= x >> 15;
    x *= 0x2C1B3C6Du;
    x ^= x >> 12;
    x *= 0x297A2D39u;
    x ^= x >> 15;
    // The top 24 bits fit a float exactly, so the result is at least 0 and stays below 1.
    return static_cast<float>(x >> 8) / static_cast<float>(1u << 24);
}

void Roughen(Hull& h, uint32_t seed, float roughness) {
    for (size_t i = 0; i < h.points.size(); ++i) {
        // Maps the hash from 0..1 to -1..1 and scales it: roughness 0.22 gives factors from 0.78
        // to 1.22. Each point slides along its own line from the centre, so a roughness below 1
        // never pushes it through to the other side.
        const float r = 1.0f + (Hash01(seed, static_cast<uint32_t>(i)) * 2.0f - 1.0f) * roughness;
        h.points[i] *= r;
    }
}
} // namespace

MeshData Box() {
    MeshBuilder b;
    const float h = 0.5f;
    auto p = [h](float x, float y, float z) { return Vec3{x * h, y * h, z * h}; };
    // Each face clockwise seen from outside (left-handed world).
    b.Quad(p(-1, 1, -1), p(1, 1, -1), p(1, 1, 1), p(-1, 1, 1), kWhite);     // top
    b.Quad(p(-1, -1, -1), p(-1, -1, 1), p(1, -1, 1), p(1, -1, -1), kWhite); // bottom
    b.Quad(p(-1, -1, -1), p(1, -1, -1), p(1, 1, -1), p(-1, 1, -1), kWhite); // back (-z)
    b.Quad(p(1, -1, 1), p(-1, -1, 1), p(-1, 1, 1), p(1, 1, 1), kWhite);     // front (+z)
    b.Quad(p(-1, -1, 1), p(-1, -1, -1), p(-1, 1, -1), p(-1, 1, 1), kWhite); // left (-x)
    b.Quad(p(1, -1, -1), p(1, -1, 1), p(1, 1, 1), p(1, 1, -1), kWhite);     // right (+x)
    return b.Build();
}

MeshData Cylinder(int segments, float bottomRadius, float topRadius) {
    if (segments < 3) segments = 3;
    MeshBuilder b;
    const Vec3 top{0, 0.5f, 0}, bottom{0, -0.5f, 0};
    auto ring = [&](int i, float r, float y) {
        // The modulo brings the last step back to angle 0 exactly, so the seam closes without a
        // rounding gap.
        const float a =
            2.0f * glm::pi<float>() * static_cast<float>(i % segments) / static_cast<float>(segments);
        return Vec3{std::sin(a) * r, y, std::cos(a) * r};
    };
    for (int i = 0; i < segments; ++i) {
        const Vec3 b0 = ring(i, bottomRadius, -0.5f), b1 = ring(i + 1, bottomRadius, -0.5f);
        const Vec3 t0 = ring(i, topRadius, 0.5f), t1 = ring(i + 1, topRadius, 0.5f);
        // The angle runs from +z towards +x: clockwise seen from above.
        if (topRadius > 0) {
            b.Quad(b0, t0, t1, b1, kWhite);
            b.Triangle(top, t1, t0, kWhite);
        } else {
            // At top radius 0 the upper ring shrinks to one point, so a single triangle makes the
            // side and no top cap is needed.
            b.Triangle(b0, top, b1, kWhite);
        }
        if (bottomRadius > 0) b.Triangle(bottom, b0, b1, kWhite);
    }
    return b.Build();
}

MeshData Cone(int segments) {
    return Cylinder(segments, 0.5f, 0.0f);
}

MeshData Sphere(int subdivisions) {
    // Clamped because each step multiplies the faces by four; three steps already make 1280 faces
    // with 3840 vertices.
    return Flatten(UnitSphereHull(subdivisions < 0 ? 0 : subdivisions > 3 ? 3 : subdivisions), 0.5f);
}

MeshData Rock(uint32_t seed, float roughness) {
    Hull h = UnitSphereHull(1);
    Roughen(h, seed, roughness);
    // A flat underside so the rock rests on the ground instead of on a point.
    for (Vec3& p : h.points)
        p.y = std::max(p.y, -0.5f);
    // Flatten halves the hull, so the cut made at -0.5 ends up at y = -0.25.
    return Flatten(h, 0.5f);
}

MeshData Lump(uint32_t seed, float roughness) {
    Hull h = UnitSphereHull(1);
    Roughen(h, seed, roughness);
    return Flatten(h, 0.5f);
}
} // namespace primitives
} // namespace isle
