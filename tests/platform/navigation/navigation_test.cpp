#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/core/engine.h"
#include "platform/navigation/blocker.h"

namespace isle {
namespace {
// Fifty steps make one second of game time.
constexpr float kStep = 0.02f;

struct NavWorld {
    // Must stay the first member, because scene and nav are references into it.
    Engine engine;
    Scene& scene = engine.GetScene();
    NavigationSystem& nav = engine.Navigation();

    // Flat ground with its top at y = 0.
    SceneObject* Ground(Vec2 center, Vec2 size) {
        SceneObject* o = scene.CreateObject("ground");
        // The plane's second coordinate is world z. Half of the 0.2 m thickness goes below zero,
        // which puts the top at y = 0.
        o->transform.SetPosition({center.x, -0.1f, center.y});
        o->AddComponent<NavSurface>()->size = {size.x, 0.2f, size.y};
        return o;
    }
    NavObstacle* Obstacle(Vec2 center, Vec2 size) {
        SceneObject* o = scene.CreateObject("obstacle");
        // Two metres tall and centred at 1, so it stands on the ground's top.
        o->transform.SetPosition({center.x, 1, center.y});
        auto* ob = o->AddComponent<NavObstacle>();
        ob->size = {size.x, 2, size.y};
        return ob;
    }
    NavAgent* Agent(Vec2 at, Vec2 destination, float stopping = 0) {
        SceneObject* o = scene.CreateObject("agent");
        o->transform.SetPosition({at.x, 0, at.y});
        auto* a = o->AddComponent<NavAgent>();
        a->stoppingDistance = stopping;
        a->SetDestination({destination.x, 0, destination.y});
        return a;
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i)
            engine.Frame(kStep);
    }
};

// Drops the height: the y of the result is world z.
Vec2 Flat(const NavAgent* a) {
    const Vec3 p = a->GetTransform().Position();
    return {p.x, p.z};
}

// Adds up the straight spans between corners; a path with fewer than two corners has length 0.
float PathLength(const NavPath& p) {
    float len = 0;
    for (size_t i = 1; i < p.corners.size(); ++i)
        len += glm::length(p.corners[i] - p.corners[i - 1]);
    return len;
}

// A 20 x 20 ground with a wall across the middle, from z = -6 to 6.
struct WallWorld : NavWorld {
    WallWorld() {
        // The ground reaches 10 m and the wall 6 m either way along z, which leaves 4 m to pass at
        // both ends.
        Ground({0, 0}, {20, 20});
        Obstacle({0, 0}, {2, 12});
        nav.Refresh();
    }
    // Inside the wall grown by the agent's radius, less one cell of slack.
    static bool InWall(Vec2 p) { return std::abs(p.x) < 1.25f && std::abs(p.y) < 6.25f; }
};

TEST(Navigation, QueriesSeeSurfacesAndObstacles) {
    WallWorld w;
    const NavPath path = w.nav.FindPath({-5, 0, 0}, {5, 0, 0}, 0.5f);
    ASSERT_TRUE(path.complete);
    // Start, goal and at least one bend, as the straight line is blocked.
    ASSERT_GE(path.corners.size(), 3u);
    // The shortest way passes the wall's end, 0.5 m off its corners: 17.76 m.
    EXPECT_GT(PathLength(path), 17.7f);
    // Each slanted leg, from (-5, 0) to (-1.5, 6.5) and its mirror, is 7.38 m, and crossing the
    // wall's end adds 3 m. The rest of the range is slack for the grid.
    EXPECT_LT(PathLength(path), 18.5f);
    for (size_t i = 1; i < path.corners.size(); ++i)
        EXPECT_TRUE(w.nav.LineWalkable(path.corners[i - 1], path.corners[i], 0.5f)) << i;
    EXPECT_NEAR(path.corners.back().x, 5, 0.01f);
    EXPECT_NEAR(path.corners.back().y, 0, 0.01f);

    EXPECT_FALSE(w.nav.LineWalkable({-5, 0, 0}, {5, 0, 0}));
    // At z = 8 the line runs 2 m from the wall's end and 2 m from the ground's edge.
    EXPECT_TRUE(w.nav.LineWalkable({-5, 0, 8}, {5, 0, 8}));
    EXPECT_FALSE(w.nav.LineWalkable({-5, 0, 8}, {5, 0, 8}, 2.5f)); // too close to the edge for a wide one
    EXPECT_FALSE(w.nav.LineWalkable({-5, 0, 8}, {-5, 0, 30}));

    const auto inWall = w.nav.NearestWalkable({0.3f, 0, 0});
    ASSERT_TRUE(inWall);
    // The wall's face is at x = 1, and the centre of the first free quarter-metre cell lies 0.125
    // m beyond it.
    EXPECT_NEAR(inWall->x, 1.125f, 0.01f);
    // The ground ends 40 m away, far outside the 2 m search.
    EXPECT_FALSE(w.nav.NearestWalkable({50, 0, 0}, 2));
    EXPECT_TRUE(w.nav.Walkable({-5, 0, 0}, 0.5f));
    EXPECT_FALSE(w.nav.Walkable({0, 0, 0}));
}

// Boxes on a 24 x 24 ground: a long wall, two walls with a corridor between them (its ends
// 2 m from the long wall), a post and a closed pen.
struct CourseWorld : NavWorld {
    struct Box {
        Vec2 center, size;
    };
    // The last four boxes form the pen: they enclose a 2 x 2 m space around (8, 8) with no
    // opening.
    std::vector<Box> boxes{{{-6, 0}, {1, 14}},  {{0, -5}, {7, 1}},   {{0, 5}, {7, 1}},
                           {{5, 0}, {2, 2}},    {{8, 6.5f}, {4, 1}}, {{8, 9.5f}, {4, 1}},
                           {{6.5f, 8}, {1, 4}}, {{9.5f, 8}, {1, 4}}};
    CourseWorld() {
        Ground({0, 0}, {24, 24});
        for (const Box& b : boxes)
            Obstacle(b.center, b.size);
        nav.Refresh();
    }
    // The shortest way in the plane past the boxes grown by `grow` (their corners squared):
    // grown by more than an agent's radius it is a way the agent could take, so no shortest
    // path is longer; grown by less, no path may be shorter.
    float Shortest(Vec2 from, Vec2 to, float grow) const {
        // Builds a graph whose nodes are the start (index 0), the goal (index 1) and the grown
        // boxes' corners, then runs Dijkstra's search over the pairs that see each other. Shortest
        // ways round boxes bend only at corners, so no other points are needed.
        std::vector<Vec2> points{from, to};
        for (const Box& b : boxes)
            for (int k = 0; k < 4; ++k) {
                // The two bits of k choose the side on each axis. For the post at (5, 0) with grow
                // 0.75, k = 3 gives (6.75, 1.75).
                const Vec2 c = b.center + (b.size * 0.5f + grow) * Vec2(k & 1 ? 1 : -1, k & 2 ? 1 : -1);
                // Leaves out corners nearer to the ground's edge than grow, where the way could
                // not pass.
                if (std::abs(c.x) < 12 - grow && std::abs(c.y) < 12 - grow) points.push_back(c);
            }
        // Whether the segment from a to c misses the boxes. Each box is cut by its x and z ranges,
        // and the segment hits it when it is inside both at once.
        const auto clear = [&](Vec2 a, Vec2 c) {
            for (const Box& b : boxes) {
                // Draws the box in by a millimetre, so that segments running along its edge or
                // touching a corner count as clear despite rounding.
                const Vec2 lo = b.center - b.size * 0.5f - grow + 1e-3f,
                           hi = b.center + b.size * 0.5f + grow - 1e-3f;
                // The stretch of the segment still inside the ranges tested so far, as fractions
                // from a to c.
                float t0 = 0, t1 = 1;
                for (int i = 0; i < 2; ++i) {
                    const float d = c[i] - a[i];
                    // Parallel to this axis's faces, so dividing by d is out. The segment is
                    // either within the range throughout or never; in the latter case t0 = 2
                    // exceeds any t1 and rules out a hit.
                    if (std::abs(d) < 1e-9f) {
                        if (a[i] <= lo[i] || a[i] >= hi[i]) t0 = 2;
                        continue;
                    }
                    const float ta = (lo[i] - a[i]) / d, tb = (hi[i] - a[i]) / d;
                    // Which face is met first depends on the direction, hence the min for entering
                    // and the max for leaving.
                    t0 = std::max(t0, std::min(ta, tb));
                    t1 = std::min(t1, std::max(ta, tb));
                }
                // From (2, 0) to (10, 0) past the post grown by 0.75, x gives 0.156 to 0.594 and z
                // does not narrow it, so the way is blocked.
                if (t0 < t1) return false;
            }
            return true;
        };
        std::vector<float> dist(points.size(), INFINITY);
        std::vector<bool> done(points.size(), false);
        dist[0] = 0;
        for (size_t round = 0; round < points.size(); ++round) {
            size_t u = 0;
            // Picks the nearest unfinished point by a plain scan, which is enough for at most 34
            // points; u and best are updated together.
            float best = INFINITY;
            for (size_t i = 0; i < points.size(); ++i)
                if (!done[i] && dist[i] < best) best = dist[u = i];
            // What remains cannot be reached. If the goal is among it, the result stays INFINITY.
            if (best == INFINITY) break;
            done[u] = true;
            for (size_t v = 0; v < points.size(); ++v)
                if (!done[v] && clear(points[u], points[v]))
                    dist[v] = std::min(dist[v], dist[u] + glm::length(points[v] - points[u]));
        }
        return dist[1];
    }
};

TEST(Navigation, PathsAreNearlyTheShortestAndStayOnWalkableCells) {
    CourseWorld w;
    struct Case {
        const char* name;
        Vec2 from, to;
        bool complete;
    } cases[] = {
        {"round the long wall", {-10, 0}, {-2, 0}, true},
        {"through the gap by the long wall and along the corridor", {-2, -8}, {-2, 8}, true},
        {"across the ground", {-10, -10}, {10, -2}, true},
        {"round the post", {2, 0}, {10, 0}, true},
        {"back and forth round the corridor walls", {0, -3}, {0, 7}, true},
        {"in straight sight", {-10, 10}, {10, 11}, true},
        {"into the closed pen", {-10, 10}, {8, 8}, false},
        {"off the ground", {0, 0}, {30, 0}, false},
    };
    constexpr float kRadius = 0.5f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const NavPath path = w.nav.FindPath({c.from.x, 0, c.from.y}, {c.to.x, 0, c.to.y}, kRadius);
        EXPECT_EQ(path.complete, c.complete);
        ASSERT_GE(path.corners.size(), 2u);
        EXPECT_LT(glm::length(Vec2(path.corners[0].x, path.corners[0].z) - c.from), 0.2f);
        for (size_t i = 0; i < path.corners.size(); ++i) {
            EXPECT_TRUE(w.nav.Walkable(path.corners[i], kRadius)) << i;
            if (i > 0) {
                // Walkable corners alone would allow a span that cuts through a box, so the line
                // between them is tested too.
                EXPECT_TRUE(w.nav.LineWalkable(path.corners[i - 1], path.corners[i], kRadius)) << i;
            }
        }
        for (auto q : path.corners)
            printf("(%.2f %.2f) ", q.x, q.z);
        printf("\n");
        const Vec2 end{path.corners.back().x, path.corners.back().z};
        if (c.complete) {
            EXPECT_LT(glm::length(end - c.to), 0.01f);
            // Bounds the length from both sides. Round the post, the way is 9.34 m with the boxes
            // grown by 0.75 and 8.60 m with 0.25, so a path from 8.60 to 9.53 m passes.
            EXPECT_LE(PathLength(path), w.Shortest(c.from, c.to, kRadius + 0.25f) * 1.02f);
            EXPECT_GE(PathLength(path), w.Shortest(c.from, c.to, kRadius - 0.25f));
        }
    }
    // Short of the pen, a radius off its wall; short of the ground's edge.
    const NavPath pen = w.nav.FindPath({-10, 0, 10}, {8, 0, 8}, kRadius);
    // The pen's outer face is 2 m from its middle and the radius adds 0.5; the remaining 0.3 m
    // allows for the grid.
    EXPECT_LT(glm::length(Vec2(pen.corners.back().x, pen.corners.back().z) - Vec2(8, 8)), 2.8f);
    const NavPath off = w.nav.FindPath({0, 0, 0}, {30, 0, 0}, kRadius);
    // The ground ends at x = 12, less the radius of 0.5.
    EXPECT_NEAR(off.corners.back().x, 11.5f, 0.2f);
}

