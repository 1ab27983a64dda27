/*
 * Runs a real Engine over small scenes and checks what its physics queries return and which
 * objects hear taps. The overlap and ray tests compare names, order and distances with values
 * worked out by hand. The tap tests feed in presses, moves and releases and read the counters
 * after a further frame has handled them. The last test stops stepping after one frame, applies a
 * table of scene changes and compares the queries with a plain loop over the colliders.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/render/camera.h"

namespace isle {
namespace {
constexpr float kFrame = 1.0f / 60.0f;

struct Taps : ComponentOf<Taps> {
    int* count = nullptr;
    void OnTapped() override { ++*count; }
};

// The scene reference is initialised from the engine, so engine has to stay declared above it.
struct World {
    Engine engine;
    Scene& scene = engine.GetScene();
    // The collider keeps its default shape and size, which the expected numbers take to be a 1 m
    // cube: a box at z = 3 has its near face at 2.5.
    SceneObject* Box(const char* name, Vec3 at, bool trigger = false, bool taps = false) {
        SceneObject* o = scene.CreateObject(name);
        o->transform.SetPosition(at);
        auto* c = o->AddComponent<Collider>();
        c->isTrigger = trigger;
        c->acceptsTaps = taps;
        return o;
    }
    std::vector<std::string> Names(const std::vector<Collider*>& list) {
        std::vector<std::string> out;
        for (Collider* c : list)
            out.push_back(c->Object().name);
        return out;
    }
};

using Names = std::vector<std::string>;

TEST(PhysicsQueries, OverlapAndRaycast) {
    World w;
    w.Box("near", {0, 0, 3});
    w.Box("zone", {0, 0, 6}, /*trigger=*/true);
    w.Box("far", {0, 0, 9});
    // Its box spans z 1 to 2, in front of "near" on the ray below, so a switched-off collider that
    // still counted would be the first hit.
    SceneObject* off = w.Box("off", {0, 0, 1.5f});
    off->GetComponent<Collider>()->enabled = false;
    PhysicsSystem& p = w.engine.Physics();

    // The sphere spans z 3.4 to 4.6: it cuts 0.1 m into "near", which ends at 3.5, and stops short
    // of "zone", which starts at 5.5.
    EXPECT_EQ(w.Names(p.OverlapSphere({0, 0, 4}, 0.6f)), (Names{"near"}));
    EXPECT_EQ(w.Names(p.OverlapSphere({0, 0, 6}, 4)), (Names{"near", "zone", "far"}));
    EXPECT_EQ(w.Names(p.OverlapSphere({0, 0, 6}, 4, Triggers::Ignore)), (Names{"near", "far"}));
    EXPECT_EQ(w.Names(p.OverlapBox({0, 0, 6}, {0.1f, 0.1f, 2.6f})), (Names{"near", "zone", "far"}));
    // Turned a quarter round, the long box no longer reaches along z.
    EXPECT_EQ(w.Names(p.OverlapBox({0, 0, 6}, {0.1f, 0.1f, 2.6f},
                                   glm::angleAxis(glm::half_pi<float>(), Vec3{0, 1, 0}))),
              (Names{"zone"}));

    // The direction has length 2, yet the distance is expected in world units: 2.5, not 1.25.
    auto hit = p.Raycast({0, 0, 0}, {0, 0, 2});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->Object().name, "near");
    EXPECT_NEAR(hit->distance, 2.5f, 1e-4f);
    EXPECT_NEAR(hit->point.z, 2.5f, 1e-4f);
    EXPECT_FALSE(p.Raycast({0, 0, 0}, {0, 0, 1}, 2.0f));
    EXPECT_FALSE(p.Raycast({0, 0, 0}, {0, 1, 0}));
    hit = p.Raycast({0, 0, 6}, {0, 0, 1});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->Object().name, "zone"); // starting inside: distance 0
    EXPECT_EQ(hit->distance, 0);
    hit = p.Raycast({0, 0, 6}, {0, 0, 1}, 100, Triggers::Ignore);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->Object().name, "far");
}

TEST(PhysicsQueries, RoundShapesAreHitOnTheirSurface) {
    World w;
    SceneObject* o = w.scene.CreateObject("pill");
    o->transform.SetPosition({0, 0, 10});
    o->transform.SetLocalScale({2, 2, 2});
    auto* c = o->AddComponent<Collider>();
    c->shape = Collider::Shape::Capsule;
    c->radius = 0.5f; // 1 after scaling, 4 tall
    c->height = 2;
    // Half the scaled height less the radius leaves a straight part from y = -1 to 1, so a ray at
    // 0.5 meets the side at z = 10 - 1 = 9.
    auto hit = w.engine.Physics().Raycast({0, 0.5f, 0}, {0, 0, 1});
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 9, 1e-3f); // the cylinder part
    hit = w.engine.Physics().Raycast({0, 5, 10}, {0, -1, 0});
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 3, 1e-3f); // the top cap
    // Written with no frame in between, so the query has to read the shape afresh. A sphere does
    // not use the height: its top is at y = 1, 4 below the start.
    c->shape = Collider::Shape::Sphere;
    hit = w.engine.Physics().Raycast({0, 5, 10}, {0, -1, 0});
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 4, 1e-3f);
}

