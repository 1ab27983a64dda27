#include "platform/core/math.h"

#include <algorithm>
#include <cmath>

namespace isle {
namespace {
// fmod keeps the sign, so -90 comes out as 270. A tiny negative such as -1e-9 rounds to exactly
// 360 once 360 is added; the last check turns that into 0.
float Wrap360(float deg) {
    float w = std::fmod(deg, 360.0f);
    if (w < 0) w += 360.0f;
    if (w >= 360.0f) w -= 360.0f;
    return w;
}
} // namespace

Quat QuatFromEuler(Vec3 d) {
    // Poses mostly turn about one axis: an axis not turned is the identity angleAxis would
    // give, without its sine and cosine.
    const Vec3 r = glm::radians(d);
    const Quat none{1, 0, 0, 0};
    const Quat qy = r.y != 0 ? glm::angleAxis(r.y, Vec3{0, 1, 0}) : none;
    const Quat qx = r.x != 0 ? glm::angleAxis(r.x, Vec3{1, 0, 0}) : none;
    const Quat qz = r.z != 0 ? glm::angleAxis(r.z, Vec3{0, 0, 1}) : none;
    return qy * qx * qz;
}

Vec3 EulerFromQuat(Quat q) {
    const Mat4 m = glm::mat4_cast(glm::normalize(q));
    // m = Ry * Rx * Rz; m[col][row].
    const float sx = -m[2][1];
    float x, y, z;
    if (std::abs(sx) < 0.99999f) {
        x = std::asin(std::clamp(sx, -1.0f, 1.0f));
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: fold the roll into the yaw.
        x = sx > 0 ? glm::half_pi<float>() : -glm::half_pi<float>();
        // At pitch 90 the matrix holds only yaw minus roll: yaw 30 with roll 10 reads back as yaw
        // 20, roll 0.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

Quat QuatLookRotation(Vec3 forward, Vec3 up) {
    const float len = glm::length(forward);
    if (len < 1e-6f) return Quat{1, 0, 0, 0};
    const Vec3 f = forward / len;
    Vec3 right = glm::cross(up, f);
    // Forward is parallel to up here. This keeps right at +x whether forward points straight up or
    // straight down.
    if (glm::length(right) < 1e-6f) right = glm::cross(Vec3{0, 0, -1}, f) * (f.y > 0 ? 1.0f : -1.0f);
    if (glm::length(right) < 1e-6f) right = {1, 0, 0};
    right = glm::normalize(right);
    const Vec3 u = glm::cross(f, right);
    glm::mat3 m(right, u, f);
    return glm::normalize(glm::quat_cast(m));
}
} // namespace isle