TEST(Navigation, AGroundLongerThanAThousandCellsIsWalkedToItsFarEnd) {
    NavWorld w;
    w.Ground({0, 0}, {400, 10});
    w.Obstacle({120, 0}, {2, 4}); // far out, past where the grid once ended
    w.nav.Refresh();
    const NavPath path = w.nav.FindPath({-195, 0, 0}, {195, 0, 0});
    EXPECT_TRUE(path.complete);
    ASSERT_GE(path.corners.size(), 3u); // round the far post
    EXPECT_NEAR(path.corners.back().x, 195, 0.01f);
    EXPECT_TRUE(w.nav.Walkable({199, 0, 0}));
    EXPECT_FALSE(w.nav.Walkable({120, 0, 0}));
}

TEST(Navigation, AgentWalksAroundAnObstacleAndStopsWithinItsStoppingDistance) {
    for (float stopping : {0.0f, 2.0f}) {
        SCOPED_TRACE(stopping);
        WallWorld w;
        NavAgent* a = w.Agent({-5, 0}, {5, 0}, stopping);
        for (int i = 0; i < 500; ++i) {
            w.Steps(1);
            // Checked after each step, since the final position would not reveal a corner cut on
            // the way.
            ASSERT_FALSE(WallWorld::InWall(Flat(a))) << "step " << i;
        }
        const float left = glm::length(Flat(a) - Vec2(5, 0));
        EXPECT_LE(left, stopping + 0.1f);
        // Matters only for the stopping distance of 2, where the agent must not come closer than
        // 1.7 m. For 0 the bound is negative.
        EXPECT_GE(left, stopping - 0.3f);
        EXPECT_LT(glm::length(a->velocity), 0.05f);
        EXPECT_LE(a->remainingDistance, stopping + 0.1f);
        EXPECT_FALSE(a->pathPartial);
        EXPECT_NEAR(a->GetTransform().Position().y, 0, 1e-4f);
    }
}

