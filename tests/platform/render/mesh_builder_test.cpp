/*
 * Measures the built-in meshes, the registered art meshes and the builder that joins them, instead
 * of comparing stored vertices. Two helpers do most of the work: one matches directed edges to
 * show that a surface is closed and evenly wound, the other adds up signed volume to show which
 * side the faces turn outwards. They are needed together, because a solid turned inside out is
 * still closed and consistent. Both reach positions through the index list, so a corner stored
 * several times with different normals does no harm.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <tuple>

#include <glm/gtc/matrix_transform.hpp>

#include "content/art/art.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/mesh_library.h"

namespace isle {
namespace {
using Key = std::tuple<long, long, long>;
// Corners at one place may be separate vertices, so edges are matched by position instead of
// index. Rounding to a ten-thousandth absorbs float noise: 0.5 and 0.50001 both give 5000.
Key Quantize(Vec3 p) {
    return {std::lround(p.x * 1e4), std::lround(p.y * 1e4), std::lround(p.z * 1e4)};
}

// Every directed edge must be matched by exactly one edge running the other way: the
// surface is closed and all faces agree on which side is out.
::testing::AssertionResult ClosedAndConsistent(const MeshData& m) {
    std::map<std::pair<Key, Key>, int> edges;
    // Adding 2 on the left avoids the unsigned wrap that size() - 2 would have on an empty mesh.
    // An empty mesh has no edges and passes here, so emptiness has to be caught by a volume or
    // triangle count.
    for (size_t t = 0; t + 2 < m.indices.size(); t += 3)
        for (int k = 0; k < 3; ++k) {
            const Key a = Quantize(m.vertices[m.indices[t + k]].position);
            const Key b = Quantize(m.vertices[m.indices[t + (k + 1) % 3]].position);
            ++edges[{a, b}];
        }
    for (const auto& [edge, count] : edges) {
        // A forward count of 2 means two faces run along the edge in the same direction, as when
        // one of them is flipped. A missing way back means a hole.
        const auto back = edges.find({edge.second, edge.first});
        if (count != 1 || back == edges.end() || back->second != 1)
            return ::testing::AssertionFailure() << "an edge is used " << count << " times forward and "
                                                 << (back == edges.end() ? 0 : back->second) << " times back";
    }
    return ::testing::AssertionSuccess();
}

// Sum over faces of the (left-handed) signed volume: positive when faces run clockwise
// seen from outside, which the mirrored camera turns into front faces.
double OutwardVolume(const MeshData& m) {
    double v = 0;
    for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        const Vec3 a = m.vertices[m.indices[t]].position, b = m.vertices[m.indices[t + 1]].position,
                   c = m.vertices[m.indices[t + 2]].position;
        // Each face spans a tetrahedron with the origin, of volume a.(b x c)/6. Faces turned
        // towards the origin cancel the surplus of those turned away, so the sum is the enclosed
        // volume wherever a closed mesh lies. The minus makes clockwise faces count as positive.
        v -= glm::dot(a, glm::cross(b, c)) / 6.0;
    }
    return v;
}

TEST(MeshBuilder, PrimitivesAreClosedWoundOutwardsAndUnitSized) {
    struct Case {
        std::string name;
        MeshData mesh;
        double volume; // of the ideal solid
        double tolerance;
    };
    const double pi = 3.14159265358979;
    // The round solids have radius 0.5 and height 1. Flat facets cut inside the curve: a 64-sided
    // prism inscribed in the circle holds about 0.16% less than the cylinder, well within the 1%
    // allowed.
    const Case cases[] = {
        {"box", primitives::Box(), 1.0, 1e-6},
        {"cylinder", primitives::Cylinder(64), pi * 0.25, 0.01},
        {"frustum", primitives::Cylinder(64, 0.5f, 0.25f), pi / 3 * (0.25 + 0.125 + 0.0625), 0.01},
        {"cone", primitives::Cone(64), pi * 0.25 / 3, 0.01},
        {"sphere", primitives::Sphere(3), 4.0 / 3 * pi * 0.125, 0.03},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(ClosedAndConsistent(c.mesh));
        EXPECT_NEAR(OutwardVolume(c.mesh), c.volume, c.volume * c.tolerance + 1e-6);
        // One length covers all three axes, so each solid has to fill the cube from -0.5 to 0.5
        // and be centred on the origin.
        EXPECT_LE(glm::length(c.mesh.BoundsMax() - Vec3{0.5f}), 1e-4f);
        EXPECT_LE(glm::length(c.mesh.BoundsMin() + Vec3{0.5f}), 1e-4f);
    }
}

TEST(MeshBuilder, FaceNormalsPointAwayFromTheInside) {
    // This works because these solids are convex around the origin: the line from the origin to a
    // face's centre then points outwards. A hollow or shifted shape would need another test.
    for (const MeshData& m :
         {primitives::Box(), primitives::Cylinder(7), primitives::Cone(7), primitives::Sphere(1)})
        for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
            const MeshVertex& a = m.vertices[m.indices[t]];
            const Vec3 centroid =
                (a.position + m.vertices[m.indices[t + 1]].position + m.vertices[m.indices[t + 2]].position) /
                3.0f;
            EXPECT_GT(glm::dot(a.normal, centroid), 0) << "face " << t / 3;
            EXPECT_NEAR(glm::length(a.normal), 1.0f, 1e-4f);
        }
}

TEST(MeshBuilder, EveryLibraryMeshIsAClosedOutwardSolid) {
    MeshLibrary library;
    content::RegisterMeshes(library);
    for (int id = 0; id < library.Count(); ++id) {
        const std::string& name = library.NameOf(id);
        if (name == "quad") continue; // a flat mark, one-sided on purpose
        SCOPED_TRACE(name);
        const MeshData& m = library.Get(id);
        // A tetrahedron, the smallest closed solid, already has four faces.
        EXPECT_GT(m.TriangleCount(), 3u);
        EXPECT_TRUE(ClosedAndConsistent(m));
        // The floor rejects flat meshes, and also inverted ones, whose volume comes out negative.
        EXPECT_GT(OutwardVolume(m), 0.01);
    }
}

TEST(MeshBuilder, RocksDependOnTheirSeedAloneAndRestOnAFlatUnderside) {
    const MeshData a = primitives::Rock(7), b = primitives::Rock(7), c = primitives::Rock(8);
    ASSERT_EQ(a.vertices.size(), b.vertices.size());
    // Compared without tolerance: the same seed has to give the very same rock.
    for (size_t i = 0; i < a.vertices.size(); ++i)
        EXPECT_EQ(a.vertices[i].position, b.vertices[i].position);
    bool differs = false;
    // The shorter length keeps the index in range should the two seeds give different vertex
    // counts.
    for (size_t i = 0; i < std::min(a.vertices.size(), c.vertices.size()); ++i)
        differs = differs || a.vertices[i].position != c.vertices[i].position;
    EXPECT_TRUE(differs);
    EXPECT_FLOAT_EQ(a.BoundsMin().y, -0.25f);
}

TEST(MeshBuilder, AppendMovesVerticesAndTurnsNormals) {
    MeshBuilder b;
    // The rightmost matrix acts first: the box is stretched to x -1..1, then lifted from y
    // -0.5..0.5 to 1.5..2.5.
    const Mat4 lifted = glm::translate(Mat4(1), Vec3{0, 2, 0}) * glm::scale(Mat4(1), Vec3{2, 1, 1});
    b.Append(primitives::Box(), lifted, Color{1, 0, 0, 1});
    const MeshData m = b.Build();
    EXPECT_FLOAT_EQ(m.BoundsMin().x, -1.0f);
    EXPECT_FLOAT_EQ(m.BoundsMax().y, 2.5f);
    for (const MeshVertex& v : m.vertices) {
        // The stretch is uneven, so a normal along x would come out with length 2 if it were
        // merely multiplied by the matrix.
        EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-5f);
        EXPECT_EQ(v.color, (Color{1, 0, 0, 1}));
    }
    EXPECT_TRUE(ClosedAndConsistent(m));
}
} // namespace
} // namespace isle
