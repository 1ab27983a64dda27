#pragma once
// World axes: x right, y up, z forward. Angles at the API are degrees.
#include <cmath>

#define GLM_FORCE_SILENT_WARNINGS
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace isle {
using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

// Red, green, blue, alpha in 0..1.
using Color = glm::vec4;

// Euler angles (degrees) compose as yaw about y, then pitch about x, then roll about z,
// applied to the object in the order z, x, y; reading them back gives 0..360.
Quat QuatFromEuler(Vec3 degrees);
Vec3 EulerFromQuat(Quat q);
Quat QuatLookRotation(Vec3 forward, Vec3 up = {0, 1, 0});

// Distance across the ground, height left out.
inline float FlatDistance(Vec3 a, Vec3 b) {
    return glm::length(Vec2{a.x - b.x, a.z - b.z});
}
} // namespace isle
