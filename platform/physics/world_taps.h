#pragma once
#include <functional>
#include <optional>

#include "platform/core/engine_system.h"
#include "platform/physics/physics_system.h"

namespace isle {
class Camera;

// The collider under a screen point (pixels from the bottom-left), seen through the camera.
std::optional<RaycastHit> TapHit(const PhysicsSystem& physics, const Camera& camera, Vec2 screenPoint,
                                 Vec2 screenSize);

// Turns the pointer into taps on world objects. A tap is a press and a release no more than
// kMaxSeconds of real time apart, with the pointer staying within kSlopFraction of the
// screen's shorter side (at least kMinSlopPixels) of where it went down. On the release
// frame, in the engine's input turn, the nearest collider that accepts taps under the
// pointer gets OnTapped on its object's enabled components. The camera is the first enabled
// one tagged "MainCamera", else the first enabled one.
class WorldTaps : public EngineSystem {
public:
    static constexpr float kMaxSeconds = 0.5f;
    static constexpr float kSlopFraction = 0.03f;
    static constexpr float kMinSlopPixels = 8;

    // Asked on every tap before the world sees it: true when the UI owns that screen point.
    std::function<bool(Vec2 screenPoint)> uiTakesTap;
    // For a system that already handled the current press: the world will not see its tap.
    void TakeTap() { taken_ = true; }

    void AfterInput(Engine& engine) override;

private:
    void Fire(Engine& engine, Vec2 point);

    double time_ = 0, downTime_ = 0;
    Vec2 downAt_{0, 0};
    bool down_ = false, strayed_ = false, taken_ = false;
};
} // namespace isle