// A camera 20 m up looking straight down; the screen is 720 x 1280.
struct TapWorld : World {
    int nearTaps = 0, farTaps = 0;
    TapWorld() {
        SceneObject* cam = scene.CreateObject("camera");
        cam->tag = "MainCamera";
        cam->transform.SetPosition({0, 20, 0});
        cam->transform.SetEulerAngles({90, 0, 0});
        cam->AddComponent<Camera>();
        Box("roof", {0, 10, 0}); // does not take taps, does not hide what is below
        Box("near", {0, 5, 0}, false, true)->AddComponent<Taps>()->count = &nearTaps;
        Box("far", {0, 0, 0}, true, true)->AddComponent<Taps>()->count = &farTaps;
        engine.Frame(kFrame);
    }
    void Press(Vec2 p) { engine.Pointer().Press(p); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            engine.Frame(kFrame);
    }
};

TEST(WorldTapsTest, ATapReachesTheNearestColliderThatTakesTaps) {
    TapWorld w;
    const Vec2 middle{360, 640};
    w.Press(middle);
    // Pressed and released before any frame runs: the next frame must still see a whole tap.
    w.engine.Pointer().Release();
    w.Frames(1);
    EXPECT_EQ(w.nearTaps, 1);
    EXPECT_EQ(w.farTaps, 0);

    // The near box switched off: the tap falls through to the far one.
    w.scene.FindObject("near")->GetComponent<Collider>()->enabled = false;
    w.Press(middle);
    // Held for five frames, about 0.08 s, which is still short enough for a tap.
    w.Frames(5);
    w.engine.Pointer().Release();
    w.Frames(1);
    EXPECT_EQ(w.farTaps, 1);

    w.Press({50, 50}); // nothing under the corner
    w.engine.Pointer().Release();
    w.Frames(1);
    EXPECT_EQ(w.nearTaps + w.farTaps, 2);
}

TEST(WorldTapsTest, HoldsDragsAndUiTapsAreNotWorldTaps) {
    TapWorld w;
    const Vec2 middle{360, 640};
    w.Press(middle); // held too long
    w.Frames(40);
    w.engine.Pointer().Release();
    w.Frames(1);
    w.Press(middle); // dragged away and back
    w.Frames(2);
    // 100 pixels off. Coming back to the starting point before the release does not make it a tap
    // again.
    w.engine.Pointer().Move({460, 640});
    w.Frames(2);
    w.engine.Pointer().Move(middle);
    w.Frames(1);
    w.engine.Pointer().Release();
    w.Frames(1);
    EXPECT_EQ(w.nearTaps, 0);

    w.Press(middle + Vec2(10, 0)); // a small wobble is still a tap
    w.Frames(1);
    w.engine.Pointer().Move(middle);
    w.engine.Pointer().Release();
    w.Frames(1);
    EXPECT_EQ(w.nearTaps, 1);

    std::vector<Vec2> asked;
    // Returning true claims the tap for the UI, so the world count stays at 1, while the hook is
    // asked once, with the tap's screen position.
    w.engine.Taps().uiTakesTap = [&](Vec2 p) {
        asked.push_back(p);
        return true;
    };
    w.Press(middle);
    w.engine.Pointer().Release();
    w.Frames(1);
    EXPECT_EQ(w.nearTaps, 1);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], middle);
}
} // namespace
} // namespace isle

