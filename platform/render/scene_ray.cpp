/*
 * Finds the nearest triangle a ray meets among the scene's active mesh renderers and works out the
 * colour seen there. A renderer must pass a bounding-sphere test before its triangles are moved to
 * world space and tried one by one. Each accepted hit shortens the reach left to later ones, so
 * the last hit kept is the nearest. When there is none, BackgroundAlong gives the colour to use
 * instead. The direction must have unit length, since the sphere test measures distances along it.
 */
#include "platform/render/scene_ray.h"

#include <algorithm>
#include <cmath>

#include "platform/core/scene.h"
#include "platform/render/mesh_library.h"
#include "platform/render/mesh_renderer.h"

namespace isle {
namespace {
// Möller-Trumbore; the distance along the ray, or a negative number for a miss.
float HitTriangle(Vec3 o, Vec3 d, Vec3 a, Vec3 b, Vec3 c) {
    const Vec3 e1 = b - a, e2 = c - a;
    const Vec3 p = glm::cross(d, e2);
    const float det = glm::dot(e1, p);
    // Near zero, the ray runs parallel to the triangle or the triangle has no area. Either sign
    // passes, so both faces can be hit.
    if (std::abs(det) < 1e-12f) return -1;
    const float inv = 1 / det;
    const Vec3 s = o - a;
    const float u = glm::dot(s, p) * inv;
    if (u < 0 || u > 1) return -1;
    const Vec3 q = glm::cross(s, e1);
    const float v = glm::dot(d, q) * inv;
    if (v < 0 || u + v > 1) return -1;
    return glm::dot(e2, q) * inv;
}
} // namespace

std::optional<SceneHit> CastAgainstMeshes(const Scene& scene, const MeshLibrary& meshes, Vec3 origin,
                                          Vec3 direction, float maxDistance, Vec3 sunDirection,
                                          Color sunColor, const WorldLook& look) {
    std::optional<SceneHit> best;
    float nearest = maxDistance;
    for (const MeshRenderer* r : scene.All<MeshRenderer>()) {
        if (!r->enabled || !r->Object().ActiveInHierarchy()) continue;
        const int mesh = meshes.IdOf(r->mesh);
        if (mesh < 0) continue;
        const Mat4& model = r->GetTransform().LocalToWorld();
        const Vec3 local = meshes.Bounds(mesh).centre;
        const Vec3 centre = Vec3(model * Vec4(local, 1));
        // The longest model axis keeps the sphere large enough under uneven scale: radius 2 scaled
        // by (1, 3, 1) becomes 6.
        const float scale = std::sqrt(
            std::max({glm::dot(Vec3(model[0]), Vec3(model[0])), glm::dot(Vec3(model[1]), Vec3(model[1])),
                      glm::dot(Vec3(model[2]), Vec3(model[2]))}));
        if (scale < 1e-5f) continue;
        const float radius = meshes.Radius(mesh) * scale;
        const float along = glm::dot(centre - origin, direction);
        // Skips spheres wholly behind the origin or wholly past the nearest hit so far.
        if (along + radius < 0 || along - radius > nearest) continue;
        const Vec3 closest = origin + direction * along;
        if (glm::dot(centre - closest, centre - closest) > radius * radius) continue;
        const MeshData& data = meshes.Get(mesh);
        const Material& material = r->materials.empty() ? Material{} : r->materials.front();
        for (size_t i = 0; i + 2 < data.indices.size(); i += 3) {
            const MeshVertex& va = data.vertices[data.indices[i]];
            const Vec3 a = Vec3(model * Vec4(va.position, 1));
            const Vec3 b = Vec3(model * Vec4(data.vertices[data.indices[i + 1]].position, 1));
            const Vec3 c = Vec3(model * Vec4(data.vertices[data.indices[i + 2]].position, 1));
            const float t = HitTriangle(origin, direction, a, b, c);
            // Drops misses (-1), hits behind the origin and anything no nearer than the best; on a
            // tie the earlier triangle stays.
            if (t <= 0 || t >= nearest) continue;
            nearest = t;
            Vec3 n = glm::cross(b - a, c - a);
            if (glm::dot(n, n) > 0) n = glm::normalize(n);
            // Turned to face the ray's origin, so a triangle seen from behind is lit on the side
            // that shows.
            if (glm::dot(n, direction) > 0) n = -n;
            // Maps n.y from -1..1 to 0..1: straight down takes the ground's ambient, straight up
            // the sky's, a wall half of each.
            const Vec3 ambient = glm::mix(Vec3(look.groundAmbient), Vec3(look.skyAmbient), n.y * 0.5f + 0.5f);
            const float sun = std::max(glm::dot(n, -sunDirection), 0.0f);
            // The first corner's colour stands for the whole triangle; nothing is interpolated.
            const Vec3 base = Vec3(va.color) * Vec3(material.color);
            const Vec3 lit =
                glm::min(base * (ambient + Vec3(sunColor) * sun) + Vec3(material.emission), Vec3(1));
            best = SceneHit{t, Color(lit, 1)};
        }
    }
    return best;
}

Color BackgroundAlong(Vec3 origin, Vec3 direction, const WorldLook& look) {
    if (look.water && direction.y < 0 && origin.y > look.waterLevel) return look.waterShallow;
    return look.skyHorizon;
}
} // namespace isle