TEST(Navigation, AgentReroutesWhenAnObstacleAppearsOnItsWay) {
    NavWorld w;
    w.Ground({0, 0}, {20, 20});
    NavObstacle* wall = w.Obstacle({0, 0}, {2, 12});
    // Switched off before the first step, so the agent sets out on a straight way across.
    wall->enabled = false;
    NavAgent* a = w.Agent({-8, 0}, {8, 0});
    w.Steps(50);
    ASSERT_LT(Flat(a).x, -2); // still short of where the wall goes up
    // Taken after the grid was first built, so the difference covers just the wall's appearance.
    const uint64_t before = w.nav.CellsRecomputed();
    wall->enabled = true;
    for (int i = 0; i < 600; ++i) {
        w.Steps(1);
        ASSERT_FALSE(WallWorld::InWall(Flat(a))) << "step " << i;
    }
    EXPECT_LT(glm::length(Flat(a) - Vec2(8, 0)), 0.1f);
    // Only the wall's part of the grid was recomputed.
    const uint64_t whole = static_cast<uint64_t>((28 / 0.25f) * (28 / 0.25f));
    // The whole is 112 x 112 = 12544 cells, so the limit is 1254; the wall itself covers 8 x 48 =
    // 384.
    EXPECT_LT(w.nav.CellsRecomputed() - before, whole / 10);
}

