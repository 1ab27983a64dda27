// 300 agents walking across a 100 x 100 m area with 40 obstacles: one tick (goal under
// 0.5 ms) and one path query (goal under 50 us). When Debian's Recast/Detour is there, its
// crowd walks the same agents over the same map for comparison; it is never part of the game.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "platform/core/engine.h"

#ifdef ISLE_HAVE_RECAST
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>
#endif

namespace {
using namespace isle;

constexpr int kAgents = 300;
constexpr float kSize = 100;
constexpr float kRadius = 0.5f;
// 50 ticks make one simulated second.
constexpr float kTick = 0.02f;

// An upright box seen from above; the y of these Vec2 values is the world's z.
struct Block {
    Vec2 center, size;
};

// The shared map: obstacles and walkable start and end points, from one seed.
struct Map {
    std::vector<Block> blocks;
    std::vector<Vec2> starts, goals;
    // The fixed seed gives the same map in each run, as long as the order of the draws stays the
    // same.
    Random random{7};

    // Keeps a point 1 m inside the border and 1 m off the blocks, twice the agent radius. A block
    // 4 m wide centred at x = 50 bars x between 47 and 53 wherever y is also within its reach.
    bool Free(Vec2 p) const {
        if (p.x < 1 || p.y < 1 || p.x > kSize - 1 || p.y > kSize - 1) return false;
        for (const Block& b : blocks)
            if (std::abs(p.x - b.center.x) < b.size.x / 2 + 1 &&
                std::abs(p.y - b.center.y) < b.size.y / 2 + 1)
                return false;
        return true;
    }
    // Draws until a point is free. With their margins the 40 blocks cover at most 40 x 10 x 10 =
    // 4,000 of the 98 x 98 = 9,604 square metres inside the border, so more than half of the draws
    // succeed and the loop ends soon.
    Vec2 FreePoint() {
        while (true) {
            const Vec2 p{random.Range(0.0f, kSize), random.Range(0.0f, kSize)};
            if (Free(p)) return p;
        }
    }
    // The blocks must exist before the points are drawn, since Free tests against them. Centres
    // from 8 to 92 and half sizes up to 4 leave a strip at least 4 m wide along the border.
    Map() {
        for (int i = 0; i < 40; ++i)
            blocks.push_back({{random.Range(8.0f, 92.0f), random.Range(8.0f, 92.0f)},
                              {random.Range(2.0f, 8.0f), random.Range(2.0f, 8.0f)}});
        for (int i = 0; i < kAgents; ++i) {
            starts.push_back(FreePoint());
            goals.push_back(FreePoint());
        }
    }
};

// Built on first use and const, so nothing can draw from its generator; an island copies it and
// calls FreePoint on the copy.
const Map& TheMap() {
    static const Map map;
    return map;
}

// Time per iteration by benchmark function name, written by KeepingReporter and read by main after
// the runs.
std::map<std::string, double>& Results() {
    static std::map<std::string, double> r;
    return r;
}

// The map as the game's own navigation sees it. The agent pointers refer to components in the
// engine's scene, so they are good only while that scene keeps them.
struct OurIsland {
    Engine engine;
    std::vector<NavAgent*> agents;
    Random random{11};
    Map map = TheMap();

