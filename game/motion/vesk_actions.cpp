// One-shot actions: the first step only waits, the second acts and finishes.
#include "game/motion/vesk_library.h"
#include "game/motion/vesk_steps.h"
#include "platform/render/particle_effect.h"
#include "platform/ui/ui_pointer_events.h"

namespace isle::VeskLibrary {

// The handle is resolved after the wait, not before, because the object may be destroyed while the
// routine sleeps.
Routine Activate(RoutineTarget<SceneObject> g, float time) {
    co_await WaitSeconds(time);
    if (SceneObject* o = g.Get()) o->SetActive(true);
}

Routine Deactivate(RoutineTarget<SceneObject> g, float time) {
    co_await WaitSeconds(time);
    if (SceneObject* o = g.Get()) o->SetActive(false);
}

// Writes the flag either way, so the same routine switches a collider on or off.
Routine ActivateCollider(RoutineTarget<Collider> g, float time, bool status) {
    co_await WaitSeconds(time);
    if (Collider* c = g.Get()) c->enabled = status;
}

Routine WorkingAnimator(RoutineTarget<SceneObject> t, float time, bool status) {
    co_await WaitSeconds(time);
    // The component is looked up after the wait too, so one added or removed meanwhile is taken as
    // it stands then; an object without one is left alone.
    if (SceneObject* o = t.Get())
        if (auto* animator = o->GetComponent<Animator>()) animator->enabled = status;
}

Routine ChangeRaycastImage(RoutineTarget<UIImage> i, bool status, float delay) {
    co_await WaitSeconds(delay);
    if (UIImage* image = i.Get()) image->raycastTarget = status;
}

Routine ActivateBuildingButton(RoutineTarget<SceneObject> go, float delay) {
    co_await WaitSeconds(delay);
    SceneObject* o = go.Get();
    if (!o) co_return;
    // The two parts are independent: an object without pointer events still gets its image reset,
    // and the other way round.
    if (auto* events = o->GetComponent<UIPointerEvents>()) events->enabled = true;
    if (auto* image = o->GetComponent<UIImage>()) {
        image->fillAmount = 1;
        image->color = Color{1, 1, 1, 1};
    }
}

// newMat is taken by value because the routine outlives the call; a reference could dangle by the
// time the delay ends.
Routine ChangeMaterialDelay(RoutineTarget<SceneObject> g, Material newMat, float delay) {
    co_await WaitSeconds(delay);
    if (SceneObject* o = g.Get())
        if (auto* renderer = o->GetComponent<MeshRenderer>()) renderer->MainMaterial() = newMat;
}

Routine ChangeSpriteDelay(RoutineTarget<SceneObject> obj, std::string s, float delayTime) {
    co_await WaitSeconds(delayTime);
    if (SceneObject* o = obj.Get())
        if (auto* renderer = o->GetComponent<SpriteRenderer>()) renderer->sprite = s;
}

Routine PlayAnimatorWithDelay(RoutineTarget<Animator> g, float delay, std::string animationName) {
    co_await WaitSeconds(delay);
    if (Animator* animator = g.Get()) animator->Play(animationName);
}

Routine PlayParticleDelay(RoutineTarget<SceneObject> g, float time) {
    co_await WaitSeconds(time);
    if (SceneObject* o = g.Get())
        if (auto* effect = o->GetComponent<ParticleEffect>()) effect->Play();
}

// The body stays simulated: clearing isKinematic hands it over to the physics and only gravity is
// taken away. Its velocity is not touched here.
Routine DisablePhysic(RoutineTarget<RigidBody> t, float delay) {
    co_await WaitSeconds(delay);
    if (RigidBody* body = t.Get()) {
        body->isKinematic = false;
        body->useGravity = false;
    }
}
} // namespace isle::VeskLibrary