TEST(Navigation, AgentsKeepApart) {
    NavWorld w;
    w.Ground({0, 0}, {30, 30});
    std::vector<NavAgent*> agents;
    // Two files walking head-on through each other, and a bunch heading for one spot.
    for (int i = 0; i < 4; ++i) {
        // Three agents are added per round, so agents[3 * i] walks toward +x, the next one toward
        // -x in the same lane, and the third to the shared spot. Lanes are 1 m apart.
        agents.push_back(w.Agent({-8, -1.5f + i}, {8, -1.5f + i}));
        agents.push_back(w.Agent({8, -1.5f + i}, {-8, -1.5f + i}));
        agents.push_back(w.Agent({-4 + 2.0f * i, 10}, {0, 5}));
    }
    float closest = INFINITY;
    for (int step = 0; step < 750; ++step) {
        w.Steps(1);
        for (size_t i = 0; i < agents.size(); ++i)
            for (size_t j = i + 1; j < agents.size(); ++j)
                closest = std::min(closest, glm::length(Flat(agents[i]) - Flat(agents[j])));
    }
    // Two radii of 0.5 make 1 m; agents may press into each other by 5 cm at most.
    EXPECT_GE(closest, 0.95f);
    for (int i = 0; i < 4; ++i) {
        EXPECT_LT(glm::length(Flat(agents[3 * i]) - Vec2(8, -1.5f + i)), 0.2f) << i;
        EXPECT_LT(glm::length(Flat(agents[3 * i + 1]) - Vec2(-8, -1.5f + i)), 0.2f) << i;
        // Four agents cannot stand on one point, so they only have to gather round it.
        EXPECT_LT(glm::length(Flat(agents[3 * i + 2]) - Vec2(0, 5)), 2.5f) << i;
    }
}