    OurIsland() {
        Scene& scene = engine.GetScene();
        SceneObject* ground = scene.CreateObject("ground");
        // Half the 0.2 m thickness below zero puts the top of the ground at y = 0, where the
        // agents start.
        ground->transform.SetPosition({kSize / 2, -0.1f, kSize / 2});
        ground->AddComponent<NavSurface>()->size = {kSize, 0.2f, kSize};
        for (const Block& b : map.blocks) {
            SceneObject* o = scene.CreateObject("block");
            o->transform.SetPosition({b.center.x, 1, b.center.y});
            o->AddComponent<NavObstacle>()->size = {b.size.x, 2, b.size.y};
        }
        for (int i = 0; i < kAgents; ++i) {
            SceneObject* o = scene.CreateObject("agent");
            o->transform.SetPosition({map.starts[i].x, 0, map.starts[i].y});
            auto* a = o->AddComponent<NavAgent>();
            a->radius = kRadius;
            a->SetDestination({map.goals[i].x, 0, map.goals[i].y});
            agents.push_back(a);
        }
        // Called once all surfaces and obstacles are placed, so the timed loops do not begin with
        // that work pending.
        engine.Navigation().Refresh();
    }
    // Gives a new goal to agents within 1 m of theirs and leaves the others on their way. Without
    // it the crowd would come to rest and the tick would measure standing agents.
    void Retarget() {
        for (NavAgent* a : agents)
            if (glm::length(a->GetTransform().Position() - a->destination) < 1) {
                const Vec2 g = map.FreePoint();
                a->SetDestination({g.x, 0, g.y});
            }
    }
};

void BM_OurCrowdTick(benchmark::State& state) {
    OurIsland island;
    NavigationSystem& nav = island.engine.Navigation();
    // Let the first wave of path searches pass: the tick is about walking.
    for (int i = 0; i < 20; ++i)
        nav.PhysicsStep(island.engine, kTick);
    int n = 0;
    for (auto _ : state) {
        nav.PhysicsStep(island.engine, kTick);
        // Once per simulated second, with the clock stopped so that choosing goals is not counted.
        if (++n % 50 == 0) {
            state.PauseTiming();
            island.Retarget();
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_OurCrowdTick)->Unit(benchmark::kMicrosecond);

void BM_OurPathQuery(benchmark::State& state) {
    OurIsland island;
    NavigationSystem& nav = island.engine.Navigation();
    size_t i = 0, corners = 0, complete = 0, count = 0;
    double length = 0;
    for (auto _ : state) {
        // Cycles through the 300 start and goal pairs; iteration 300 takes pair 0 again.
        const Vec2 a = island.map.starts[i % kAgents], b = island.map.goals[i % kAgents];
        ++i;
        const NavPath p = nav.FindPath({a.x, 0, a.y}, {b.x, 0, b.y}, kRadius);
        corners += p.corners.size();
        // Adds 1 for a complete path, so the counter becomes a share: 285 of 300 would show as
        // 0.95.
        complete += p.complete;
        // Starting at 1 lets a path with no corner or a single one add no length.
        for (size_t k = 1; k < p.corners.size(); ++k)
            length += glm::length(p.corners[k] - p.corners[k - 1]);
        ++count;
    }
    state.counters["corners"] = static_cast<double>(corners) / static_cast<double>(count);
    state.counters["complete"] = static_cast<double>(complete) / static_cast<double>(count);
    state.counters["metres"] = length / static_cast<double>(count);
}
BENCHMARK(BM_OurPathQuery)->Unit(benchmark::kMicrosecond);

// A 10 x 10 m raft on the water beside the map, sailing along it 0.11 m a step or only
// rising and falling on the swell in place: what the grid redoes for it each step.
void BM_OurRaftStep(benchmark::State& state) {
    const bool sailing = state.range(0) != 0;
    OurIsland island;
    NavigationSystem& nav = island.engine.Navigation();
    SceneObject* raft = island.engine.GetScene().CreateObject("raft");
    // The 10 m wide raft spans x from 101 to 111, leaving a 1 m gap to the ground's edge at 100.
    const float x = kSize + 6;
    raft->transform.SetPosition({x, 0, 5});
    raft->AddComponent<NavSurface>()->size = {10, 0.2f, 10};
    nav.Refresh();
    // Read after the refresh that first places the raft, so only the steps in the loop count.
    const uint64_t before = nav.CellsRecomputed();
    float z = 5, phase = 0;
    for (auto _ : state) {
        phase += 0.13f;
        // Past 95 the raft jumps back to 5, which keeps its 10 m length beside the map; one
        // passage takes about 810 steps.
        if (sailing) z = z > kSize - 5 ? 5 : z + 0.111f;
        raft->transform.SetPosition({x, 0.18f * std::sin(phase), z});
        nav.Refresh();
    }
    // Divided by the iterations, this shows the cells recomputed per step.
    state.counters["cells"] = benchmark::Counter(static_cast<double>(nav.CellsRecomputed() - before),
                                                 benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_OurRaftStep)->ArgName("sailing")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

#ifdef ISLE_HAVE_RECAST
// The same map built into a Detour navigation mesh, with a query and a crowd on top. The three raw
// pointers are owned here and freed in the destructor.
struct DetourIsland {
    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    dtCrowd* crowd = nullptr;
    dtQueryFilter filter;
    Map map = TheMap();
    // Half sizes of the box searched for a nearby polygon: 2 m to the sides, 4 m up and down.
    const float extents[3] = {2, 4, 2};

    DetourIsland() {
        // The ground and the obstacles as triangles; obstacle faces never walkable.
        std::vector<float> verts{0, 0, 0, kSize, 0, 0, kSize, 0, kSize, 0, 0, kSize};
        std::vector<int> tris{0, 2, 1, 0, 3, 2};
        std::vector<unsigned char> areas{RC_WALKABLE_AREA, RC_WALKABLE_AREA};
        for (const Block& b : map.blocks) {
            // Index of the block's first corner. The ground takes vertices 0 to 3, so the first
            // block starts at 4 and the second at 12.
            const int base = static_cast<int>(verts.size() / 3);
            // The bits of k choose the corner: 1 the far x side, 2 the top, 4 the far z side.
            // Corner 5 is thus far x, bottom, far z. The face table below relies on this
            // numbering.
            for (int k = 0; k < 8; ++k) {
                verts.push_back(b.center.x + (k & 1 ? 0.5f : -0.5f) * b.size.x);
                verts.push_back(k & 2 ? 2.0f : -0.5f);
                verts.push_back(b.center.y + (k & 4 ? 0.5f : -0.5f) * b.size.y);
            }
            const int faces[12][3] = {{0, 1, 3}, {0, 3, 2}, {4, 6, 7}, {4, 7, 5}, {0, 4, 5}, {0, 5, 1},
                                      {2, 3, 7}, {2, 7, 6}, {0, 2, 6}, {0, 6, 4}, {1, 5, 7}, {1, 7, 3}};
            for (const auto& f : faces) {
                for (int v : f)
                    tris.push_back(base + v);
                // One area per triangle, in the same order as tris.
                areas.push_back(RC_NULL_AREA);
            }
        }
        // Recast counts these limits in cells of 0.25 m across and 0.2 m high: radius 2 is 0.5 m,
        // height 10 is 2 m and climb 2 is 0.4 m. They have to agree with the metres given to
        // Detour further down, so a change of cell size means changing both.
        rcConfig cfg{};
        cfg.cs = 0.25f;
        cfg.ch = 0.2f;
        cfg.walkableSlopeAngle = 45;
        cfg.walkableHeight = 10;
        cfg.walkableClimb = 2;
        cfg.walkableRadius = 2;
        cfg.maxEdgeLen = 48;
        cfg.maxSimplificationError = 1.3f;
        cfg.minRegionArea = 64;
        cfg.mergeRegionArea = 400;
        cfg.maxVertsPerPoly = 6;
        cfg.detailSampleDist = 1.5f;
        cfg.detailSampleMaxError = 0.2f;
        // The height range encloses the blocks, which reach from -0.5 to 2.
        const float bmin[3] = {0, -1, 0}, bmax[3] = {kSize, 3, kSize};
        rcVcopy(cfg.bmin, bmin);
        rcVcopy(cfg.bmax, bmax);
        rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
        rcContext ctx(false);
        rcHeightfield* hf = rcAllocHeightfield();
        rcCreateHeightfield(&ctx, *hf, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch);
        rcRasterizeTriangles(&ctx, verts.data(), static_cast<int>(verts.size() / 3), tris.data(),
                             areas.data(), static_cast<int>(areas.size()), *hf, cfg.walkableClimb);
        // The filters change which spans are walkable, so they run before the compact heightfield
        // is built from those spans.
        rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *hf);
        rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf);
        rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *hf);
        rcCompactHeightfield* chf = rcAllocCompactHeightfield();
        rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf, *chf);
        // Takes the agent radius off the walkable edges before regions are formed, so an agent's
        // centre may follow the mesh border without its body entering a block.
        rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf);
        // The region builder floods outward using these distances, so they must be computed first.
        rcBuildDistanceField(&ctx, *chf);
        rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea);
        rcContourSet* cset = rcAllocContourSet();
        rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset);
        rcPolyMesh* pm = rcAllocPolyMesh();
        rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pm);
        rcPolyMeshDetail* dm = rcAllocPolyMeshDetail();
        rcBuildPolyMeshDetail(&ctx, *pm, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dm);
        // Detour's default filter passes only polygons with a flag set, and the flags start at
        // zero; without this loop no search would find a polygon.
        for (int i = 0; i < pm->npolys; ++i)
            if (pm->areas[i] == RC_WALKABLE_AREA) pm->flags[i] = 1;

        dtNavMeshCreateParams p{};
        p.verts = pm->verts;
        p.vertCount = pm->nverts;
        p.polys = pm->polys;
        p.polyAreas = pm->areas;
        p.polyFlags = pm->flags;
        p.polyCount = pm->npolys;
        p.nvp = pm->nvp;
        p.detailMeshes = dm->meshes;
        p.detailVerts = dm->verts;
        p.detailVertsCount = dm->nverts;
        p.detailTris = dm->tris;
        p.detailTriCount = dm->ntris;
        // In metres here, matching the cell counts in cfg.
        p.walkableHeight = 2;
        p.walkableRadius = kRadius;
        p.walkableClimb = 0.4f;
        rcVcopy(p.bmin, pm->bmin);
        rcVcopy(p.bmax, pm->bmax);
        p.cs = cfg.cs;
        p.ch = cfg.ch;
        p.buildBvTree = true;
        unsigned char* data = nullptr;
        int size = 0;
        dtCreateNavMeshData(&p, &data, &size);
        mesh = dtAllocNavMesh();
        // The flag hands the data block to the mesh, which frees it along with itself.
        mesh->init(data, size, DT_TILE_FREE_DATA);
        query = dtAllocNavMeshQuery();
        query->init(mesh, 4096);
        // Detour has copied what it needs into its own block, so the intermediate results can go.
        rcFreeHeightField(hf);
        rcFreeCompactHeightfield(chf);
        rcFreeContourSet(cset);
        rcFreePolyMesh(pm);
        rcFreePolyMeshDetail(dm);

        crowd = dtAllocCrowd();
        crowd->init(kAgents, kRadius, mesh);
        for (int i = 0; i < kAgents; ++i) {
            dtCrowdAgentParams ap{};
            ap.radius = kRadius;
            ap.height = 2;
            ap.maxAcceleration = 8;
            ap.maxSpeed = 3.5f;
            // 6 m for neighbours and 15 m for shortening paths.
            ap.collisionQueryRange = kRadius * 12;
            ap.pathOptimizationRange = kRadius * 30;
            ap.separationWeight = 2;
            ap.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                             DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
            ap.obstacleAvoidanceType = 3;
            const float pos[3] = {map.starts[i].x, 0, map.starts[i].y};
            // Agents fill the empty crowd in order, so idx equals i; Retarget counts on that.
            const int idx = crowd->addAgent(pos, &ap);
            Target(idx, map.goals[i]);
        }
    }
    // The crowd and the query refer to the mesh, so it goes last.
    ~DetourIsland() {
        dtFreeCrowd(crowd);
        dtFreeNavMeshQuery(query);
        dtFreeNavMesh(mesh);
    }
    // Detour steers toward a point on a polygon, so the goal is first moved to the nearest one.
    void Target(int idx, Vec2 g) {
        const float pos[3] = {g.x, 0, g.y};
        dtPolyRef ref = 0;
        float nearest[3];
        query->findNearestPoly(pos, extents, &filter, &ref, nearest);
        crowd->requestMoveTarget(idx, ref, nearest);
    }
    void Retarget() {
        for (int i = 0; i < kAgents; ++i) {
            const dtCrowdAgent* a = crowd->getAgent(i);
            // Compared with the adjusted target across the ground only; the squared distance
            // against 1 means within 1 m.
            const float dx = a->npos[0] - a->targetPos[0], dz = a->npos[2] - a->targetPos[2];
            if (dx * dx + dz * dz < 1) Target(i, map.FreePoint());
        }
    }
};

