/*
 * Steps a real Engine one physics step per frame and checks which trigger callbacks objects get,
 * in which order and how often. Zones and walkers carry a journal component that appends lines to
 * one shared list, so callbacks on different objects can be compared as a single sequence. A test
 * changes the scene, runs steps and takes the list, which empties it, so a check covers what
 * happened since the last take. The cases go from plain walking in and out to switching,
 * reparenting, and destroying objects while callbacks are running.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/engine.h"

namespace isle {
namespace {
constexpr float kStep = 0.02f; // one frame, one physics step

// Writes "<object> entered <other>" / "<object> left <other>" into a shared journal.
class Journal : public ComponentOf<Journal> {
public:
    std::vector<std::string>* lines = nullptr;
    std::function<void(Collider&)> onEntered;
    void OnTriggerEntered(Collider& other) override {
        lines->push_back(Object().name + " entered " + other.Object().name);
        // Runs after the line is written, so whatever the hook causes is logged behind the entry
        // that set it off.
        if (onEntered) onEntered(other);
    }
    void OnTriggerLeft(Collider& other) override {
        lines->push_back(Object().name + " left " + other.Object().name);
    }
};

struct World {
    Engine engine;
    Scene& scene = engine.GetScene();
    std::vector<std::string> lines;

    SceneObject* Zone(const char* name, Vec3 at, Vec3 size = {2, 2, 2}) {
        SceneObject* o = scene.CreateObject(name);
        o->transform.SetPosition(at);
        auto* c = o->AddComponent<Collider>();
        c->size = size;
        c->isTrigger = true;
        o->AddComponent<Journal>()->lines = &lines;
        return o;
    }
    // A ball that rolls along x without gravity.
    SceneObject* Walker(const char* name, Vec3 at, float speed, bool withBody = true) {
        SceneObject* o = scene.CreateObject(name);
        o->transform.SetPosition(at);
        auto* c = o->AddComponent<Collider>();
        c->shape = Collider::Shape::Sphere;
        c->radius = 0.25f;
        if (withBody) {
            auto* b = o->AddComponent<RigidBody>();
            b->useGravity = false;
            b->velocity = {speed, 0, 0};
        }
        o->AddComponent<Journal>()->lines = &lines;
        return o;
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i)
            engine.Frame(kStep);
    }
    std::vector<std::string> Take() { return std::exchange(lines, {}); }
};

using Lines = std::vector<std::string>;

TEST(Triggers, WalkingInAndOutReportsEachOnceOnBothSides) {
    World w;
    w.Zone("zone", {0, 0, 0});
    SceneObject* ball = w.Walker("ball", {-2, 0, 0}, 5); // 0.1 m a step
    int enteredAt = -1, leftAt = -1;
    Lines all;
    for (int i = 1; i <= 60; ++i) {
        w.Steps(1);
        for (const std::string& l : w.Take()) {
            all.push_back(l);
            if (l == "ball entered zone") enteredAt = i;
            if (l == "ball left zone") leftAt = i;
        }
    }
    // Four lines in 60 steps: staying inside reports nothing. The zone, created first, hears
    // before the ball.
    EXPECT_EQ(all, (Lines{"zone entered ball", "ball entered zone", "zone left ball", "ball left zone"}));
    // The ball's edge reaches the zone's face (x = -1) after 0.75 m: step 8; it clears x = 1 after 3.25 m.
    EXPECT_EQ(enteredAt, 8);
    // After 32 steps the ball's centre is at 1.2 and its rear edge at 0.95, still inside; after 33
    // the edge is at 1.05.
    EXPECT_EQ(leftAt, 33);
    EXPECT_GT(ball->transform.Position().x, 3);
}

TEST(Triggers, SwitchingWhileInsideReportsLeftThenEnteredAgain) {
    struct Case {
        const char* name;
        std::function<void(SceneObject&zone)> off, on;
        Lines whenOff; // the zone switched off has seen nobody leave
    };
    const std::vector<Case> cases = {
        {"collider enabled flag",
         [](SceneObject& z) { z.GetComponent<Collider>()->enabled = false; },
         [](SceneObject& z) { z.GetComponent<Collider>()->enabled = true; },
         {"ball left zone"}},
        {"SetEnabled",
         [](SceneObject& z) { z.GetComponent<Collider>()->SetEnabled(false); },
         [](SceneObject& z) { z.GetComponent<Collider>()->SetEnabled(true); },
         {"ball left zone"}},
        {"object active flag",
         [](SceneObject& z) { z.SetActive(false); },
         [](SceneObject& z) { z.SetActive(true); },
         {"ball left zone"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World w;
        SceneObject* zone = w.Zone("zone", {0, 0, 0});
        w.Walker("ball", {0, 0, 0}, 0);
        w.Steps(1);
        EXPECT_EQ(w.Take(), (Lines{"zone entered ball", "ball entered zone"}));
        c.off(*zone);
        // Three steps rather than one show that the change is reported once and not again while
        // the state lasts.
        w.Steps(3);
        EXPECT_EQ(w.Take(), c.whenOff);
        c.on(*zone);
        w.Steps(3);
        EXPECT_EQ(w.Take(), (Lines{"zone entered ball", "ball entered zone"}));
    }
}

TEST(Triggers, SwitchingOffAndOnWithinOneFrameAnnouncesTheZoneAgain) {
    World w;
    SceneObject* zone = w.Zone("zone", {0, 0, 0});
    w.Walker("ball", {0, 0, 0}, 0);
    w.Steps(1);
    w.Take();
    auto* c = zone->GetComponent<Collider>();
    // The collider ends the frame as it began, yet the gap counts: the ball hears that it left,
    // then both sides are told anew. The zone itself, having been switched off, hears no "left".
    c->SetEnabled(false);
    c->SetEnabled(true);
    w.Steps(1);
    EXPECT_EQ(w.Take(), (Lines{"ball left zone", "zone entered ball", "ball entered zone"}));
    w.Steps(2);
    EXPECT_TRUE(w.Take().empty());
}

TEST(Triggers, TwoZonesEnteredInOneStepComeInCreationOrder) {
    World w;
    w.Zone("second", {0.5f, 0, 0}); // created first
    w.Zone("first", {-0.5f, 0, 0});
    // At x = 0 the ball lies in both zones (-0.5 to 1.5 and -1.5 to 0.5). Both sides of one pair
    // are told before the next pair starts.
    w.Walker("ball", {0, 0, 0}, 0);
    w.Steps(1);
    EXPECT_EQ(w.Take(), (Lines{"second entered ball", "ball entered second", "first entered ball",
                               "ball entered first"}));
}

TEST(Triggers, NothingIsReportedWithoutABody) {
    World w;
    w.Zone("zone", {0, 0, 0});
    w.Zone("overlapping zone", {0.5f, 0, 0});
    w.Walker("solid ball", {0, 0, 0}, 0, /*withBody=*/false);
    w.Steps(5);
    EXPECT_TRUE(w.Take().empty());
}