TEST(Navigation, UnreachableGoalsLeadToTheNearestReachablePoint) {
    NavWorld w;
    w.Ground({-5, 0}, {10, 10}); // x from -10 to 0
    w.Ground({10, 0}, {10, 10}); // a separate island, x from 5 to 15
    w.Obstacle({-5, 3}, {2, 2}); // a tower
    NavAgent* toIsland = w.Agent({-8, 0}, {10, 0});
    NavAgent* toTower = w.Agent({-8, 3}, {-5, 3});
    w.Steps(400);
    // The first ground ends at x = 0, and the agent's centre stays a radius inside. The 5 m gap to
    // the island cannot be crossed.
    EXPECT_NEAR(Flat(toIsland).x, -0.5f, 0.2f);
    EXPECT_NEAR(Flat(toIsland).y, 0, 0.2f);
    EXPECT_TRUE(toIsland->pathPartial);
    EXPECT_NEAR(Flat(toTower).x, -6.5f, 0.2f); // a radius off the tower's face
    EXPECT_NEAR(Flat(toTower).y, 3, 0.2f);
    EXPECT_TRUE(toTower->pathPartial);

    // Asked directly, the system gives the same end point as the agent walked to.
    const NavPath path = w.nav.FindPath({-8, 0, 0}, {10, 0, 0});
    EXPECT_FALSE(path.complete);
    ASSERT_FALSE(path.corners.empty());
    EXPECT_NEAR(path.corners.back().x, -0.5f, 0.2f);
}

TEST(Navigation, DisabledAgentStaysWhereItIsAndOthersMayMoveIt) {
    NavWorld w;
    w.Ground({0, 0}, {20, 20});
    NavAgent* a = w.Agent({-8, 0}, {8, 0});
    w.Steps(50);
    a->enabled = false;
    const Vec3 stopped = a->GetTransform().Position();
    w.Steps(50);
    // Compared exactly: a disabled agent's position must not be written at all, not even by a
    // rounding error.
    EXPECT_EQ(a->GetTransform().Position(), stopped);
    EXPECT_EQ(a->velocity, Vec3(0));
    a->GetTransform().SetPosition({0, 0, 5}); // a knock-back, say
    w.Steps(10);
    EXPECT_EQ(a->GetTransform().Position(), Vec3(0, 0, 5));
    // The destination outlives the pause and the move, so the agent plans from its new place
    // without another SetDestination.
    a->enabled = true;
    w.Steps(400);
    EXPECT_LT(glm::length(Flat(a) - Vec2(8, 0)), 0.1f);
}

