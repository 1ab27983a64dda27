#pragma once
#include <array>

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

    // The view and projection together. Kept until the camera's pose, its lens settings or
    // the aspect change, so every sign, pointer and ray of a frame shares one computation
    // (the same numbers View() and Projection() give).
    struct Lens {
        Mat4 view{1};
        Mat4 projection{1};
        // (0,0) bottom-left to (1,1) top-right; z is the distance in front of the camera.
        Vec3 WorldToViewport(Vec3 world) const;
    };
    const Lens& LensFor(float aspect) const;

    Mat4 View() const;
    Mat4 Projection(float aspect) const;
    // (0,0) bottom-left to (1,1) top-right; z is the distance in front of the camera.
    Vec3 WorldToViewport(Vec3 world, float aspect) const;
    // The ray through a viewport point, as origin and unit direction.
    void ViewportRay(Vec2 viewport, float aspect, Vec3& origin, Vec3& direction) const;

private:
    // What the kept lens was computed from, compared bit for bit (so -0 and a NaN count as
    // changes, and a kept lens is always the one a fresh computation would give).
    using LensKey = std::array<float, 14>;
    LensKey CurrentLensKey(float aspect) const;
    mutable LensKey lensKey_{};
    mutable Lens lens_;
    mutable bool hasLens_ = false;
};

// The noise of a virtual camera: the amplitude shakes it, the frequency sets how fast.
class CameraNoise : public ComponentOf<CameraNoise> {
public:
    float amplitudeGain = 0;
    float frequencyGain = 1;
};
} // namespace isle
