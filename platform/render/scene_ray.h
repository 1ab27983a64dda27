#pragma once
#include <optional>

#include "platform/core/math.h"
#include "platform/render/light.h"

namespace isle {
class Scene;
class MeshLibrary;

// What a ray from the camera meets first among the meshes drawn: how far, and the colour it
// shows there (material and vertex colour under the sun and the ambient light, as the mesh
// shader lights it, without shadows).
struct SceneHit {
    float distance = 0;
    Color color{0, 0, 0, 1};
};

// Slow (every mesh's triangles near the ray): for audits, never for play.
std::optional<SceneHit> CastAgainstMeshes(const Scene& scene, const MeshLibrary& meshes, Vec3 origin,
                                          Vec3 direction, float maxDistance, Vec3 sunDirection,
                                          Color sunColor, const WorldLook& look);

// The colour behind everything along a ray that meets no mesh: the sea or the sky.
Color BackgroundAlong(Vec3 origin, Vec3 direction, const WorldLook& look);
} // namespace isle
