// One physics step of a busy island: 500 moving bodies, 300 trigger zones, 40 buildings,
// the ground and the island's edge walls. Goal: under 0.5 ms a step on one core.
#include <benchmark/benchmark.h>

#include <cmath>

#include "platform/core/engine.h"

namespace {
using namespace isle;

// The position is the box's centre and the size its full extent: the ground at y -0.5 with height
// 1 has its top at y 0. The object is returned so that a caller can add more to it, as the
// kinematic bodies below do.
SceneObject* AddBox(Scene& scene, Vec3 at, Vec3 size, bool trigger) {
    SceneObject* o = scene.CreateObject("box");
    o->transform.SetPosition(at);
    auto* c = o->AddComponent<Collider>();
    c->size = size;
    c->isTrigger = trigger;
    return o;
}

// A fresh world for each benchmark run that builds one. It holds 1 ground, 4 edges, 40 buildings,
// 300 zones and 500 bodies, one collider each, which gives the 845 that the query rows search.
struct Island {
    Engine engine;
    // Must stay declared after `engine`: members are initialised in declaration order, and this
    // reference is taken from the engine.
    Scene& scene = engine.GetScene();
    std::vector<RigidBody*> bodies;

    SceneObject* Box(Vec3 at, Vec3 size, bool trigger) { return AddBox(scene, at, size, trigger); }
    // Level motion only, up to 4 units a second along x and along z; gravity and contacts supply
    // whatever vertical speed follows.
    Vec3 Speed() {
        Random& r = engine.Rand();
        return {r.Range(-4.0f, 4.0f), 0, r.Range(-4.0f, 4.0f)};
    }
    Island() {
        Random& r = engine.Rand();
        Box({50, -0.5f, 50}, {100, 1, 100}, false); // ground
        Box({-0.5f, 2, 50}, {1, 4, 100}, false);    // edges
        Box({100.5f, 2, 50}, {1, 4, 100}, false);
        Box({50, 2, -0.5f}, {100, 4, 1}, false);
        Box({50, 2, 100.5f}, {100, 4, 1}, false);
        for (int i = 0; i < 40; ++i)
            Box({r.Range(5.0f, 95.0f), 1.5f, r.Range(5.0f, 95.0f)},
                {r.Range(2.0f, 6.0f), 3, r.Range(2.0f, 6.0f)}, false);
        for (int i = 0; i < 300; ++i)
            Box({r.Range(2.0f, 98.0f), 1, r.Range(2.0f, 98.0f)}, {2, 2, 2}, true);
        // Every fifth body is a capsule, so 100 capsules and 400 spheres. They start at mixed
        // heights between 0.3 and 3, and some may begin inside a building or a zone.
        for (int i = 0; i < 500; ++i) {
            SceneObject* o = scene.CreateObject("body");
            o->transform.SetPosition({r.Range(2.0f, 98.0f), r.Range(0.3f, 3.0f), r.Range(2.0f, 98.0f)});
            auto* c = o->AddComponent<Collider>();
            c->shape = i % 5 == 0 ? Collider::Shape::Capsule : Collider::Shape::Sphere;
            c->radius = 0.3f;
            c->height = 1.2f;
            auto* b = o->AddComponent<RigidBody>();
            b->velocity = Speed();
            b->angularVelocity = {0, r.Range(-2.0f, 2.0f), 0};
            bodies.push_back(b);
        }
        // Ten frames, 0.2 s of game time, pass in the constructor and so outside the timed loops.
        for (int i = 0; i < 10; ++i)
            engine.Frame(0.02f);
    }
    // Bodies that came to rest against a wall set off again, so the scene stays busy.
    void Stir() {
        // The test adds the sizes of the two level components: 0.3 and -0.5 give 0.8, so that body
        // gets a new velocity, while 0.7 and 0.6 give 1.3 and it is left alone. The new velocity
        // also sets the vertical part to 0.
        for (RigidBody* b : bodies)
            if (std::abs(b->velocity.x) + std::abs(b->velocity.z) < 1) b->velocity = Speed();
    }
};

void BM_PhysicsStep(benchmark::State& state) {
    Island island;
    PhysicsSystem& physics = island.engine.Physics();
    int n = 0;
    for (auto _ : state) {
        // Calls the step directly rather than a whole engine frame, so scripts, routines and
        // drawing stay out of the figure.
        physics.PhysicsStep(island.engine, 0.02f);
        // Once every 50 steps, which is one second of simulated time. The clock is paused so that
        // the walk over all the bodies isn't counted as physics.
        if (++n % 50 == 0) {
            state.PauseTiming();
            island.Stir();
            state.ResumeTiming();
        }
    }
    // The pairs touching after the last step, not an average over the run.
    state.counters["touching"] = static_cast<double>(physics.TouchingPairs());
}
BENCHMARK(BM_PhysicsStep)->Unit(benchmark::kMicrosecond);

// One physics step shaped like the game's own island: the player's body walking among a
// hundred colliders that stand still (buildings, trees, zones, a few kinematic bodies),
// and, in the second row, twenty trigger soldiers walking (moved by their transforms, as
// navigation moves them). Work that follows what changed makes the first row cheap.
void BM_PhysicsStepMostlyStill(benchmark::State& state) {
    Engine engine;
    Scene& scene = engine.GetScene();
    Random& r = engine.Rand();
    const auto box = [&](Vec3 at, Vec3 size, bool trigger) { return AddBox(scene, at, size, trigger); };
    box({0, -0.5f, 0}, {60, 1, 60}, false);
    for (int i = 0; i < 40; ++i)
        box({r.Range(-25.0f, 25.0f), 1, r.Range(-25.0f, 25.0f)}, {2, 2, 2}, false);
    for (int i = 0; i < 50; ++i)
        box({r.Range(-25.0f, 25.0f), 1, r.Range(-25.0f, 25.0f)}, {3, 2, 3}, true);
    for (int i = 0; i < 10; ++i)
        box({r.Range(-25.0f, 25.0f), 1, r.Range(-25.0f, 25.0f)}, {1, 1, 1}, true)
            ->AddComponent<RigidBody>()
            ->isKinematic = true;
    SceneObject* player = scene.CreateObject("player");
    player->transform.SetPosition({0, 1, 0});
    // Two colliders share the player's one body: a solid capsule that can be blocked, and a wider
    // trigger sphere that notices things within 1.5 units.
    auto* solid = player->AddComponent<Collider>();
    solid->shape = Collider::Shape::Capsule;
    solid->radius = 0.4f;
    auto* reach = player->AddComponent<Collider>();
    reach->shape = Collider::Shape::Sphere;
    reach->radius = 1.5f;
    reach->isTrigger = true;
    auto* body = player->AddComponent<RigidBody>();
    // Without gravity, and with the vertical velocity set to 0 before each step, the player keeps
    // to its level; the frozen rotation stops contacts from tipping the capsule.
    body->useGravity = false;
    body->freezeRotation = true;
    std::vector<Transform*> soldiers;
    // The benchmark's argument is the number of soldiers: 0 for the first row, 20 for the second.
    for (int i = 0; i < state.range(0); ++i) {
        SceneObject* o = scene.CreateObject("soldier");
        o->transform.SetPosition({r.Range(-20.0f, 20.0f), 1, r.Range(-20.0f, 20.0f)});
        auto* c = o->AddComponent<Collider>();
        c->shape = Collider::Shape::Capsule;
        c->radius = 0.35f;
        c->isTrigger = true;
        soldiers.push_back(&o->transform);
    }
    PhysicsSystem& physics = engine.Physics();
    int n = 0;
    for (auto _ : state) {
        // The player walks a circle; the soldiers march along x and turn back at the edge.
        const float a = static_cast<float>(n++) * 0.01f;
        // The heading turns 0.01 radians per 0.02 s step, or 0.5 a second, so at speed 4 the
        // unhindered path is a circle of radius 8, closed after about 628 steps. Setting the
        // velocity anew each step also undoes what a contact did to it.
        body->velocity = {4 * std::cos(a), 0, 4 * std::sin(a)};
        for (size_t i = 0; i < soldiers.size(); ++i) {
            Vec3 p = soldiers[i]->Position();
            // A soldier past x 20 is put back at -20 and goes on in the same direction. 0.04 a
            // step is 2 units a second. These moves are inside the timed part, so the second row
            // includes their cost.
            p.x = p.x > 20 ? -20.0f : p.x + 0.04f;
            soldiers[i]->SetPosition(p);
        }
        physics.PhysicsStep(engine, 0.02f);
    }
    state.counters["touching"] = static_cast<double>(physics.TouchingPairs());
}
BENCHMARK(BM_PhysicsStepMostlyStill)->Arg(0)->Arg(20)->Unit(benchmark::kMicrosecond);

void BM_RaycastTaps(benchmark::State& state) {
    Island island;
    Random& r = island.engine.Rand();
    for (auto _ : state) {
        // From height 30 the slanted ray comes down 6 units further along x and 3 along z, so one
        // that starts near the far edges can pass beyond the ground and hit nothing.
        const Vec3 from{r.Range(0.0f, 100.0f), 30, r.Range(0.0f, 100.0f)};
        benchmark::DoNotOptimize(island.engine.Physics().Raycast(from, {0.2f, -1, 0.1f}));
    }
}
BENCHMARK(BM_RaycastTaps)->Unit(benchmark::kMicrosecond);

// Queries against the island's 845 colliders: through the physics system's grid, and the
// same answers found by looking at every collider (how queries worked before the grid), in
// the same process. The "Moving" rows move one body between every two queries, with no
// physics step between, as a frame callback that moves and then looks would.
std::vector<Collider*> EveryCollider(Island& island) {
    // Gathered once, before timing. The pointers hold only while the island lives and no collider
    // is removed.
    std::vector<Collider*> all;
    for (Collider* c : island.scene.All<Collider>())
        all.push_back(c);
    return all;
}

std::vector<Collider*> OverlapByLookingAtEvery(const std::vector<Collider*>& all, Vec3 at, float radius) {
    const WorldShape probe = SphereShape(at, radius);
    std::vector<Collider*> out;
    for (Collider* c : all)
        if (c->TakesPart() && Overlap(c->ShapeInWorld(), probe)) out.push_back(c);
    return out;
}

Collider* RaycastByLookingAtEvery(const std::vector<Collider*>& all, Vec3 from, Vec3 direction) {
    // Unit length makes `t` a distance, comparable between colliders. The direction must not be
    // zero, as its length is the divisor.
    const Vec3 dir = direction / glm::length(direction);
    Collider* nearest = nullptr;
    float best = 0, t;
    // `t` is read only after a hit has filled it, and `!nearest` lets the first hit in whatever
    // `best` holds. With hits at 12, 9 and 9 the second is kept, since a tie doesn't replace it.
    for (Collider* c : all)
        if (c->TakesPart() && RayHit(c->ShapeInWorld(), from, dir, INFINITY, t) && (!nearest || t < best)) {
            nearest = c;
            best = t;
        }
    return nearest;
}

// The shared body of the eight query rows. Both ways of searching draw the same kind of random
// points and pay the same cost for moving a body, so a pair of rows differs only in the search.
void Queries(benchmark::State& state, bool throughGrid, bool raycast, bool moving) {
    Island island;
    const std::vector<Collider*> all = EveryCollider(island);
    Random& r = island.engine.Rand();
    PhysicsSystem& physics = island.engine.Physics();
    size_t found = 0;
    int n = 0;
    for (auto _ : state) {
        if (moving) {
            // Takes the bodies in turn, one per query, so each of the 500 is nudged 0.01 along x
            // once in 500 queries.
            Transform& t = island.bodies[static_cast<size_t>(n++) % island.bodies.size()]->GetTransform();
            t.SetPosition(t.Position() + Vec3{0.01f, 0, 0});
        }
        const Vec3 at{r.Range(2.0f, 98.0f), 1, r.Range(2.0f, 98.0f)};
        if (raycast) {
            const Vec3 from{at.x, 30, at.z}, dir{0.2f, -1, 0.1f};
            Collider* hit = nullptr;
            if (!throughGrid)
                hit = RaycastByLookingAtEvery(all, from, dir);
            else if (const auto h = physics.Raycast(from, dir))
                hit = h->collider;
            found += hit != nullptr;
        } else {
            // The sphere's centre is 1 above the ground's top and its radius is 3, so the search
            // through every collider finds at least the ground.
            found += throughGrid ? physics.OverlapSphere(at, 3).size()
                                 : OverlapByLookingAtEvery(all, at, 3).size();
        }
    }
    // A check on the pairs: the grid row and its plain counterpart should come out close. For rays
    // it is the share that hit, at most 1; for spheres, the mean number of colliders found.
    state.counters["found_per_query"] = static_cast<double>(found) / static_cast<double>(state.iterations());
}
// The flags are, in order: through the grid, raycast, moving. These wrappers exist because a
// registered benchmark here takes only its state.
void BM_OverlapSphere_Grid(benchmark::State& s) {
    Queries(s, true, false, false);
}
void BM_OverlapSphere_EveryCollider(benchmark::State& s) {
    Queries(s, false, false, false);
}
void BM_OverlapSphere_Moving_Grid(benchmark::State& s) {
    Queries(s, true, false, true);
}
void BM_OverlapSphere_Moving_EveryCollider(benchmark::State& s) {
    Queries(s, false, false, true);
}
void BM_Raycast_Grid(benchmark::State& s) {
    Queries(s, true, true, false);
}
void BM_Raycast_EveryCollider(benchmark::State& s) {
    Queries(s, false, true, false);
}
void BM_Raycast_Moving_Grid(benchmark::State& s) {
    Queries(s, true, true, true);
}
void BM_Raycast_Moving_EveryCollider(benchmark::State& s) {
    Queries(s, false, true, true);
}
// Registered in pairs, so each grid row is printed right above the row it is compared with.
BENCHMARK(BM_OverlapSphere_Grid)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OverlapSphere_EveryCollider)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OverlapSphere_Moving_Grid)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OverlapSphere_Moving_EveryCollider)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Raycast_Grid)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Raycast_EveryCollider)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Raycast_Moving_Grid)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Raycast_Moving_EveryCollider)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
