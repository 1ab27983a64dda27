// Camera shake, slow motion and braking a body.
#include "game/motion/interpolation.h"
#include "game/motion/vesk_library.h"
#include "game/motion/vesk_steps.h"

namespace isle::VeskLibrary {
using vesk::FrameTime;

Routine SmoothCameraShake(RoutineTarget<CameraNoise> camera, float intensity, float time) {
    // Progress runs from 0 to 1 twice, so each half gets time / 2: a 0.5 s shake has a rate of 4
    // per second.
    const float rate = 1 / (time * 0.5f);
    CameraNoise* noise = camera.Get();
    if (!noise) co_return;
    float progress = FrameTime() * rate;
    noise->amplitudeGain = LerpLinear(0.0f, intensity, progress);
    co_await NextFrame();
    bool rising = true;
    for (;;) {
        if (!(noise = camera.Get())) co_return;
        // Tested before the step is added, so the last write of each half has progress past 1 and
        // clamps to exactly the peak or 0.
        if (progress <= 1) {
            progress += FrameTime() * rate;
            noise->amplitudeGain =
                rising ? LerpLinear(0.0f, intensity, progress) : LerpLinear(intensity, 0.0f, progress);
        } else if (rising) {
            rising = false;
            progress = FrameTime() * rate;
            noise->amplitudeGain = LerpLinear(intensity, 0.0f, progress);
        } else {
            co_return;
        }
        co_await NextFrame();
    }
}

Routine SlowMotion(float time) {
    // Physics keeps its 50 steps per game second while the clock slows.
    constexpr float kFixedStep = 0.02f;
    // Counts frames, not seconds: from a scale of 1 it takes 22 frames, as 0.9 to the power 22 is
    // about 0.098.
    while (Engine::Current().TimeScale() > 0.1f) {
        Engine& engine = Engine::Current();
        engine.SetTimeScale(engine.TimeScale() * 0.9f);
        engine.SetFixedStep(engine.TimeScale() * kFixedStep);
        co_await NextFrame();
    }
    // The wait runs on the slowed clock: with time = 2, 0.2 game seconds at about a tenth of the
    // speed last about 2 real ones.
    co_await WaitSeconds(time * 0.1f);
    while (Engine::Current().TimeScale() < 1) {
        Engine& engine = Engine::Current();
        engine.SetTimeScale(engine.TimeScale() * 1.1f);
        engine.SetFixedStep(engine.TimeScale() * kFixedStep);
        co_await NextFrame();
    }
    // The last factor overshoots (from 0.098, 25 frames end near 1.07), so both values are set
    // exactly.
    Engine::Current().SetTimeScale(1);
    Engine::Current().SetFixedStep(kFixedStep);
}

Routine SmoothDisableRigidbody(RoutineTarget<RigidBody> t) {
    // At 60 frames a second this brakes for about 1.7 s; the small speed left over is not zeroed.
    for (int i = 0; i < 100; ++i) {
        RigidBody* body = t.Get();
        if (!body) co_return;
        body->velocity *= 0.95f;
        body->angularVelocity *= 0.95f;
        co_await NextFrame();
    }
}
} // namespace isle::VeskLibrary