TEST(Triggers, ABodysOwnCollidersDoNotTriggerEachOtherAndItsObjectHearsItsChildren) {
    World w;
    SceneObject* player = w.Walker("player", {0, 0, 0}, 0);
    // It has no body of its own, so its collider belongs to the player's body; it carries no
    // journal, so it writes no lines itself.
    SceneObject* sensor = w.scene.CreateObject("sensor", &player->transform);
    auto* c = sensor->AddComponent<Collider>();
    c->isTrigger = true;
    c->size = {3, 3, 3};
    w.Zone("zone", {5, 0, 0});
    w.Steps(2);
    EXPECT_TRUE(w.Take().empty()); // the sensor covers the player's own ball
    // The sensor now reaches x = 5, into the zone that starts at 4, while the ball ends at 3.75.
    player->transform.SetPosition({3.5f, 0, 0});
    w.Steps(1);
    // The zone meets the sensor only; the player hears of it as the body's owner.
    EXPECT_EQ(w.Take(), (Lines{"player entered zone", "zone entered sensor"}));
    // Its sensor switched off, the body still hears that it no longer touches the zone.
    c->enabled = false;
    w.Steps(1);
    EXPECT_EQ(w.Take(), (Lines{"player left zone", "zone left sensor"}));
}

// Physics keeps what it knows of colliders standing still from step to step: every change
// between two steps, however it is made, must count at the next.
TEST(Triggers, EveryChangeBetweenStepsCountsAtTheNext) {
    World w;
    SceneObject* carrier = w.scene.CreateObject("carrier");
    SceneObject* zone = w.Zone("zone", {0, 0, 0});
    zone->transform.SetParent(&carrier->transform);
    // The ball rests at x = 5 throughout, covering 4.75 to 5.25; most entries below move or
    // reshape the zone around it.
    SceneObject* ball = w.Walker("ball", {5, 0, 0}, 0);
    auto* collider = zone->GetComponent<Collider>();
    auto* body = ball->GetComponent<RigidBody>();
    w.Steps(2);
    ASSERT_TRUE(w.Take().empty());
    const Lines both{"zone entered ball", "ball entered zone"};
    const Lines bothLeft{"zone left ball", "ball left zone"};
    // Each entry builds on the state the previous ones left, so the order of the table matters.
    const struct {
        const char* change;
        std::function<void()> apply;
        Lines heard;
    } steps[] = {
        {"the parent carries the zone over the ball",
         [&] {
             carrier->transform.SetPosition({5, 0, 0});
         },
         both},
        {"nothing changes", [] {}, {}},
        {"its centre is written aside",
         [&] {
             collider->center = {3, 0, 0};
         },
         bothLeft},
        {"and back",
         [&] {
             collider->center = {0, 0, 0};
         },
         both},
        {"its size is written small and far",
         [&] {
             collider->size = {0.1f, 0.1f, 0.1f};
             collider->center = {0, 2, 0};
         },
         bothLeft},
        {"and back",
         [&] {
             collider->size = {2, 2, 2};
             collider->center = {0, 0, 0};
         },
         both},
        {"its centre is lifted within its box, and the radius no box uses is shrunk",
         [&] {
             // The box now spans y 0 to 2 and still holds the ball's upper half, so nothing is
             // heard. The radius starts to count in the next entry, when the shape becomes a ball
             // of 0.05 at y = 1.
             collider->center = {0, 1, 0};
             collider->radius = 0.05f;
         },
         {}},
        {"it turns into a small ball up there", [&] { collider->shape = Collider::Shape::Sphere; }, bothLeft},
        {"a long thin capsule lying across",
         [&] {
             collider->shape = Collider::Shape::Capsule;
             // Axis 0 lays it along x at y = 1, above the ball. Stood upright by axis 1, its 4 m
             // reach from y = -1 to 3 and pass through the ball.
             collider->axis = 0;
             // Two entries on, the height drops to 0.1 and leaves a ball of 0.05, clear of the
             // other; then a radius of 1.2 around y = 1 reaches the ball's top at 0.25.
             collider->height = 4;
         },
         {}},
        {"stood upright", [&] { collider->axis = 1; }, both},
        {"shortened to a ball again", [&] { collider->height = 0.1f; }, bothLeft},
        {"fattened", [&] { collider->radius = 1.2f; }, both},
        {"back into its box",
         [&] {
             collider->shape = Collider::Shape::Box;
             collider->center = {0, 0, 0};
         },
         {}},
        {"switched off by its flag", [&] { collider->enabled = false; }, {"ball left zone"}},
        {"switched on", [&] { collider->enabled = true; }, both},
        {"its object goes inactive", [&] { zone->SetActive(false); }, {"ball left zone"}},
        {"and active", [&] { zone->SetActive(true); }, both},
        {"the ball's body is switched off", [&] { body->enabled = false; }, bothLeft},
        {"and on", [&] { body->enabled = true; }, both},
        {"the ball's body stops moving on its own", [&] { body->isKinematic = true; }, {}},
        {"the zone turns away from the ball about the carrier",
         [&] {
             // The zone sits three metres from the pivot at x = 5, and the turn swings it to one
             // side, leaving 3 - 1 - 0.25 = 1.75 m to the ball.
             zone->transform.SetLocalPosition({0, 0, 3});
             carrier->transform.SetRotation(QuatFromEuler({0, 90, 0}));
         },
         bothLeft},
        {"and the carrier turns it back over",
         [&] {
             // Half a turn on, the zone is as far away on the other side, so there is still no
             // contact to report.
             carrier->transform.SetRotation(QuatFromEuler({0, -90, 0}));
         },
         {}},
        {"the zone comes home",
         [&] {
             // Back on the pivot, over the ball. The ball's body is kinematic by now and contacts
             // are still reported.
             zone->transform.SetLocalPosition({0, 0, 0});
         },
         both},
        {"the zone leaves its carrier behind",
         [&] {
             // Detaching has to keep the world place: the zone stays on the ball at x = 5, and
             // moving the old parent no longer carries it.
             zone->transform.SetParent(nullptr);
             carrier->transform.SetPosition({50, 0, 0});
         },
         {}},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.change);
        step.apply();
        w.Steps(1);
        EXPECT_EQ(w.Take(), step.heard);
    }
}