TEST(Navigation, ASurfaceBobbingInPlaceRedoesNoCellsAndAgentsRideItsTop) {
    NavWorld w;
    w.Ground({0, 0}, {10, 10});                        // top at 0, x up to 5
    SceneObject* raft = w.Ground({9.5f, 0}, {10, 10}); // x from 4.5: half a metre over the ground
    NavAgent* a = w.Agent({0, 0}, {12, 0});
    w.nav.Refresh();
    // The refresh above has already built the grid, so any later increase would come from the
    // bobbing.
    const uint64_t before = w.nav.CellsRecomputed();
    int checked = 0;
    for (int step = 0; step < 250; ++step) {
        // Height of the raft's top, swinging 0.18 m either way about twice in the 5 seconds.
        const float deck = 0.18f * std::sin(static_cast<float>(step) * kStep * 2.6f);
        raft->transform.SetPosition({9.5f, deck - 0.1f, 0});
        w.Steps(1);
        // Where both cover the ground, the higher top holds (cells are a quarter metre).
        const float x = Flat(a).x;
        // Skips the seams at 4.5 and 5, where the agent's cell may belong to either side.
        if (std::abs(x - 4.5f) < 0.3f || std::abs(x - 5) < 0.3f) continue;
        // Ground alone up to 4.5, the higher of the two where they overlap, and the raft alone
        // from 5.
        const float expected = x < 4.5f ? 0 : x < 5 ? std::max(deck, 0.0f) : deck;
        ASSERT_NEAR(a->GetTransform().Position().y, expected, 1e-4f) << "step " << step << " at x " << x;
        ++checked;
    }
    // Makes sure the skipped steps did not leave the height check with almost nothing to test.
    EXPECT_GT(checked, 150);
    EXPECT_EQ(w.nav.CellsRecomputed(), before);
    EXPECT_LT(glm::length(Flat(a) - Vec2(12, 0)), 0.1f);
}

// An island cell rises turning and growing into place: its cells are done once, where it
// comes to rest, not on every step of the way.
TEST(Navigation, GroundTurningIntoPlaceCountsOnceItHoldsStill) {
    NavWorld w;
    w.Ground({-5, 0}, {10, 10});
    w.Ground({15, 0}, {10, 10});
    SceneObject* piece = w.Ground({5, 0}, {10, 10}); // the gap between, x from 0 to 10
    piece->transform.SetLocalScale(Vec3(0.01f));
    w.nav.Refresh();
    const uint64_t before = w.nav.CellsRecomputed();
    for (int step = 1; step <= 25; ++step) {
        piece->transform.SetRotation(glm::angleAxis(glm::radians(14.4f * step), Vec3{0, 1, 0}));
        piece->transform.SetLocalScale(Vec3(0.04f * step));
        w.nav.Refresh();
        ASSERT_FALSE(w.nav.Walkable({5, 0, 0})) << "step " << step;
    }
    w.nav.Refresh(); // held still for a step
    EXPECT_TRUE(w.nav.Walkable({5, 0, 0}));
    EXPECT_TRUE(w.nav.FindPath({-8, 0, 0}, {18, 0, 0}).complete);
    const uint64_t once = static_cast<uint64_t>((10 / 0.25f + 2) * (10 / 0.25f + 2));
    EXPECT_LE(w.nav.CellsRecomputed() - before, once);
}

