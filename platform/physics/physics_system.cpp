#include "platform/physics/physics_system.h"

#include <algorithm>

#include "platform/core/scene.h"

namespace isle {
namespace {
constexpr int kMaxSubsteps = 32;
constexpr int kResolveIterations = 4;
constexpr float kContactSlop = 1e-5f;
constexpr size_t kFewMoving = 16;

float SmallestExtent(const WorldShape& s) {
    if (!s.box) return s.radius;
    return std::min({s.half.x, s.half.y, s.half.z});
}
} // namespace

PhysicsSystem::ColliderRef PhysicsSystem::RefOf(Collider* c) const {
    const SceneObject& o = c->Object();
    return {c, &o, o.Handle().index, o.Serial(), c->CreationOrder()};
}

void PhysicsSystem::Add(Collider* c) {
    if (!colliders_.empty() && colliders_.back().order > c->CreationOrder()) collidersSorted_ = false;
    colliders_.push_back(RefOf(c));
    ++listChanges_;
    c->marks_.known = true;
    scene_.MarkCarriesColliders(c->Object());
    MarkMoved(*c);
}

void PhysicsSystem::Add(RigidBody* b) {
    const SceneObject& o = b->Object();
    if (!bodies_.empty() && bodies_.back().order > b->CreationOrder()) bodiesSorted_ = false;
    bodies_.push_back({b, o.Handle().index, o.Serial(), b->CreationOrder()});
}

void PhysicsSystem::PurgeAndSort() {
    // Entries are added for living objects: they can only have died if something was destroyed.
    if (purgedAt_ != scene_.DestroyedCount()) {
        purgedAt_ = scene_.DestroyedCount();
        if (std::erase_if(colliders_,
                          [&](const ColliderRef& r) { return !scene_.IsAlive(r.slot, r.serial); }))
            ++listChanges_;
        std::erase_if(bodies_, [&](const BodyRef& r) { return !scene_.IsAlive(r.slot, r.serial); });
    }
    if (!collidersSorted_) {
        std::stable_sort(colliders_.begin(), colliders_.end(),
                         [](const ColliderRef& a, const ColliderRef& b) { return a.order < b.order; });
        ++listChanges_;
    }
    if (!bodiesSorted_)
        std::stable_sort(bodies_.begin(), bodies_.end(),
                         [](const BodyRef& a, const BodyRef& b) { return a.order < b.order; });
    collidersSorted_ = bodiesSorted_ = true;
}

RigidBody* PhysicsSystem::BodyOf(const SceneObject& object) const {
    for (const Transform* t = &object.transform; t; t = t->Parent()) {
        const uint32_t slot = t->Object().Handle().index;
        if (slot < bodyBySlot_.size() && bodyBySlot_[slot].stamp == stamp_) return bodyBySlot_[slot].body;
    }
    return nullptr;
}

void PhysicsSystem::CollectItems() {
    ++stamp_;
    moving_.clear();
    bodiesNow_.clear();
    for (const BodyRef& r : bodies_) {
        RigidBody* b = r.body;
        if (!b->enabled || !b->Object().ActiveInHierarchy()) continue;
        if (r.slot >= bodyBySlot_.size()) bodyBySlot_.resize(r.slot + 1);
        BodySlot& slot = bodyBySlot_[r.slot];
        if (slot.stamp == stamp_) continue; // a second body on one object counts once
        slot = {stamp_, b, -1};
        bodiesNow_.push_back({r.slot, b});
        if (!b->isKinematic) {
            slot.moving = static_cast<int>(moving_.size());
            moving_.push_back(b);
        }
    }
    if (bodiesNow_ != bodiesBefore_ || reparentsBefore_ != scene_.ReparentCount()) {
        ++bodiesEpoch_;
        bodiesBefore_.swap(bodiesNow_);
        reparentsBefore_ = scene_.ReparentCount();
    }
    // The list of items is kept while the same colliders take part with the same bodies;
    // then only the shapes of those that moved or changed are taken again.
    bool relist =
        itemsListed_ != listChanges_ || itemsBodiesEpoch_ != bodiesEpoch_ || moving_ != movingBefore_;
    // One pass: whether each still takes part, and while the list holds, its item's shape.
    size_t next = 0;
    for (ColliderRef& r : colliders_) {
        Collider* c = r.collider;
        // TakesPart and ShapeInWorld's first look, on the object kept beside the collider:
        // most colliders stand still, and the two reads need not wait for each other.
        const bool takes = c->enabled && r.object->ActiveInHierarchy();
        if (takes != r.taking) {
            r.taking = takes;
            relist = true;
        }
        if (relist || !takes) continue;
        Item& it = items_[next++];
        if (it.movingIndex < 0 && c->ShapeKept(r.object->transform) && c->kept_.revision == it.revision)
            continue;
        const WorldShape& shape = c->ShapeInWorld();
        const uint32_t revision = c->kept_.revision;
        // A moving body's items were carried along by the last step: always taken anew.
        if (it.movingIndex < 0 && revision == it.revision) continue;
        it.shape = shape;
        it.revision = revision;
        if (it.movingIndex < 0) stillMoved_.push_back(static_cast<uint32_t>(&it - items_.data()));
    }
    if (!relist) return;
    itemsListed_ = listChanges_;
    itemsBodiesEpoch_ = bodiesEpoch_;
    movingBefore_ = moving_;
    stillChanged_ = true;
    items_.clear();
    for (ColliderRef& r : colliders_) {
        Collider* c = r.collider;
        if (!r.taking) continue;
        if (r.bodiesSeen != bodiesEpoch_) {
            r.body = BodyOf(c->Object());
            r.bodiesSeen = bodiesEpoch_;
        }
        const WorldShape& shape = c->ShapeInWorld();
        items_.push_back({c, r.body, -1, c->kept_.revision, shape});
    }
    // Moving bodies in creation order; their solid items listed per body.
    ownStart_.assign(moving_.size() + 1, 0);
    for (Item& it : items_) {
        if (!it.body) continue;
        it.movingIndex = bodyBySlot_[it.body->Object().Handle().index].moving;
        if (it.movingIndex >= 0) ++ownStart_[it.movingIndex + 1];
    }
    for (size_t i = 0; i < moving_.size(); ++i)
        ownStart_[i + 1] += ownStart_[i];
    ownItems_.resize(ownStart_.back());
    std::vector<uint32_t>& fill = fill_;
    fill.assign(ownStart_.begin(), ownStart_.end() - 1);
    for (uint32_t i = 0; i < items_.size(); ++i) {
        const Item& it = items_[i];
        if (it.movingIndex >= 0) ownItems_[fill[it.movingIndex]++] = i;
    }
}

void PhysicsSystem::MoveBodies(float dt) {
    // Everything that is not part of a moving body stands still through the step: its grid
    // is kept from step to step while nothing of it changes.
    if (stillChanged_) {
        boxes_.clear();
        ids_.clear();
        stillSlot_.resize(items_.size());
        for (uint32_t i = 0; i < items_.size(); ++i) {
            const Item& it = items_[i];
            if (it.movingIndex >= 0) continue;
            stillSlot_[i] = static_cast<uint32_t>(boxes_.size());
            boxes_.push_back(it.shape.bounds);
            ids_.push_back(i);
        }
        still_.Build(boxes_, ids_);
        stillChanged_ = false;
    } else {
        // A few of what stands still moved by themselves (a tree shaken, a cell rising).
        for (uint32_t i : stillMoved_)
            still_.Move(stillSlot_[i], items_[i].shape.bounds);
    }
    stillMoved_.clear();
    for (size_t i = 0; i < moving_.size(); ++i)
        MoveOne(static_cast<int>(i), dt);
}

void PhysicsSystem::MoveOne(int index, float dt) {
    RigidBody& rb = *moving_[index];
    Transform& t = rb.GetTransform();
    Vec3 v = rb.velocity;
    if (rb.useGravity) v += gravity * dt;
    if (rb.linearDamping > 0) v *= 1.0f / (1.0f + dt * rb.linearDamping);

    const uint32_t* all = ownItems_.data() + ownStart_[index];
    const uint32_t allCount = ownStart_[index + 1] - ownStart_[index];
    uint32_t solid[kMaxSolidParts];
    const uint32_t solidCount = SolidParts(all, allCount, solid);
    const Vec3 offset = solidCount == 0 ? v * dt : Slide(solid, solidCount, v, dt);
    t.SetPosition(t.Position() + offset);
    rb.velocity = v;
    FollowBody(all, allCount, offset, Turn(rb, dt));
}

uint32_t PhysicsSystem::SolidParts(const uint32_t* all, uint32_t count,
                                   uint32_t (&solid)[kMaxSolidParts]) const {
    uint32_t n = 0;
    for (uint32_t k = 0; k < count && n < kMaxSolidParts; ++k)
        if (!items_[all[k]].collider->isTrigger) solid[n++] = all[k];
    return n;
}

Vec3 PhysicsSystem::Slide(const uint32_t* solid, uint32_t count, Vec3& v, float dt) {
    Aabb swept = items_[solid[0]].shape.bounds;
    float extent = INFINITY;
    for (uint32_t k = 0; k < count; ++k) {
        swept = swept.Union(items_[solid[k]].shape.bounds);
        extent = std::min(extent, SmallestExtent(items_[solid[k]].shape));
    }
    const Vec3 travel = v * dt;
    swept = swept.Union({swept.min + travel, swept.max + travel}).Expanded(0.05f);
    candidates_.clear();
    still_.Query(swept, [&](uint32_t id) {
        if (!items_[id].collider->isTrigger) candidates_.push_back(id);
    });
    // Steps no longer than half the body's thinnest part, so it cannot jump a wall.
    const float length = glm::length(travel);
    const int steps =
        std::clamp(static_cast<int>(std::ceil(length / std::max(extent * 0.5f, 1e-3f))), 1, kMaxSubsteps);
    const float h = dt / static_cast<float>(steps);
    Vec3 offset{0, 0, 0};
    for (int s = 0; s < steps; ++s) {
        offset += v * h;
        if (!candidates_.empty()) PushOut(solid, count, offset, v);
    }
    return offset;
}

void PhysicsSystem::PushOut(const uint32_t* solid, uint32_t count, Vec3& offset, Vec3& v) const {
    for (int iter = 0; iter < kResolveIterations; ++iter) {
        float deepest = kContactSlop;
        Vec3 push{0, 0, 0};
        for (uint32_t k = 0; k < count; ++k) {
            WorldShape moved = items_[solid[k]].shape;
            moved.Translate(offset);
            for (uint32_t c : candidates_) {
                Vec3 n;
                float d;
                if (Penetration(moved, items_[c].shape, n, d) && d > deepest) {
                    deepest = d;
                    push = n;
                }
            }
        }
        if (deepest <= kContactSlop) return;
        offset += push * deepest;
        const float into = glm::dot(v, push);
        if (into < 0) v -= push * into;
    }
}

bool PhysicsSystem::Turn(RigidBody& rb, float dt) const {
    Vec3 w = rb.angularVelocity;
    if (rb.angularDamping > 0) w *= 1.0f / (1.0f + dt * rb.angularDamping);
    rb.angularVelocity = w;
    const float speed = glm::length(w);
    if (rb.freezeRotation || !(speed > 1e-6f)) return false;
    Transform& t = rb.GetTransform();
    t.SetRotation(glm::angleAxis(speed * dt, w / speed) * t.Rotation());
    return true;
}

// The body's colliders follow it for the trigger pass.
void PhysicsSystem::FollowBody(const uint32_t* all, uint32_t count, Vec3 offset, bool turned) {
    for (uint32_t k = 0; k < count; ++k) {
        Item& it = items_[all[k]];
        if (turned)
            it.shape = it.collider->ShapeInWorld();
        else
            it.shape.Translate(offset);
    }
}

PhysicsSystem::Side PhysicsSystem::SideOf(Collider* c) const {
    const SceneObject& o = c->Object();
    return {c, o.Handle().index, o.Serial(), o.Handle().generation, c->Epoch()};
}

void PhysicsSystem::FindPairs() {
    // Every pair has a body on one side: each body's collider looks through the colliders
    // standing still and those of moving bodies (which moved this step). A pair of two
    // bodies' colliders is taken from the side listed first.
    boxes_.clear();
    ids_.clear();
    for (uint32_t i = 0; i < items_.size(); ++i)
        if (items_[i].movingIndex >= 0) {
            boxes_.push_back(items_[i].shape.bounds);
            ids_.push_back(i);
        }
    // A handful of moving parts are looked through one by one: a grid over them costs more.
    const bool fewMoving = ids_.size() <= kFewMoving;
    if (!fewMoving) moved_.Build(boxes_, ids_);
    std::vector<Pair>& found = found_;
    found.clear();
    for (uint32_t bi = 0; bi < items_.size(); ++bi) {
        const Item& b = items_[bi];
        if (!b.body) continue;
        const auto consider = [&](uint32_t ci) {
            const Item& c = items_[ci];
            if (ci == bi || (c.body && ci < bi) || c.body == b.body) return;
            if (!b.collider->isTrigger && !c.collider->isTrigger) return;
            if (!Overlap(b.shape, c.shape)) return;
            Collider* x = b.collider;
            Collider* y = c.collider;
            if (y->CreationOrder() < x->CreationOrder()) std::swap(x, y);
            found.push_back({x->CreationOrder(), y->CreationOrder(), SideOf(x), SideOf(y)});
        };
        still_.Query(b.shape.bounds, consider);
        if (!fewMoving) {
            moved_.Query(b.shape.bounds, consider);
            continue;
        }
        for (size_t k = 0; k < ids_.size(); ++k)
            if (boxes_[k].Overlaps(b.shape.bounds)) consider(ids_[k]);
    }
    std::sort(found.begin(), found.end(), [](const Pair& x, const Pair& y) {
        return x.orderA != y.orderA ? x.orderA < y.orderA : x.orderB < y.orderB;
    });
}

// The slot may have been given to another object; the serial tells. The object found may already
// be marked destroyed, which Send, Unchanged and Late check themselves.
SceneObject* PhysicsSystem::Existing(const Side& s) const {
    SceneObject* o = scene_.ObjectInSlot(s.slot);
    return o && o->Serial() == s.serial ? o : nullptr;
}

// Whether the side still stands as FindPairs saw it: same generation, not switched off through
// SetEnabled since, and taking part. Existing is asked first, so the collider pointer is not used
// once its object is gone.
bool PhysicsSystem::Unchanged(const Side& s) const {
    const SceneObject* o = Existing(s);
    return o && !o->IsDestroyed() && o->Handle().generation == s.generation &&
           s.collider->Epoch() == s.epoch && s.collider->TakesPart();
}

bool PhysicsSystem::SwitchedOff(const Side& s) const {
    const SceneObject* o = Existing(s);
    return o && !o->IsDestroyed() &&
           (o->Handle().generation != s.generation || s.collider->Epoch() != s.epoch ||
            !s.collider->TakesPart());
}

void PhysicsSystem::Send(const Side& to, Collider& other, bool entered, bool toOwnObject) {
    SceneObject* o = Existing(to);
    if (!o || o->IsDestroyed() || !o->ActiveInHierarchy()) return;
    // The body's object hears about its colliders on children too.
    SceneObject* bodyObject = nullptr;
    for (Transform* t = o->transform.Parent(); t; t = t->Parent())
        if (t->Object().GetComponent<RigidBody>()) {
            bodyObject = &t->Object();
            break;
        }
    if (o->GetComponent<RigidBody>()) bodyObject = nullptr;
    // Those there now (a callback may add components), on the stack for the usual few.
    const size_t own = o->Components().size();
    const size_t total = own + (bodyObject ? bodyObject->Components().size() : 0);
    constexpr size_t kOnStack = 16;
    Component* onStack[kOnStack];
    std::vector<Component*> many;
    Component** targets = onStack;
    if (total > kOnStack) {
        many.resize(total);
        targets = many.data();
    }
    for (size_t i = 0; i < own; ++i)
        targets[i] = o->Components()[i].get();
    for (size_t i = own; i < total; ++i)
        targets[i] = bodyObject->Components()[i - own].get();
    for (size_t i = 0; i < total; ++i) {
        Component* c = targets[i];
        if (i < own && !toOwnObject) continue;
        const SceneObject& holder = i < own ? *o : *bodyObject;
        if (holder.IsDestroyed() || !holder.ActiveInHierarchy() || !c->enabled) continue;
        if (entered)
            c->OnTriggerEntered(other);
        else
            c->OnTriggerLeft(other);
    }
}

void PhysicsSystem::SendPairEvent(const Pair& p, bool entered) {
    // Both sides must still be in memory to be named to each other.
    if (!Existing(p.a) || !Existing(p.b)) return;
    Send(p.a, *p.b.collider, entered);
    Send(p.b, *p.a.collider, entered);
}

void PhysicsSystem::Dispatch(std::vector<Pair>& current) {
    std::vector<Pair>&kept = kept_, &lefts = lefts_, &enters = enters_;
    kept.clear();
    lefts.clear();
    enters.clear();
    auto same = [](const Side& x, const Side& y) {
        return x.serial == y.serial && x.generation == y.generation && x.epoch == y.epoch;
    };
    size_t i = 0, j = 0;
    while (i < pairs_.size() || j < current.size()) {
        const bool takePrev =
            j == current.size() || (i < pairs_.size() && (pairs_[i].orderA != current[j].orderA
                                                              ? pairs_[i].orderA < current[j].orderA
                                                              : pairs_[i].orderB < current[j].orderB));
        const bool takeCur =
            i == pairs_.size() ||
            (!takePrev && !(pairs_[i].orderA == current[j].orderA && pairs_[i].orderB == current[j].orderB));
        if (takePrev) {
            lefts.push_back(pairs_[i++]);
        } else if (takeCur) {
            enters.push_back(current[j++]);
        } else {
            if (same(pairs_[i].a, current[j].a) && same(pairs_[i].b, current[j].b)) {
                kept.push_back(current[j]);
            } else {
                lefts.push_back(pairs_[i]);
                enters.push_back(current[j]);
            }
            ++i;
            ++j;
        }
    }
    // Callbacks may switch colliders, move objects or spawn new ones: the pairs kept are
    // checked again next step, and an "entered" whose collider went away meanwhile is dropped.
    pairs_.swap(kept); // the old list keeps its storage for the next step
    // A collider switched off tells its own object nothing: a zone switched off under the
    // player has not seen the player leave. Whatever it touched, and the body it is a part
    // of, hear that it is gone.
    for (const Pair& p : lefts) {
        if (!Existing(p.a) || !Existing(p.b)) continue;
        Send(p.a, *p.b.collider, false, !SwitchedOff(p.a));
        Send(p.b, *p.a.collider, false, !SwitchedOff(p.b));
    }
    for (const Pair& p : enters) {
        if (!Unchanged(p.a) || !Unchanged(p.b)) continue;
        pairs_.push_back(p);
        SendPairEvent(p, true);
    }
    std::sort(pairs_.begin(), pairs_.end(), [](const Pair& x, const Pair& y) {
        return x.orderA != y.orderA ? x.orderA < y.orderA : x.orderB < y.orderB;
    });
}

void PhysicsSystem::PhysicsStep(Engine&, float dt) {
    // The next query builds its grid afresh, so what moved until now is already counted.
    scene_.MovedColliders().clear();
    query_.stale = true;
    PurgeAndSort();
    CollectItems();
    MoveBodies(dt);
    FindPairs();
    Dispatch(found_);
}

void PhysicsSystem::Late(Engine&) {
    // Frames without a physics step or a query (time stopped) must not grow the list forever.
    if (scene_.MovedColliders().size() > 4096) {
        scene_.MovedColliders().clear();
        query_.stale = true;
    }
    // Destroyed objects are freed after this turn: tell the other side now, while both exist.
    for (int round = 0; round < 8; ++round) {
        // A callback may destroy further objects, so the list is gone through again until a round
        // finds none, at most 8 times.
        std::vector<Pair> gone;
        std::erase_if(pairs_, [&](const Pair& p) {
            const SceneObject* a = Existing(p.a);
            const SceneObject* b = Existing(p.b);
            if (a && b && !a->IsDestroyed() && !b->IsDestroyed()) return false;
            // Pairs with a side already freed are dropped without an event, as there is no object
            // left to name.
            if (a && b) gone.push_back(p);
            return true;
        });
        if (gone.empty()) return;
        for (const Pair& p : gone)
            SendPairEvent(p, false);
    }
}

// The mark equals the index's epoch once the collider is listed, so it goes in once however often
// it moves; raising the epoch in PrepareQuery voids the marks all at once.
void PhysicsSystem::MarkMoved(Collider& c) const {
    QueryIndex& q = query_;
    if (!c.marks_.known || c.marks_.moved == q.epoch) return;
    c.marks_.moved = q.epoch;
    q.moved.push_back(RefOf(&c));
}

// Brings the index up to date before a query. Reported objects have their colliders put on the
// moved list; when that grows past 32 or a quarter of the indexed colliders, whichever is more,
// the grid is built again: with 400 indexed, 100 moved are still carried and 101 are not.
void PhysicsSystem::PrepareQuery() const {
    QueryIndex& q = query_;
    std::vector<Scene::MovedObject>& reported = scene_.MovedColliders();
    if (!q.stale)
        for (const Scene::MovedObject& m : reported)
            if (const SceneObject* o = scene_.AliveAt(m.slot, m.serial))
                for (const auto& c : o->Components())
                    if (auto* collider = ComponentAs<Collider>(c.get())) MarkMoved(*collider);
    reported.clear();
    // Many moved since the grid was built: building it again costs less than checking them.
    if (!q.stale && q.moved.size() <= std::max<size_t>(32, q.all.size() / 4)) return;
    q.all.clear();
    // A query may come before the next PurgeAndSort, so dead entries are left out here and the
    // order is checked again.
    for (const ColliderRef& r : colliders_)
        if (scene_.IsAlive(r.slot, r.serial)) q.all.push_back(r);
    const auto byOrder = [](const ColliderRef& a, const ColliderRef& b) { return a.order < b.order; };
    if (!std::is_sorted(q.all.begin(), q.all.end(), byOrder))
        std::stable_sort(q.all.begin(), q.all.end(), byOrder);
    q.boxes.clear();
    q.ids.clear();
    q.bounds = {Vec3(INFINITY), Vec3(-INFINITY)};
    for (uint32_t i = 0; i < q.all.size(); ++i) {
        const Aabb b = q.all[i].collider->ShapeInWorld().bounds;
        q.boxes.push_back(b);
        q.ids.push_back(i);
        q.bounds = q.bounds.Union(b);
    }
    q.grid.Build(q.boxes, q.ids);
    q.seen.assign(q.all.size(), 0);
    q.seenStamp = 0;
    q.moved.clear();
    // 0 is the mark of a collider not yet listed, so the epoch skips it when it wraps.
    if (++q.epoch == 0) q.epoch = 1;
    q.stale = false;
}

// Calls f(collider) once for each collider taking part whose grid or current bounds may
// touch the box (the grid's entries first, then those moved), in no particular order.
template <class F> void PhysicsSystem::ForEachNear(const Aabb& box, F&& f) const {
    QueryIndex& q = query_;
    q.grid.Query(box, [&](uint32_t id) {
        const ColliderRef& r = q.all[id];
        // A moved collider's grid entry is out of date, so it is skipped here and handed over from
        // the list below without a bounds test; f has to test the shape itself.
        if (!scene_.IsAlive(r.slot, r.serial) || r.collider->marks_.moved == q.epoch) return;
        if (r.collider->TakesPart()) f(*r.collider);
    });
    for (const ColliderRef& r : q.moved)
        if (scene_.IsAlive(r.slot, r.serial) && r.collider->TakesPart()) f(*r.collider);
}

std::vector<Collider*> PhysicsSystem::Overlapping(const WorldShape& probe, Triggers triggers) const {
    PrepareQuery();
    std::vector<std::pair<uint64_t, Collider*>>& hits = query_.hits;
    hits.clear();
    ForEachNear(probe.bounds, [&](Collider& c) {
        if (triggers == Triggers::Ignore && c.isTrigger) return;
        if (Overlap(c.ShapeInWorld(), probe)) hits.push_back({c.CreationOrder(), &c});
    });
    std::sort(hits.begin(), hits.end());
    std::vector<Collider*> out;
    out.reserve(hits.size());
    for (const auto& hit : hits)
        out.push_back(hit.second);
    return out;
}

std::vector<Collider*> PhysicsSystem::OverlapSphere(Vec3 center, float radius, Triggers triggers) const {
    return Overlapping(SphereShape(center, radius), triggers);
}

std::vector<Collider*> PhysicsSystem::OverlapBox(Vec3 center, Vec3 halfExtents, Quat rotation,
                                                 Triggers triggers) const {
    return Overlapping(BoxShape(center, halfExtents, rotation), triggers);
}

namespace {
// The part of the ray inside the box, as distances along it; false when it misses.
bool ClipRay(const Aabb& box, Vec3 origin, Vec3 dir, float& t0, float& t1) {
    for (int axis = 0; axis < 3; ++axis) {
        // A ray running along the slab does not cross its faces, and dividing by almost 0 is
        // avoided: it misses unless it starts between them.
        if (std::abs(dir[axis]) < 1e-12f) {
            if (origin[axis] < box.min[axis] || origin[axis] > box.max[axis]) return false;
            continue;
        }
        float a = (box.min[axis] - origin[axis]) / dir[axis];
        float b = (box.max[axis] - origin[axis]) / dir[axis];
        // Entry and exit swap when the ray runs backwards along the axis. For a slab from 2 to 5,
        // origin 10 and direction -1, the distances 8 and 5 become 5 and 8.
        if (a > b) std::swap(a, b);
        t0 = std::max(t0, a);
        t1 = std::min(t1, b);
        if (t0 > t1) return false;
    }
    return true;
}
constexpr float kRayPiece = 4.0f;    // metres of ray per grid look-up
constexpr int kMaxRayPieces = 256;   // longer rays take longer pieces
constexpr float kPieceSlack = 1e-3f; // pieces overlap a little, so no hit falls between
} // namespace

// The ray is walked in pieces from its origin: each piece's box asks the grid, and once a
// hit lies inside the pieces walked, nothing further on can be nearer. Of two at the same
// distance the one created first wins.
template <class Accept>
std::optional<RaycastHit> PhysicsSystem::NearestHit(Vec3 origin, Vec3 direction, float maxDistance,
                                                    Accept&& accept) const {
    const float len = glm::length(direction);
    if (len < 1e-8f) return std::nullopt;
    const Vec3 dir = direction / len;
    PrepareQuery();
    QueryIndex& q = query_;
    std::optional<RaycastHit> best;
    const auto consider = [&](Collider& c) {
        if (!accept(c)) return;
        float t;
        if (!RayHit(c.ShapeInWorld(), origin, dir, maxDistance, t)) return;
        if (!best || t < best->distance ||
            (t == best->distance && c.CreationOrder() < best->collider->CreationOrder()))
            best = RaycastHit{&c, origin + dir * t, t};
    };
    // Moved colliders are tried first, as their places in the grid are out of date; a hit among
    // them can already end the walk early.
    for (const ColliderRef& r : q.moved)
        if (scene_.IsAlive(r.slot, r.serial) && r.collider->TakesPart()) consider(*r.collider);
    // Outside the bounds of the indexed colliders the grid has nothing to find, so even an endless
    // ray is cut to a finite stretch.
    float t0 = 0, t1 = maxDistance;
    if (q.all.empty() || !ClipRay(q.bounds.Expanded(kPieceSlack), origin, dir, t0, t1)) return best;
    // A clipped length of 100 m gives 25 pieces of 4 m; 2048 m gives 256 pieces of 8 m.
    const float piece = std::max(kRayPiece, (t1 - t0) / kMaxRayPieces);
    if (++q.seenStamp == 0) {
        std::fill(q.seen.begin(), q.seen.end(), 0);
        q.seenStamp = 1;
    }
    for (float from = t0; from <= t1; from += piece) {
        const float to = std::min(from + piece, t1);
        const Vec3 a = origin + dir * from, b = origin + dir * to;
        const Aabb box = Aabb{glm::min(a, b), glm::max(a, b)}.Expanded(kPieceSlack);
        q.grid.Query(box, [&](uint32_t id) {
            // A collider spanning several pieces is tested once: the grid's own stamp covers a
            // single Query, this one the whole ray.
            if (q.seen[id] == q.seenStamp) return;
            q.seen[id] = q.seenStamp;
            const ColliderRef& r = q.all[id];
            if (!scene_.IsAlive(r.slot, r.serial) || r.collider->marks_.moved == q.epoch) return;
            if (r.collider->TakesPart()) consider(*r.collider);
        });
        if (best && best->distance <= to) break;
        if (to >= t1) break;
    }
    return best;
}

std::optional<RaycastHit> PhysicsSystem::Raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                                 Triggers triggers) const {
    return NearestHit(origin, direction, maxDistance,
                      [&](const Collider& c) { return triggers == Triggers::Include || !c.isTrigger; });
}

std::optional<RaycastHit> PhysicsSystem::RaycastTaps(Vec3 origin, Vec3 direction, float maxDistance) const {
    return NearestHit(origin, direction, maxDistance, [](const Collider& c) { return c.acceptsTaps; });
}
} // namespace isle
