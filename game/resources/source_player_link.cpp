/*
 * Finds the player among the scene's root objects by tag, and switches colliders on and off.
 */
#include "game/resources/source_player_link.h"

#include "platform/core/scene.h"
#include "platform/physics/collider.h"

namespace isle {
Transform* PlayerTransform(Scene& scene) {
    // A tagged object below root level is not found.
    for (SceneObject* root : scene.Roots())
        if (root->tag == "Player" && root->ActiveInHierarchy()) return &root->transform;
    return nullptr;
}

void ForgetAsPlayerTarget(SceneObject&) {}

void SetColliderEnabled(Collider& collider, bool on) {
    collider.enabled = on;
}
} // namespace isle
