/*
 * Drives coroutines through the engine's frame loop and reads their progress from a log. Host
 * supplies the coroutine bodies, and Fixture owns an engine with one Host and advances it by
 * sixtieths of a second. StartRoutine runs a body up to its first wait, and later frames resume it
 * until it ends, is stopped, or loses its active object. The log therefore shows which steps ran,
 * while RunningCount and IsRunning show whether the routine is still held.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/engine.h"

namespace isle {
namespace {
constexpr float kFrame = 1.0f / 60.0f;

class Host : public ComponentOf<Host> {
public:
    std::vector<int> log;
    // Logs before suspending, so Counting(3) logs 0 at the start, 1 and 2 in the next two frames,
    // and leaves the loop in the third.
    Routine Counting(int steps) {
        for (int i = 0; i < steps; ++i) {
            log.push_back(i);
            co_await NextFrame();
        }
    }
    Routine Waiting(float seconds) {
        log.push_back(0);
        co_await WaitSeconds(seconds);
        log.push_back(1);
    }
    Routine DeactivatesItself() {
        log.push_back(0);
        co_await NextFrame();
        Object().SetActive(false);
        log.push_back(1); // the step itself completes
        co_await NextFrame();
        log.push_back(2);
    }
};

struct Fixture {
    // The engine must come before host, whose initialiser creates an object in its scene.
    Engine engine;
    Host* host = engine.GetScene().CreateObject("host")->AddComponent<Host>();
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            engine.Frame(kFrame);
    }
};

TEST(Routine, FirstStepRunsInsideStartThenOneStepPerFrame) {
    Fixture f;
    RoutineHandle h = f.host->StartRoutine(f.host->Counting(3));
    EXPECT_EQ(f.host->log, std::vector<int>{0});
    EXPECT_TRUE(f.engine.Routines().IsRunning(h));
    f.Frames(1);
    EXPECT_EQ(f.host->log, (std::vector<int>{0, 1}));
    f.Frames(5);
    EXPECT_EQ(f.host->log, (std::vector<int>{0, 1, 2}));
    EXPECT_FALSE(f.engine.Routines().IsRunning(h));
    EXPECT_EQ(f.engine.Routines().RunningCount(), 0u);
}

TEST(Routine, WaitsGameSeconds) {
    struct Case {
        float wait;
        float timeScale;
        int framesBefore; // frames that must pass without the resume
    };
    // One second takes 60 frames, as does half a second at half speed, where a frame adds 1/120 of
    // a game second. A zero wait still gives up the current step and resumes in the next frame.
    for (Case c : {Case{0, 1, 0}, Case{1, 1, 59}, Case{0.5f, 0.5f, 59}}) {
        Fixture f;
        f.engine.SetTimeScale(c.timeScale);
        f.host->StartRoutine(f.host->Waiting(c.wait));
        f.Frames(c.framesBefore);
        EXPECT_EQ(f.host->log.size(), 1u) << c.wait;
        f.Frames(1);
        EXPECT_EQ(f.host->log.size(), 2u) << c.wait;
    }
}

TEST(Routine, StopByHandleEndsItAndEmptyHandlesAreHarmless) {
    Fixture f;
    RoutineHandle h = f.host->StartRoutine(f.host->Counting(10));
    // Stopping empties h, while this copy goes on naming the ended routine.
    RoutineHandle copy = h;
    f.Frames(2);
    f.host->StopRoutine(h);
    EXPECT_FALSE(h);
    f.Frames(3);
    EXPECT_EQ(f.host->log.size(), 3u);
    f.host->StopRoutine(copy); // already stopped
    RoutineHandle none;
    f.host->StopRoutine(none);
    // A handle whose slot was reused by a newer routine does not stop the newer one.
    RoutineHandle fresh = f.host->StartRoutine(f.host->Counting(10));
    f.engine.Routines().Stop(copy);
    EXPECT_TRUE(f.engine.Routines().IsRunning(fresh));
}

TEST(Routine, EndsWhenItsObjectIsDeactivatedOrDestroyed) {
    Fixture f;
    f.host->StartRoutine(f.host->Counting(10));
    f.host->Object().SetActive(false);
    f.Frames(3);
    // Activating the object again does not revive the routine: the log keeps its single entry.
    f.host->Object().SetActive(true);
    f.Frames(3);
    EXPECT_EQ(f.host->log, std::vector<int>{0});

    Fixture g;
    g.host->StartRoutine(g.host->DeactivatesItself());
    g.Frames(3);
    EXPECT_EQ(g.host->log, (std::vector<int>{0, 1}));

    Fixture d;
    d.host->StartRoutine(d.host->Counting(10));
    d.engine.GetScene().Destroy(&d.host->Object());
    d.Frames(2);
    // Asks the engine, since host has been freed by now.
    EXPECT_EQ(d.engine.Routines().RunningCount(), 0u);
}

TEST(Routine, InactiveObjectCannotStartOne) {
    Fixture f;
    f.host->Object().SetActive(false);
    RoutineHandle h = f.host->StartRoutine(f.host->Counting(3));
    EXPECT_FALSE(h);
    // Calling Counting only creates the coroutine; the empty log shows that its body never began.
    EXPECT_TRUE(f.host->log.empty());
}
} // namespace
} // namespace isle