// A raft sailing in to dock beside the ground, a little every step, leaves the same area as
// one laid out where it docked.
TEST(Navigation, ASurfaceSailingInStepByStepLeavesTheAreaOfOneBuiltWhereItStops) {
    const float radii[] = {0, 0.5f, 1};
    const auto island = [](NavWorld& w) {
        w.Ground({0, 0}, {20, 20});
        w.Obstacle({2, 8}, {1, 1});  // a post near where the raft docks
        w.Obstacle({-6, 0}, {1, 6}); // and one far from it
    };
    NavWorld sailed, built;
    island(sailed);
    island(built);
    SceneObject* raft = sailed.Ground({3, 40}, {10, 10});
    sailed.nav.Refresh();
    for (const float r : radii)
        sailed.nav.Walkable({0, 0, 0}, r); // layers that then follow every change
    // A stride of 0.111 m does not divide the quarter-metre cell evenly, so the raft's edges fall
    // at changing offsets within the cells.
    for (float z = 40; z > 15.05f; z -= 0.111f) {
        raft->transform.SetPosition({3, -0.1f, z});
        sailed.nav.Refresh();
    }
    // The loop does not end exactly at the dock, so the last move sets it. Docked, the raft starts
    // at z = 10.05, beside the ground's edge at 10.
    raft->transform.SetPosition({3, -0.1f, 15.05f});
    sailed.nav.Refresh();
    // The same grid: a stand-in where the raft set out, so the layout is the same.
    built.Ground({3, 40}, {10, 10});
    built.Ground({3, 15.05f}, {10, 10});
    built.nav.Refresh();
    int differ = 0;
    // Samples lie at cell centres, an eighth of a metre off the cell borders, and go beyond the
    // ground's edges.
    for (float z = -12.125f; z < 22; z += 0.25f)
        for (float x = -12.125f; x < 12; x += 0.25f)
            for (const float r : radii)
                differ += sailed.nav.Walkable({x, 0, z}, r) != built.nav.Walkable({x, 0, z}, r);
    EXPECT_EQ(differ, 0);
    const Vec3 pairs[][2] = {{{-8, 0, -8}, {4, 0, 18}}, {{2, 0, 5}, {2, 0, 12}}, {{-9, 0, 9}, {7, 0, 19}}};
    for (const auto& p : pairs)
        for (const float r : radii) {
            const NavPath a = sailed.nav.FindPath(p[0], p[1], r), b = built.nav.FindPath(p[0], p[1], r);
            EXPECT_EQ(a.complete, b.complete);
            // Must hold before the loop below, which reads both corner lists by the same index.
            ASSERT_EQ(a.corners.size(), b.corners.size()) << r;
            for (size_t i = 0; i < a.corners.size(); ++i)
                EXPECT_LT(glm::length(a.corners[i] - b.corners[i]), 1e-4f) << r << " corner " << i;
        }
}

TEST(Navigation, SurfacesCountOnlyWhileTheirObjectIsActive) {
    NavWorld w;
    w.Ground({0, 0}, {10, 10});
    // Its near edge is at x = 5, where the first ground ends, so the two join once it is active.
    SceneObject* cell = w.Ground({10, 0}, {10, 10}); // the next island cell, closed
    cell->SetActive(false);
    w.nav.Refresh();
    EXPECT_FALSE(w.nav.FindPath({0, 0, 0}, {10, 0, 0}).complete);
    cell->SetActive(true);
    w.nav.Refresh();
    EXPECT_TRUE(w.nav.FindPath({0, 0, 0}, {10, 0, 0}).complete);
    NavAgent* a = w.Agent({0, 0}, {12, 2});
    w.Steps(300);
    EXPECT_LT(glm::length(Flat(a) - Vec2(12, 2)), 0.1f);
}
} // namespace
} // namespace isle

namespace isle {
namespace {
TEST(Navigation, ABlockerStopsBodiesAndAgentsWhileActive) {
    NavWorld w;
    w.Ground({0, 0}, {20, 20});
    SceneObject* blocker = w.scene.CreateObject("cell blocker");
    blocker->transform.SetPosition({0, 1, 0});
    // Covers x from -1 to 1 and the ground's full length along z, leaving no way round.
    AddBlocker(*blocker, {0, 0, 0}, {2, 2, 20});
    SceneObject* player = w.scene.CreateObject("player");
    player->transform.SetPosition({-5, 0.5f, 0});
    player->AddComponent<Collider>()->shape = Collider::Shape::Sphere;
    auto* body = player->AddComponent<RigidBody>();
    body->useGravity = false;
    body->velocity = {3, 0, 0};
    NavAgent* a = w.Agent({-5, 3}, {5, 3});
    w.Steps(200);
    // The sphere rests against the face at x = -1, half a metre from its centre.
    EXPECT_NEAR(player->transform.Position().x, -1.5f, 0.02f);
    EXPECT_LT(Flat(a).x, -1.2f);
    EXPECT_TRUE(a->pathPartial);
    blocker->SetActive(false);
    // Given again because the collision took away the speed toward the blocker. The agent needs no
    // such help and goes on to its old destination.
    body->velocity = {3, 0, 0};
    w.Steps(200);
    EXPECT_GT(player->transform.Position().x, 5);
    EXPECT_LT(glm::length(Flat(a) - Vec2(5, 3)), 0.1f);
}
} // namespace
} // namespace isle
