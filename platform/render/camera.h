#pragma once
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace isle {
// Looks along its object's forward axis.
class Camera : public ComponentOf<Camera> {
public:
    float fieldOfView = 60; // vertical, degrees
    // On screens narrower than this the view opens up vertically so it never shows less
    // than this much across (degrees; 0: the vertical angle alone decides). A tall phone
    // then sees more of the world rather than less.
    float minHorizontalFieldOfView = 0;
    // The vertical angle used on a screen of this aspect (width / height).
    float VerticalFieldOfView(float aspect) const;
    bool orthographic = false;
    float orthographicSize = 5;
    float nearPlane = 0.1f;
    float farPlane = 500;

    Mat4 View() const;
    Mat4 Projection(float aspect) const;
    // (0,0) bottom-left to (1,1) top-right; z is the distance in front of the camera.
    Vec3 WorldToViewport(Vec3 world, float aspect) const;
    // The ray through a viewport point, as origin and unit direction.
    void ViewportRay(Vec2 viewport, float aspect, Vec3& origin, Vec3& direction) const;

private:
    // Signs and panels project dozens of points a frame through a camera that moved once:
    // the last view and projection are kept with what they were made from.
    struct KeptView {
        bool valid = false;
        Vec3 position{0};
        Quat rotation{1, 0, 0, 0};
        Mat4 view{1};
    };
    struct KeptProjection {
        bool valid = false;
        float aspect = 0, fieldOfView = 0, minHorizontalFieldOfView = 0, orthographicSize = 0;
        float nearPlane = 0, farPlane = 0;
        bool orthographic = false;
        Mat4 projection{1};
    };
    mutable KeptView keptView_;
    mutable KeptProjection keptProjection_;
};

// The noise of a virtual camera: the amplitude shakes it, the frequency sets how fast.
class CameraNoise : public ComponentOf<CameraNoise> {
public:
    float amplitudeGain = 0;
    float frequencyGain = 1;
};
} // namespace isle