namespace isle {
namespace {
// Queries look through a grid kept between physics steps: whatever changes between two
// queries with no step between must show in the second exactly as a look at every
// collider would find it, in creation order.
TEST(PhysicsQueries, QueriesBetweenStepsSeeEveryChangeAsAFullLookWould) {
    Engine engine;
    Scene& scene = engine.GetScene();
    std::vector<SceneObject*> objects;
    const auto add = [&](Vec3 at, Transform* parent = nullptr) {
        SceneObject* o = scene.CreateObject("c", parent);
        o->transform.SetPosition(at);
        auto* c = o->AddComponent<Collider>();
        // The size is read before the push, so it is the new object's index: 3 is a solid sphere,
        // 4 a trigger box, 12 a trigger sphere.
        c->shape = objects.size() % 3 == 0 ? Collider::Shape::Sphere : Collider::Shape::Box;
        c->isTrigger = objects.size() % 4 == 0;
        objects.push_back(o);
        return o;
    };
    // The index is x * 20 + z, so object 21 starts at (3, 0, 3). The two carried ones added below
    // get 400 and 401.
    for (int x = 0; x < 20; ++x)
        for (int z = 0; z < 20; ++z)
            add({x * 3.0f, 0, z * 3.0f});
    SceneObject* carrier = scene.CreateObject("carrier");
    add({30, 0, 30}, &carrier->transform);
    add({31, 1, 30}, &carrier->transform);
    // The only frame in this test; the checks and changes after it run with no physics step
    // between them.
    engine.Frame(0.02f);

    PhysicsSystem& physics = engine.Physics();
    const auto all = [&] {
        std::vector<Collider*> list;
        for (Collider* c : scene.All<Collider>())
            if (!c->Object().IsDestroyed() && c->TakesPart()) list.push_back(c);
        return list; // creation order
    };
    const auto check = [&](const char* change) {
        SCOPED_TRACE(change);
        for (int p = 0; p < 12; ++p) {
            const Vec3 at{p * 5.0f, 0.2f, 57.0f - p * 4.5f};
            for (Triggers triggers : {Triggers::Include, Triggers::Ignore}) {
                const WorldShape sphere = SphereShape(at, 2.5f);
                const WorldShape box = BoxShape(at, {3, 1, 1.5f}, QuatFromEuler({0, 30.0f * p, 0}));
                std::vector<Collider*> inSphere, inBox;
                for (Collider* c : all()) {
                    if (triggers == Triggers::Ignore && c->isTrigger) continue;
                    if (Overlap(c->ShapeInWorld(), sphere)) inSphere.push_back(c);
                    if (Overlap(c->ShapeInWorld(), box)) inBox.push_back(c);
                }
                EXPECT_EQ(physics.OverlapSphere(at, 2.5f, triggers), inSphere) << p;
                EXPECT_EQ(physics.OverlapBox(at, {3, 1, 1.5f}, QuatFromEuler({0, 30.0f * p, 0}), triggers),
                          inBox)
                    << p;
                // Up to p = 4 the z part is negative (-0.1 at 4) and the ray points away from the
                // grid's rows, so misses are compared too; from 5 (0.25) it slants into the field.
                const Vec3 from{-5.0f + p, 0.3f, -4.0f}, dir{1.0f, 0.0f, 0.35f * p - 1.5f};
                // The distances are compared with no tolerance, so the direction has to be scaled
                // by the same division.
                const Vec3 unit = dir / glm::length(dir); // as the query does
                Collider* nearest = nullptr;
                float best = 0;
                for (Collider* c : all()) {
                    if (triggers == Triggers::Ignore && c->isTrigger) continue;
                    float t;
                    // Strictly less, so of two equal distances the collider created first wins,
                    // and the query must agree.
                    if (RayHit(c->ShapeInWorld(), from, unit, INFINITY, t) && (!nearest || t < best)) {
                        nearest = c;
                        best = t;
                    }
                }
                const auto hit = physics.Raycast(from, dir, INFINITY, triggers);
                EXPECT_EQ(hit ? hit->collider : nullptr, nearest) << p;
                if (hit && nearest) {
                    EXPECT_EQ(hit->distance, best) << p;
                }
            }
        }
    };
    // The changes add up: each starts from the scene the one before it left.
    const struct {
        const char* change;
        std::function<void()> apply;
    } changes[] = {
        {"nothing", [] {}},
        {"one moves across the field",
         [&] {
             objects[21]->transform.SetPosition({12, 0, 6});
         }},
        {"the same one moves again",
         [&] {
             objects[21]->transform.SetPosition({40, 0, 15});
         }},
        {"a parent carries two away",
         [&] {
             // Only the carrier is written; its children, 400 and 401, move with it from x 30 and
             // 31 to 10 and 11.
             carrier->transform.SetPosition({-20, 0, 20});
         }},
        {"the parent turns",
         [&] {
             carrier->transform.SetEulerAngles({0, 90, 0});
         }},
        {"one is switched off", [&] { objects[44]->GetComponent<Collider>()->enabled = false; }},
        {"one's object goes inactive", [&] { objects[45]->SetActive(false); }},
        {"it comes back", [&] { objects[45]->SetActive(true); }},
        {"a new one",
         [&] {
             add({7, 0, 7});
         }},
        {"a copy of another",
         [&] {
             scene.Instantiate(*objects[3], Vec3{20, 0, 40});
         }},
        {"one is destroyed", [&] { scene.Destroy(objects[60]); }},
        {"many move at once",
         [&] {
             for (int i = 100; i < 300; ++i)
                 objects[i]->transform.SetPosition(objects[i]->transform.Position() + Vec3{1.4f, 0, -0.7f});
         }},
        {"one under the moved parent moves on its own",
         [&] {
             objects[401]->transform.SetLocalPosition({2, 0, 0});
         }},
    };
    for (const auto& c : changes) {
        check(c.change); // builds or refreshes what the queries keep
        c.apply();
        // Queries through what the check above left behind; without that first check a stale entry
        // could go unnoticed.
        check(c.change);
    }
}
} // namespace
} // namespace isle