TEST(Triggers, DestroyedObjectIsLeftInTheSameFrame) {
    World w;
    w.Zone("zone", {0, 0, 0});
    SceneObject* ball = w.Walker("ball", {0, 0, 0}, 0);
    w.Steps(1);
    w.Take();
    // Destroyed in a per-frame callback, after this frame's physics step.
    struct Killer : ComponentOf<Killer> {
        SceneObject* victim = nullptr;
        void OnFrame() override {
            // The exchange clears victim first, so later frames do not destroy it a second time.
            if (victim) GetEngine().GetScene().Destroy(std::exchange(victim, nullptr));
        }
    };
    w.scene.CreateObject("killer")->AddComponent<Killer>()->victim = ball;
    w.Steps(1);
    // Only the zone is told; the destroyed ball gets no "left" of its own.
    EXPECT_EQ(w.Take(), (Lines{"zone left ball"}));
    w.Steps(2);
    EXPECT_TRUE(w.Take().empty());
    EXPECT_EQ(w.engine.Physics().TouchingPairs(), 0u);
}

TEST(Triggers, CallbacksMaySwitchDestroyAndSpawnDuringDispatch) {
    World w;
    SceneObject* a = w.Zone("a", {0, 0, 0});
    SceneObject* b = w.Zone("b", {0, 0, 0});
    SceneObject* ball = w.Walker("ball", {0, 0, 0}, 0);
    // Entering a switches b off before b's own "entered" goes out, spawns a new zone and
    // destroys the ball.
    a->GetComponent<Journal>()->onEntered = [&](Collider&) {
        // These changes happen inside a's own callback, while other entries of this step are still
        // to be sent.
        b->GetComponent<Collider>()->enabled = false;
        w.Zone("spawned", {0, 0, 0});
        w.scene.Destroy(ball);
    };
    w.Steps(1);
    const Lines first = w.Take();
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first.front(), "a entered ball");
    // Lines written by b start with "b ", so this finds a callback on a collider switched off
    // earlier in the same dispatch.
    for (const std::string& l : first)
        EXPECT_EQ(l.find("b "), std::string::npos) << l;
    w.Steps(3);
    // Only "left" for what was entered; the spawned zone never met a living ball.
    for (const std::string& l : w.Take())
        EXPECT_TRUE(l == "a left ball") << l;
    EXPECT_EQ(w.engine.Physics().TouchingPairs(), 0u);
}
} // namespace
} // namespace isle
