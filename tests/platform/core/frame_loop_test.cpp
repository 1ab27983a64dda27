/*
 * Drives the engine with hand-picked frame lengths and compares what its components write down
 * with literal lists, so a change in callback order shows up as a differing line. The first tests
 * pin the order inside a frame, the number of physics steps and the treatment of inactive objects
 * and disabled components. The last ones cover replacing a scene at once, in the background and
 * from inside a callback. Recording components hold a plain pointer to a journal owned by the test
 * body, which must be set before their first callback.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/engine.h"

namespace isle {
namespace {
constexpr float kFrame = 1.0f / 60.0f;

// Writes every callback it gets into a shared journal.
class Recorder : public ComponentOf<Recorder> {
public:
    std::vector<std::string>* journal = nullptr;
    std::string id;
    void OnCreated() override { journal->push_back(id + ".created"); }
    // StartRoutine runs the routine at once up to its co_await, while the invocation with delay 0
    // still waits for its own place later in the frame.
    void OnFirstFrame() override {
        journal->push_back(id + ".first");
        INVOKE(Invoked, 0);
        StartRoutine(Steps());
    }
    void OnPhysicsStep() override { journal->push_back(id + ".physics"); }
    void OnFrame() override { journal->push_back(id + ".frame"); }
    void Invoked() { journal->push_back(id + ".invoked"); }
    Routine Steps() {
        journal->push_back(id + ".routine0");
        co_await NextFrame();
        journal->push_back(id + ".routine1");
    }
};

class PhysicsProbe : public EngineSystem {
public:
    std::vector<std::string>* journal = nullptr;
    // Systems step after the components' own physics callbacks, so "bodies" is expected after
    // "b.physics".
    void PhysicsStep(Engine&, float) override { journal->push_back("bodies"); }
    void Late(Engine&) override { journal->push_back("late"); }
};

TEST(FrameLoop, CallbacksRunInTheDocumentedOrder) {
    Engine engine;
    std::vector<std::string> journal;
    PhysicsProbe probe;
    probe.journal = &journal;
    engine.AddSystem(&probe);
    // The builder may fill in journal and id after AddComponent only because OnCreated is held
    // back until the builder returns; an earlier call would write through a null journal.
    engine.RegisterScene("T", [&](Scene& s) {
        for (const char* id : {"a", "b"}) {
            auto* r = s.CreateObject(id)->AddComponent<Recorder>();
            r->journal = &journal;
            r->id = id;
        }
        journal.push_back("built");
    });
    engine.LoadScene("T");
    // Created callbacks wait until the whole scene is built, then run in creation order.
    EXPECT_EQ(journal, (std::vector<std::string>{"built", "a.created", "b.created"}));
    journal.clear();

    engine.Frame(0.02f); // exactly one physics step
    EXPECT_EQ(journal, (std::vector<std::string>{"a.first", "a.routine0", "b.first", "b.routine0",
                                                 "a.physics", "b.physics", "bodies", "a.frame", "b.frame",
                                                 "a.invoked", "b.invoked", "late"}));
    journal.clear();
    engine.Frame(0.01f); // no physics step; the routines waiting one frame go on
    // Routines go on after the frame callbacks and before the systems' late call. The first-frame
    // and invoked lines do not come back, as both happen once.
    EXPECT_EQ(journal, (std::vector<std::string>{"a.frame", "b.frame", "a.routine1", "b.routine1", "late"}));
}

TEST(FrameLoop, PhysicsStepsFollowTheFixedStepAndTimeScale) {
    Engine engine;
    int steps = 0;
    struct Counter : ComponentOf<Counter> {
        int* n = nullptr;
        void OnPhysicsStep() override { ++*n; }
    };
    auto* c = engine.GetScene().CreateObject("c")->AddComponent<Counter>();
    c->n = &steps;
    for (int i = 0; i < 60; ++i)
        engine.Frame(kFrame);
    EXPECT_EQ(steps, 50); // 1 s at 0.02 s
    engine.SetTimeScale(0.5f);
    for (int i = 0; i < 60; ++i)
        engine.Frame(kFrame);
    // Half speed turns 1 s of frames into 0.5 s of game time, which is 25 more steps at 0.02 s and
    // brings the clock to 1.5.
    EXPECT_EQ(steps, 75);
    EXPECT_NEAR(engine.Clock(), 1.5, 1e-6);
    engine.SetFixedStep(0.01f);
    for (int i = 0; i < 60; ++i)
        engine.Frame(kFrame);
    // The time scale is still 0.5, so these frames add 0.5 s at the new 0.01 s step: 75 + 50.
    EXPECT_EQ(steps, 125);
}

TEST(FrameLoop, InactiveObjectsWaitForCreationAndFirstFrame) {
    Engine engine;
    std::vector<std::string> journal;
    Scene& scene = engine.GetScene();
    SceneObject* parent = scene.CreateObject("parent");
    // Switched off before the child gets its component, so that OnCreated cannot run until journal
    // and id are set.
    parent->SetActive(false);
    SceneObject* child = scene.CreateObject("child", &parent->transform);
    auto* r = child->AddComponent<Recorder>();
    r->journal = &journal;
    r->id = "c";
    engine.Frame(kFrame);
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(child->ActiveSelf());
    EXPECT_FALSE(child->ActiveInHierarchy());
    parent->SetActive(true);
    // OnCreated runs inside SetActive itself, with no frame in between, and the parent's
    // activation reaches the child.
    EXPECT_EQ(journal, std::vector<std::string>{"c.created"});
    engine.Frame(kFrame);
    ASSERT_GE(journal.size(), 3u);
    EXPECT_EQ(journal[1], "c.first");
}

TEST(FrameLoop, DisabledComponentGetsNoFrameCallbacks) {
    Engine engine;
    std::vector<std::string> journal;
    SceneObject* x = engine.GetScene().CreateObject("x");
    // Keeps OnCreated from running before the journal is set; the object is activated again once
    // the component is filled in and disabled.
    x->SetActive(false);
    auto* r = x->AddComponent<Recorder>();
    r->journal = &journal;
    r->id = "x";
    r->enabled = false;
    x->SetActive(true);
    journal.clear();
    engine.Frame(kFrame);
    EXPECT_TRUE(journal.empty());
    r->enabled = true;
    engine.Frame(kFrame);
    // The first-frame callback is postponed, not lost: the frame spent disabled does not use it
    // up.
    EXPECT_EQ(journal.front(), "x.first");
}

// Objects woken by a callback join the running pass in creation order: one created after
// the waker gets its callback in the same pass, one created before it waits for the next.
TEST(FrameLoop, ObjectsWokenDuringAPassKeepCreationOrder) {
    struct Journal : ComponentOf<Journal> {
        std::vector<std::string>* journal = nullptr;
        std::string id;
        std::string wakeIn; // the callback in which it activates `wakes`
        std::vector<SceneObject*> wakes;
        // Every callback ends up here, so the wake happens in the middle of whichever pass is
        // named by wakeIn. The entry is written before the wake, which puts the waker's line ahead
        // of any "created" lines it causes.
        void Note(const char* what) {
            journal->push_back(id + "." + what);
            if (wakeIn != what) return;
            // Cleared first so that the wake happens once; physics and frame callbacks come again
            // in the next frame.
            wakeIn.clear();
            for (SceneObject* o : wakes)
                o->SetActive(true);
        }
        void OnCreated() override { Note("created"); }
        void OnFirstFrame() override { Note("first"); }
        void OnPhysicsStep() override { Note("physics"); }
        void OnFrame() override { Note("frame"); }
    };
    using Lines = std::vector<std::string>;
    // The second list is the journal of the frame in which c wakes b and d, the third that of the
    // frame after it. In the "first" case b is created at once but, standing before c, misses the
    // first-frame pass; without its first frame it gets no physics or frame callback either, until
    // the next frame starts it. In the "physics" case b misses only the physics pass and is back
    // for the frame pass.
    const struct {
        const char* wakeIn;
        bool neverActive; // b and d start inactive; else they sleep after their first frame
        Lines second, third;
    } cases[] = {
        {"first",
         true,
         {"c.first", "b.created", "d.created", "d.first", "c.physics", "d.physics", "e.physics", "c.frame",
          "d.frame", "e.frame"},
         {"b.first", "b.physics", "c.physics", "d.physics", "e.physics", "b.frame", "c.frame", "d.frame",
          "e.frame"}},
        {"physics",
         false,
         {"c.physics", "d.physics", "e.physics", "b.frame", "c.frame", "d.frame", "e.frame"},
         {"b.physics", "c.physics", "d.physics", "e.physics", "b.frame", "c.frame", "d.frame", "e.frame"}},
        {"frame",
         false,
         {"c.physics", "e.physics", "c.frame", "d.frame", "e.frame"},
         {"b.physics", "c.physics", "d.physics", "e.physics", "b.frame", "c.frame", "d.frame", "e.frame"}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.wakeIn);
        Engine engine;
        std::vector<std::string> journal;
        std::vector<SceneObject*> objects;
        std::vector<Journal*> parts;
        // Creation order is b, c, d, e, so the waker c has one sleeper on each side, and e, awake
        // throughout, shows that the pass carries on past the woken objects.
        for (const char* id : {"b", "c", "d", "e"}) {
            SceneObject* o = engine.GetScene().CreateObject(id);
            o->SetActive(false);
            auto* j = o->AddComponent<Journal>();
            j->journal = &journal;
            j->id = id;
            o->SetActive(!k.neverActive || id[0] == 'c' || id[0] == 'e');
            objects.push_back(o);
            parts.push_back(j);
        }
        Journal* waker = parts[1];
        waker->wakes = {objects[0], objects[2]};
        if (k.neverActive) {
            // The warm-up frame uses up e's first-frame callback, so only c's is left for the
            // measured frame. A disabled component keeps its own for later.
            waker->enabled = false; // its first frame comes with the wake
            engine.Frame(0.02f);
            waker->enabled = true;
        } else {
            // Here all four get their first frame before b and d are put to sleep, so no "first"
            // or "created" line appears in the expected lists.
            engine.Frame(0.02f);
            objects[0]->SetActive(false);
            objects[2]->SetActive(false);
            engine.Frame(0.02f); // b and d sleep through a whole frame
        }
        waker->wakeIn = k.wakeIn;
        journal.clear();
        // One frame of 0.02 s holds exactly one physics step, so each pass runs once per list.
        engine.Frame(0.02f);
        EXPECT_EQ(journal, k.second);
        journal.clear();
        engine.Frame(0.02f);
        EXPECT_EQ(journal, k.third);
    }
}

TEST(SceneLoading, ReplacesTheSceneAndKeepsSurvivors) {
    Engine engine;
    engine.RegisterScene("A", [](Scene& s) {
        s.CreateObject("fromA");
        s.CreateObject("keeper")->survivesSceneLoad = true;
    });
    engine.RegisterScene("B", [](Scene& s) { s.CreateObject("fromB"); });
    engine.LoadScene("A");
    // Called between frames, the load takes effect before it returns: the checks below run without
    // a single Frame.
    engine.LoadScene("B");
    Scene& scene = engine.GetScene();
    EXPECT_EQ(scene.FindObject("fromA"), nullptr);
    EXPECT_NE(scene.FindObject("fromB"), nullptr);
    EXPECT_NE(scene.FindObject("keeper"), nullptr);
    EXPECT_EQ(scene.Name(), "B");
}

TEST(SceneLoading, BackgroundLoadWaitsForActivation) {
    Engine engine;
    engine.RegisterScene("A", [](Scene& s) { s.CreateObject("fromA"); });
    engine.RegisterScene("B", [](Scene& s) { s.CreateObject("fromB"); });
    engine.LoadScene("A");
    auto load = engine.LoadSceneAsync("B");
    for (int i = 0; i < 5; ++i)
        engine.Frame(kFrame);
    // Without permission to activate, the load stays unfinished however many frames pass, and the
    // old scene remains in place.
    EXPECT_FALSE(load->isDone);
    EXPECT_NE(engine.GetScene().FindObject("fromA"), nullptr);
    load->allowSceneActivation = true;
    engine.Frame(kFrame);
    EXPECT_TRUE(load->isDone);
    EXPECT_EQ(engine.GetScene().FindObject("fromA"), nullptr);
    EXPECT_NE(engine.GetScene().FindObject("fromB"), nullptr);
}

TEST(SceneLoading, LoadDuringAFrameHappensBeforeTheNext) {
    Engine engine;
    struct Loader : ComponentOf<Loader> {
        // Replacing the scene right here would destroy the component whose callback is running, so
        // the request has to wait.
        void OnFrame() override { GetEngine().LoadScene("B"); }
    };
    engine.RegisterScene("A", [](Scene& s) { s.CreateObject("a")->AddComponent<Loader>(); });
    engine.RegisterScene("B", [](Scene& s) { s.CreateObject("fromB"); });
    engine.LoadScene("A");
    engine.Frame(kFrame);
    // The old object is still there once the requesting frame has ended; the second Frame makes
    // the switch.
    EXPECT_NE(engine.GetScene().FindObject("a"), nullptr);
    engine.Frame(kFrame);
    EXPECT_EQ(engine.GetScene().FindObject("a"), nullptr);
    EXPECT_NE(engine.GetScene().FindObject("fromB"), nullptr);
}
} // namespace
} // namespace isle