// Same warm-up, tick length and retarget rhythm as BM_OurCrowdTick, so the two times can be
// divided.
void BM_DetourCrowdTick(benchmark::State& state) {
    DetourIsland island;
    for (int i = 0; i < 20; ++i)
        island.crowd->update(kTick, nullptr);
    int n = 0;
    for (auto _ : state) {
        island.crowd->update(kTick, nullptr);
        if (++n % 50 == 0) {
            state.PauseTiming();
            island.Retarget();
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_DetourCrowdTick)->Unit(benchmark::kMicrosecond);

void BM_DetourPathQuery(benchmark::State& state) {
    DetourIsland island;
    size_t i = 0, paths = 0;
    double length = 0;
    // Room for 512 polygons and 64 corners of three floats; the limits are passed to the calls
    // below.
    dtPolyRef path[512];
    float straight[3 * 64];
    for (auto _ : state) {
        const Vec2 a = island.map.starts[i % kAgents], b = island.map.goals[i % kAgents];
        ++i;
        const float pa[3] = {a.x, 0, a.y}, pb[3] = {b.x, 0, b.y};
        dtPolyRef ra = 0, rb = 0;
        float na[3], nb[3];
        // Finding the end polygons is part of the timed query, because findPath needs them to
        // start from.
        island.query->findNearestPoly(pa, island.extents, &island.filter, &ra, na);
        island.query->findNearestPoly(pb, island.extents, &island.filter, &rb, nb);
        int count = 0, corners = 0;
        island.query->findPath(ra, rb, na, nb, &island.filter, path, &count, 512);
        island.query->findStraightPath(na, nb, path, count, straight, nullptr, nullptr, &corners, 64);
        // Sums lengths across the ground, leaving out height. For k = 1 it takes x from entries 3
        // and 0, and z from 5 and 2.
        for (int k = 1; k < corners; ++k)
            length +=
                std::hypot(straight[3 * k] - straight[3 * k - 3], straight[3 * k + 2] - straight[3 * k - 1]);
        ++paths;
    }
    state.counters["metres"] = length / static_cast<double>(paths);
}
BENCHMARK(BM_DetourPathQuery)->Unit(benchmark::kMicrosecond);
#endif

// Prints the runs as usual and keeps their times for the comparison at the end.
class KeepingReporter : public benchmark::ConsoleReporter {
public:
    KeepingReporter() : ConsoleReporter(OO_Tabular) {}
    // Keeps plain runs and medians and passes over other aggregates such as the mean. A later
    // result replaces an earlier one of the same function, so rows that differ only in their
    // arguments share one entry.
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs)
            if (r.aggregate_name.empty() || r.aggregate_name == "median")
                Results()[r.run_name.function_name] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
};
} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    KeepingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto& r = Results();
    // Prints nothing unless both times are there, as when a command-line filter left one out. The
    // counts are tested first because indexing the map would insert a zero. Detour at 30 us
    // against 20 us gives 1.50.
    auto ratio = [&](const char* theirs, const char* ours) {
        if (r.count(theirs) && r.count(ours) && r[ours] > 0)
            std::printf("%s / %s: %.2f (above 1: ours is faster)\n", theirs, ours, r[theirs] / r[ours]);
    };
#ifdef ISLE_HAVE_RECAST
    ratio("BM_DetourCrowdTick", "BM_OurCrowdTick");
    ratio("BM_DetourPathQuery", "BM_OurPathQuery");
#else
    std::printf("Recast/Detour not found: no comparison\n");
#endif
    benchmark::Shutdown();
    return 0;
}
