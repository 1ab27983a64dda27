#pragma once
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/core/engine_system.h"
#include "platform/physics/broad_grid.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"

namespace isle {
class Scene;
class SceneObject;

struct RaycastHit {
    Collider* collider = nullptr;
    Vec3 point{0, 0, 0};
    float distance = 0;
};

enum class Triggers { Include, Ignore };

// Bodies, solid colliders, triggers and the physics queries.
//
// Every physics step, after the components' physics-step callbacks:
//  1. every enabled, non-kinematic body of an active object gains gravity, loses speed to
//     damping, then moves by its velocity and turns by its angular velocity. A body with
//     solid colliders of its own slides along every other solid collider that is not part
//     of a moving body (moving bodies pass through each other);
//  2. trigger pairs are found: two colliders, at least one a trigger, at least one belonging
//     to a body, not both of the same body. All "left" events go out first, then all
//     "entered" events, each in the creation order of the pair's colliders. The collider's
//     object's enabled components get the call, and so does its body's object when that
//     is a parent.
// A collider that is switched off, or whose object goes inactive, is "left" on the next
// step by what it touched (and by the body it is a part of), while its own object hears
// nothing; one whose object is destroyed is "left" in the same frame's late turn, while it
// still exists.
class PhysicsSystem : public EngineSystem {
public:
    explicit PhysicsSystem(Scene& scene) : scene_(scene) {}

    Vec3 gravity{0, -9.81f, 0};

    void PhysicsStep(Engine&, float dt) override;
    void Late(Engine&) override;

    // Colliders that overlap, in creation order.
    std::vector<Collider*> OverlapSphere(Vec3 center, float radius, Triggers = Triggers::Include) const;
    std::vector<Collider*> OverlapBox(Vec3 center, Vec3 halfExtents, Quat rotation = Quat(1, 0, 0, 0),
                                      Triggers = Triggers::Include) const;
    // The nearest collider along a ray (direction need not be unit length).
    std::optional<RaycastHit> Raycast(Vec3 origin, Vec3 direction, float maxDistance = INFINITY,
                                      Triggers = Triggers::Include) const;
    // The nearest collider that accepts taps; others neither count nor hide it.
    std::optional<RaycastHit> RaycastTaps(Vec3 origin, Vec3 direction, float maxDistance = INFINITY) const;

    // Colliders and bodies announce themselves when created.
    void Add(Collider* collider);
    void Add(RigidBody* body);

    // Trigger pairs that overlapped at the last step.
    size_t TouchingPairs() const { return pairs_.size(); }

private:
    struct ColliderRef {
        Collider* collider;
        const SceneObject* object; // read only while the slot holds it (serial)
        uint32_t slot;
        uint64_t serial;
        uint64_t order;
        RigidBody* body = nullptr; // as found at bodiesSeen
        uint32_t bodiesSeen = 0;
        bool taking = false; // took part at the last step
    };
    struct BodyRef {
        RigidBody* body;
        uint32_t slot;
        uint64_t serial;
        uint64_t order;
    };
    struct Item {
        Collider* collider;
        RigidBody* body;
        int movingIndex;   // index of the moving body it belongs to, or -1
        uint32_t revision; // of the collider's kept shape, when taken
        WorldShape shape;
    };
    struct BodySlot {
        uint32_t stamp = 0;
        RigidBody* body = nullptr;
        int moving = -1; // its index among the moving bodies
    };
    struct Side {
        Collider* collider;
        uint32_t slot;
        uint64_t serial;
        uint32_t generation;
        uint32_t epoch;
    };
    struct Pair {
        uint64_t orderA, orderB; // creation orders, A < B
        Side a, b;
    };

