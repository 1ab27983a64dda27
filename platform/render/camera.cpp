#include "platform/render/camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/scene_object.h"

namespace isle {

Mat4 Camera::View() const {
    // The world is left-handed (z forward); GL looks down -z, so mirror z.
    const Transform& t = GetTransform();
    const Vec3 position = t.Position();
    const Quat rotation = t.Rotation();
    KeptView& k = keptView_;
    if (k.valid && k.position == position && k.rotation == rotation) return k.view;
    const Mat4 world = glm::translate(Mat4(1), position) * glm::mat4_cast(rotation);
    k = {true, position, rotation, glm::scale(Mat4(1), Vec3{1, 1, -1}) * glm::inverse(world)};
    return k.view;
}

Mat4 Camera::Projection(float aspect) const {
    KeptProjection& k = keptProjection_;
    if (k.valid && k.aspect == aspect && k.fieldOfView == fieldOfView &&
        k.minHorizontalFieldOfView == minHorizontalFieldOfView && k.orthographicSize == orthographicSize &&
        k.nearPlane == nearPlane && k.farPlane == farPlane && k.orthographic == orthographic)
        return k.projection;
    Mat4 m;
    if (orthographic) {
        const float h = orthographicSize;
        m = glm::ortho(-h * aspect, h * aspect, -h, h, nearPlane, farPlane);
    } else {
        m = glm::perspective(glm::radians(VerticalFieldOfView(aspect)), aspect, nearPlane, farPlane);
    }
    k = {true,         aspect, fieldOfView, minHorizontalFieldOfView, orthographicSize, nearPlane, farPlane,
         orthographic, m};
    return m;
}

float Camera::VerticalFieldOfView(float aspect) const {
    if (minHorizontalFieldOfView <= 0 || aspect <= 0) return fieldOfView;
    const float across = std::tan(glm::radians(minHorizontalFieldOfView) * 0.5f) / aspect;
    return std::max(fieldOfView, std::min(glm::degrees(2 * std::atan(across)), 120.0f));
}

Vec3 Camera::WorldToViewport(Vec3 world, float aspect) const {
    const Vec4 view = View() * Vec4(world, 1);
    const Vec4 clip = Projection(aspect) * view;
    const float w = clip.w != 0 ? clip.w : 1e-6f;
    return {(clip.x / w) * 0.5f + 0.5f, (clip.y / w) * 0.5f + 0.5f, -view.z};
}

void Camera::ViewportRay(Vec2 vp, float aspect, Vec3& origin, Vec3& direction) const {
    const Mat4 inv = glm::inverse(Projection(aspect) * View());
    const Vec2 ndc = vp * 2.0f - 1.0f;
    Vec4 a = inv * Vec4(ndc, -1, 1);
    Vec4 b = inv * Vec4(ndc, 1, 1);
    a /= a.w;
    b /= b.w;
    origin = Vec3(a);
    direction = glm::normalize(Vec3(b) - Vec3(a));
}
} // namespace isle
