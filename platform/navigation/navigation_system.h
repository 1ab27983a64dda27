#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/engine_system.h"
#include "platform/navigation/crowd_cells.h"
#include "platform/navigation/nav_agent.h"
#include "platform/navigation/nav_grid.h"
#include "platform/navigation/nav_layer.h"
#include "platform/navigation/nav_obstacle.h"
#include "platform/navigation/nav_path.h"
#include "platform/navigation/nav_surface.h"

namespace isle {
class Scene;

struct NavPath {
    std::vector<Vec3> corners; // from (near) the start to the goal or the nearest reachable point
    bool complete = false;     // the goal itself is reached
};

// The walkable area and the agents on it.
//
// The area is a grid of cells (cellSize, a quarter metre by default) covered by enabled
// NavSurfaces of active objects, minus enabled NavObstacles. Each physics step, before the
// bodies move, surfaces and obstacles that were switched, moved or resized have the cells
// under their old and new place recomputed, nothing more; agents whose path crosses such
// a place look for a new one.
//
// Agents move once per physics step: along the shortest path's corners, accelerating up
// to their speed and slowing down to stop within their stopping distance, turning towards
// where they go at their angular speed, pushing each other apart and never leaving the
// cells wide enough for them. At most kPathsPerStep new paths are found per step; the rest
// wait for the next.
class NavigationSystem : public EngineSystem {
public:
    static constexpr int kPathsPerStep = 32;
    // Agents an agent steers round and keeps apart from: the nearest ones.
    static constexpr int kMostNeighbours = 8;

    explicit NavigationSystem(Scene& scene) : scene_(scene) {}

    void PhysicsStep(Engine&, float dt) override;

    // Applies changes of surfaces and obstacles now (the physics step does it anyway).
    void Refresh();

    NavPath FindPath(Vec3 from, Vec3 to, float agentRadius = 0.5f);
    std::optional<Vec3> NearestWalkable(Vec3 point, float maxDistance = 2, float agentRadius = 0);
    bool LineWalkable(Vec3 from, Vec3 to, float agentRadius = 0);
    bool Walkable(Vec3 point, float agentRadius = 0);

    float CellSize() const { return grid_.cellSize; }
    // Before the first surface appears.
    void SetCellSize(float size) { grid_.cellSize = size > 0.01f ? size : 0.01f; }
    // Cells recomputed so far, to check that a change stays local.
    uint64_t CellsRecomputed() const { return cellsRecomputed_; }

    void Add(NavSurface* s);
    void Add(NavObstacle* o);
    void Add(NavAgent* a);

private:
    // What every step reads of a box that stands still comes first, in one cache line.
    struct Box {
        Component* component;
        const SceneObject* object; // read only while the slot holds it (serial)
        uint32_t slot;
        uint64_t serial;
        bool surface;
        uint32_t surfaceId;   // its cells' height in the grid; 0 for obstacles
        bool counted = false; // in the grid as it is now
        // Seen standing where it was counted when its transform had made quietChanges.
        bool quiet = false;
        uint32_t quietChanges = 0;
        Vec3 center{0}, size{0};
        Mat4 pose{1};
        Footprint footprint;
        bool settling = false; // turning or growing, last seen at settlingPose
        Mat4 settlingPose{1};
    };
    struct Walker {
        NavAgent* agent;
        uint32_t slot;
        uint64_t serial;
        uint64_t order;
        uint32_t generation;
        std::vector<Vec3> corners;
        size_t next = 0;
        Vec3 plannedFor{0};
        bool hasPath = false, wantsPath = false, arrived = false;
        double retryAt = 0;
    };
    struct Moving {
        Walker* walker;
        NavLayer* layer;
        Vec3 position, velocity;
        float radius;
        bool blocked = false;
    };

    NavLayer& LayerFor(float radius);
    void RebuildAll();
    void ApplyChange(const Aabb& where);
    void Lift();
    Aabb CellArea(const CellRect& r) const; // the ground the cells cover, at any height
    void Plan(Walker& w, Vec3 position);
    void MoveAgents(float dt);
    void FindNeighbours(const std::vector<Moving>& moving);
    bool Neighbours(uint32_t i, uint32_t j) const; // j is among i's
    void Steer(std::vector<Moving>& moving, size_t index, float dt);
    void Separate(std::vector<Moving>& moving);
    void StayOnArea(Moving& m, Vec3 from);

    Scene& scene_;
    NavGrid grid_;
    bool built_ = false;
    int cutFrom_[2] = {0, 0}; // the size of the last area too large for the grid, told once
    std::vector<std::unique_ptr<NavLayer>> layers_; // by width in cells
    PathSearch search_;
    std::vector<Box> boxes_;
    std::vector<Walker> walkers_;
    bool walkersSorted_ = true;
    // The scene's destroyed count when gone boxes, and gone agents, were last dropped.
    uint64_t purgedAt_ = 0, walkersPurgedAt_ = 0;
    std::vector<CellRect> changed_; // this step, for agents to re-route
    uint32_t lastSurfaceId_ = 0;
    std::vector<uint32_t> freeSurfaceIds_;
    struct Lifted {
        size_t box;
        float was; // its top before
    };
    std::vector<Lifted> lifted_; // surfaces risen or sunk in place this refresh
    std::vector<const Footprint*> liftedOver_;
    uint64_t cellsRecomputed_ = 0;
    double time_ = 0;
    size_t planCursor_ = 0;
    CrowdCells crowd_;
    std::vector<Vec3> spots_;
    std::vector<std::pair<uint32_t, uint32_t>> pairs_;  // neighbours to keep apart, each pair once
    std::vector<uint32_t> neighbourStart_, neighbours_; // per moving agent, those near it
    // Kept from step to step so moving the crowd asks the heap for nothing.
    std::vector<Moving> moving_;
    std::vector<Vec2> points_;
    std::vector<Vec3> from_;
};
} // namespace isle
