#pragma once
#include <gtest/gtest.h>

#include <string>

#include "platform/core/engine.h"

namespace isle::motion_test {
constexpr float kFrame = 1.0f / 60.0f;

// Owns the routines under test.
class Host : public ComponentOf<Host> {};

// An engine stepped by hand at a fixed frame time. One frame has run already, so a
// routine started from the test sees that frame time in its first step, as it would when
// started from a component during a frame.
struct MotionFixture {
    explicit MotionFixture(float frame = kFrame) : frame(frame) { engine.Frame(frame); }

    RoutineHandle Start(Routine routine) { return host->StartRoutine(std::move(routine)); }
    bool Running(RoutineHandle h) { return engine.Routines().IsRunning(h); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            engine.Frame(frame);
    }
    // Frames until the routine ends; fails the test when it never does.
    int FramesUntilDone(RoutineHandle h, int limit = 5000) {
        int n = 0;
        while (Running(h) && n < limit) {
            engine.Frame(frame);
            ++n;
        }
        EXPECT_FALSE(Running(h)) << "the routine did not end in " << limit << " frames";
        return n;
    }
    SceneObject* Object(std::string name = "target") { return scene.CreateObject(std::move(name)); }

    float frame;
    Engine engine;
    Scene& scene = engine.GetScene();
    Host* host = scene.CreateObject("host")->AddComponent<Host>();
};
} // namespace isle::motion_test
