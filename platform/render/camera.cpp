/*
 * Turns a camera's pose and lens settings into matrices and maps points between the world and the
 * viewport. LensFor keeps the last pair of matrices and recomputes it when pose, settings or
 * aspect differ from the stored key. WorldToViewport and ViewportRay both go through it, so they
 * agree with each other.
 */
#include "platform/render/camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/scene_object.h"

namespace isle {

Mat4 Camera::View() const {
    // The world is left-handed (z forward); GL looks down -z, so mirror z.
    const Transform& t = GetTransform();
    Mat4 world = glm::translate(Mat4(1), t.Position()) * glm::mat4_cast(t.Rotation());
    return glm::scale(Mat4(1), Vec3{1, 1, -1}) * glm::inverse(world);
}

Mat4 Camera::Projection(float aspect) const {
    if (orthographic) {
        const float h = orthographicSize;
        return glm::ortho(-h * aspect, h * aspect, -h, h, nearPlane, farPlane);
    }
    return glm::perspective(glm::radians(VerticalFieldOfView(aspect)), aspect, nearPlane, farPlane);
}

float Camera::VerticalFieldOfView(float aspect) const {
    if (minHorizontalFieldOfView <= 0 || aspect <= 0) return fieldOfView;
    // Half angles are tied by tan(h/2) = aspect * tan(v/2). With 60 degrees across on an aspect of
    // 0.5, 0.577 / 0.5 = 1.155, which opens the view to about 98 degrees vertically.
    const float across = std::tan(glm::radians(minHorizontalFieldOfView) * 0.5f) / aspect;
    // The cap of 120 limits the widening alone; a larger fieldOfView still wins.
    return std::max(fieldOfView, std::min(glm::degrees(2 * std::atan(across)), 120.0f));
}

Camera::LensKey Camera::CurrentLensKey(float aspect) const {
    const Transform& t = GetTransform();
    const Vec3 p = t.Position();
    const Quat q = t.Rotation();
    return {p.x,
            p.y,
            p.z,
            q.w,
            q.x,
            q.y,
            q.z,
            aspect,
            fieldOfView,
            minHorizontalFieldOfView,
            orthographicSize,
            nearPlane,
            farPlane,
            orthographic ? 1.0f : 0.0f};
}

// The reference is to the one kept lens, so a later call with another aspect changes what it
// shows.
const Camera::Lens& Camera::LensFor(float aspect) const {
    const LensKey key = CurrentLensKey(aspect);
    if (!hasLens_ || key != lensKey_) {
        lens_ = {View(), Projection(aspect)};
        lensKey_ = key;
        hasLens_ = true;
    }
    return lens_;
}

Vec3 Camera::Lens::WorldToViewport(Vec3 world) const {
    const Vec4 inView = view * Vec4(world, 1);
    const Vec4 clip = projection * inView;
    // Under perspective a point level with the camera has w = 0; the tiny value keeps the division
    // finite.
    const float w = clip.w != 0 ? clip.w : 1e-6f;
    return {(clip.x / w) * 0.5f + 0.5f, (clip.y / w) * 0.5f + 0.5f, -inView.z};
}

Vec3 Camera::WorldToViewport(Vec3 world, float aspect) const {
    return LensFor(aspect).WorldToViewport(world);
}

void Camera::ViewportRay(Vec2 vp, float aspect, Vec3& origin, Vec3& direction) const {
    const Lens& lens = LensFor(aspect);
    const Mat4 inv = glm::inverse(lens.projection * lens.view);
    const Vec2 ndc = vp * 2.0f - 1.0f;
    Vec4 a = inv * Vec4(ndc, -1, 1);
    Vec4 b = inv * Vec4(ndc, 1, 1);
    a /= a.w;
    b /= b.w;
    origin = Vec3(a);
    direction = glm::normalize(Vec3(b) - Vec3(a));
}
} // namespace isle
