/*
 * Builds the smallest scene in which resource sources work and steps its clock by hand. Island
 * owns the engine and a game controller, and makes sources and tool colliders on request;
 * MakeSource is separate so that tests with another scene can use it too. The time helpers all
 * advance in whole frames of the same length, which makes the tests repeatable. Two more helpers
 * read from a source which of its pieces are hidden.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "game/core/game_controller.h"
#include "game/resources/resource_counter.h"
#include "game/resources/resource_object.h"
#include "platform/core/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/particle_effect.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text3d.h"

namespace isle::resources_test {
constexpr float kFrame = 1.0f / 60.0f;

// A template is only the pattern that counters are made from, so the tests expect it not to turn
// up when they search the scene for live counters.
inline const SceneObject* CounterTemplate(Scene& scene) {
    SceneObject* t = scene.CreateTemplate("Counter");
    auto* counter = t->AddComponent<ResourceCounter>();
    counter->_counterText = scene.CreateObject("Text", &t->transform)->AddComponent<Text3D>();
    counter->_resourceIcon = scene.CreateObject("Icon", &t->transform)->AddComponent<SpriteRenderer>();
    counter->_resourcesCollection = {"wood", "apple", "stone", "ore"};
    return t;
}

inline const SceneObject* PieceTemplate(Scene& scene) {
    SceneObject* t = scene.CreateTemplate("Piece");
    t->AddComponent<RigidBody>();
    return t;
}

// A source with `cells` pieces under its container, a trigger and a hit effect.
inline ResourceObject* MakeSource(Scene& scene, ResourceType type, int cells, int perHit,
                                  float respawn = 10) {
    SceneObject* o = scene.CreateObject("Source");
    o->tag = ResourceTypeName(type);
    auto* source = o->AddComponent<ResourceObject>();
    source->_resourceType = type;
    source->_cellsContainer = &scene.CreateObject("Pieces", &o->transform)->transform;
    for (int i = 0; i < cells; ++i)
        source->_cells.push_back(scene.CreateObject("Cell" + std::to_string(i), source->_cellsContainer));
    // Pieces hidden per unit of health: 10 cells with a value of 2 make a health of 5.
    source->_countToDisablePerHit = perHit;
    source->_resourceCountPerHit = 1;
    source->_resourcePrefab = PieceTemplate(scene);
    source->_counterPrefab = CounterTemplate(scene);
    source->_timeToRespawn = respawn;
    source->_healthCollider = o->AddComponent<Collider>();
    source->_healthCollider->isTrigger = true;
    source->_fxHit = scene.CreateObject("HitFx", &o->transform)->AddComponent<ParticleEffect>();
    return source;
}

// An island reduced to the game controller, stepped by hand at 60 frames a second.
struct Island {
    // The order of these members matters: scene is taken from engine, and controller is created in
    // scene, so each must be declared after the one it needs.
    Engine engine;
    Scene& scene = engine.GetScene();
    GameController* controller = scene.CreateObject("GameController")->AddComponent<GameController>();

    // Returns a reference into the inventory, so a test can set a count as well as read it.
    int& Count(ResourceType type) {
        return controller->Data.ResourceCountList[static_cast<size_t>(Index(type))];
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            engine.Frame(kFrame);
    }
    void RunUntil(double clock) {
        // Stops at the first frame that reaches the given time, so it can overshoot by less than
        // one frame; a time already past runs none. The small slack keeps rounding in the summed
        // clock from adding a frame. From zero, 0.9 s takes 54 frames.
        while (engine.Clock() + 1e-9 < clock)
            engine.Frame(kFrame);
    }
    void Run(double seconds) { RunUntil(engine.Clock() + seconds); }

    // A tool collider of the player, as the hit rhythm opens it.
    Collider* Tool(Vec3 at = {0, 1, 0}) {
        SceneObject* o = scene.CreateObject("Axe");
        // The tag is what makes a source accept the collider; the object's name plays no part, so
        // this one serves for stone as well as wood.
        o->tag = "Tool";
        o->transform.SetPosition(at);
        auto* c = o->AddComponent<Collider>();
        c->isTrigger = true;
        return c;
    }

    ResourceObject* Source(ResourceType type, int cells, int perHit, float respawn = 10) {
        return MakeSource(scene, type, cells, perHit, respawn);
    }
};

inline int HiddenCells(const ResourceObject& source) {
    int hidden = 0;
    for (SceneObject* cell : source._cells)
        hidden += cell->ActiveSelf() ? 0 : 1;
    return hidden;
}

// Cells go in list order: every hidden one comes before every shown one.
inline bool HiddenInListOrder(const ResourceObject& source) {
    // Hidden, hidden, shown passes; hidden, shown, hidden fails at the third cell. A source with
    // all cells hidden, or none, passes too.
    bool seenShown = false;
    for (SceneObject* cell : source._cells) {
        if (cell->ActiveSelf())
            seenShown = true;
        else if (seenShown)
            return false;
    }
    return true;
}
} // namespace isle::resources_test