    void PurgeAndSort();
    void CollectItems();
    RigidBody* BodyOf(const SceneObject& object) const;
    void MoveBodies(float dt);
    // One body's step: gravity and damping, the slide along what stands still, the turn.
    void MoveOne(int movingIndex, float dt);
    static constexpr uint32_t kMaxSolidParts = 16;
    uint32_t SolidParts(const uint32_t* all, uint32_t count, uint32_t (&solid)[kMaxSolidParts]) const;
    // Moves the solid parts by v over dt in sub-steps, pushed out of what they run into
    // (v loses what goes into it); the offset they made.
    Vec3 Slide(const uint32_t* solid, uint32_t count, Vec3& v, float dt);
    void PushOut(const uint32_t* solid, uint32_t count, Vec3& offset, Vec3& v) const;
    bool Turn(RigidBody& rb, float dt) const; // whether it turned
    void FollowBody(const uint32_t* all, uint32_t count, Vec3 offset, bool turned);
    void FindPairs(); // into found_
    void Dispatch(std::vector<Pair>& current);
    void SendPairEvent(const Pair& p, bool entered);
    void Send(const Side& to, Collider& other, bool entered, bool toOwnObject = true);
    // The side's collider was switched off (or its object went inactive or back to the
    // pool) since the pair was found.
    bool SwitchedOff(const Side& s) const;
    SceneObject* Existing(const Side& s) const;
    bool Unchanged(const Side& s) const;
    Side SideOf(Collider* c) const;

    // Queries look through a grid of every known collider's bounds, built at the first
    // query after a physics step, plus those whose objects moved since (the scene's moved
    // list). Switching and activation are checked on the candidates, so they count at once;
    // a collider's own fields (size, radius, ...) written between steps count from the next.
    struct QueryIndex {
        std::vector<ColliderRef> all; // creation order
        std::vector<Aabb> boxes;
        std::vector<uint32_t> ids;
        BroadGrid grid;
        Aabb bounds;
        std::vector<ColliderRef> moved; // since the grid was built
        uint32_t epoch = 1;             // a collider whose moved mark equals it is in `moved`
        bool stale = true;
        std::vector<uint32_t> seen;
        uint32_t seenStamp = 0;
        std::vector<std::pair<uint64_t, Collider*>> hits;
    };
    void PrepareQuery() const;
    std::vector<Collider*> Overlapping(const WorldShape& probe, Triggers triggers) const;
    void MarkMoved(Collider& c) const;
    template <class F> void ForEachNear(const Aabb& box, F&& f) const;
    template <class Accept>
    std::optional<RaycastHit> NearestHit(Vec3 origin, Vec3 direction, float maxDistance,
                                         Accept&& accept) const;
    ColliderRef RefOf(Collider* c) const;

    Scene& scene_;
    mutable QueryIndex query_;
    std::vector<ColliderRef> colliders_;
    std::vector<BodyRef> bodies_;
    bool collidersSorted_ = true, bodiesSorted_ = true;
    uint64_t purgedAt_ = ~uint64_t{0}; // the scene's destroyed count at the last purge
    // Which body a collider belongs to changes only when the bodies taking part or the
    // parents change: the answer is kept per collider until then.
    std::vector<std::pair<uint32_t, RigidBody*>> bodiesNow_, bodiesBefore_;
    uint64_t reparentsBefore_ = 0;
    uint32_t bodiesEpoch_ = 1;

    // Working state of one step.
    uint32_t stamp_ = 0;
    std::vector<BodySlot> bodyBySlot_;
    std::vector<RigidBody*> moving_;
    // Kept from step to step while the same colliders take part with the same bodies.
    std::vector<Item> items_;
    uint64_t listChanges_ = 0, itemsListed_ = ~uint64_t{0}; // colliders added or purged
    uint32_t itemsBodiesEpoch_ = 0;
    std::vector<RigidBody*> movingBefore_;
    bool stillChanged_ = true;                  // the items were listed anew since the still grid was built
    std::vector<uint32_t> stillMoved_;          // items standing still whose shape changed this step
    std::vector<uint32_t> stillSlot_;           // per item standing still, its box in the still grid
    std::vector<uint32_t> ownStart_, ownItems_; // per moving body, its items
    std::vector<uint32_t> candidates_;
    std::vector<Aabb> boxes_;
    std::vector<uint32_t> ids_;
    BroadGrid still_; // everything but moving bodies, kept while it stands still
    BroadGrid moved_; // moving bodies' colliders after they moved

    std::vector<Pair> pairs_; // sorted by creation orders
    // Kept from step to step so a step asks the heap for nothing.
    std::vector<Pair> found_, kept_, lefts_, enters_;
    std::vector<uint32_t> fill_;
};
} // namespace isle
