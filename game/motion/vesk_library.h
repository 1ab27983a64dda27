#pragma once
#include <string>

#include "game/motion/routine_target.h"
#include "platform/animation/animator.h"
#include "platform/core/math.h"
#include "platform/core/routine.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text3d.h"
#include "platform/support/number_format.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"

// Timed routines that move, scale, turn, fade, fill and switch things over game time.
// Each function only packs its arguments; nothing happens until a component starts it:
//
//   _scaleUp = StartRoutine(VeskLibrary::LocalScale(&panel->transform, Vec3{1.1f}, 0.2f));
//
// The first step runs inside StartRoutine, later ones once per frame. Progress moves by
// frame time / `time`, so the first write already has some progress and a change ends on
// its target exactly. Routines with a delay spend their first step waiting and read their
// start value only when it ends. A routine whose target object is destroyed ends quietly.
// Routines that test a tolerance instead of the progress stop near the target, not on it.
namespace isle::VeskLibrary {
// One-shot actions after a wait.
Routine Activate(RoutineTarget<SceneObject> g, float time);
// Nothing happens when g was destroyed meanwhile.
Routine Deactivate(RoutineTarget<SceneObject> g, float time);
Routine ActivateCollider(RoutineTarget<Collider> g, float time, bool status);
// Switches the animation controller on t.
Routine WorkingAnimator(RoutineTarget<SceneObject> t, float time, bool status);
// Whether the image takes taps.
Routine ChangeRaycastImage(RoutineTarget<UIImage> i, bool status, float delay);
// Enables the pointer events of go, fills its image and makes it opaque white.
Routine ActivateBuildingButton(RoutineTarget<SceneObject> go, float delay);
Routine ChangeMaterialDelay(RoutineTarget<SceneObject> g, Material newMat, float delay);
Routine ChangeSpriteDelay(RoutineTarget<SceneObject> obj, std::string s, float delayTime);
Routine PlayAnimatorWithDelay(RoutineTarget<Animator> g, float delay, std::string animationName);
Routine PlayParticleDelay(RoutineTarget<SceneObject> g, float time);
// Lets the body fly on freely: not kinematic, no gravity.
Routine DisablePhysic(RoutineTarget<RigidBody> t, float delay);

// Position. "Local" is relative to the parent.
// `accuracy` does nothing; the local position is set to targetPos once more at the end.
Routine LocalLinearMovement(RoutineTarget<Transform> objectToMove, Vec3 targetPos, float time,
                            float accuracy);
Routine LocalLinearMovement(RoutineTarget<Transform> transform, Vec3 to, float time);
Routine LocalLinearMovementWithDelay(RoutineTarget<Transform> transform, Vec3 to, float time,
                                     float delayTime);
// Sets the world position to targetPos once more at the end.
Routine LinearMovementWithDelay(RoutineTarget<Transform> objectToMove, Vec3 targetPos, float time,
                                float delayTime);
Routine SmoothMovement(RoutineTarget<Transform> transform, Vec3 to, float time);
// Eases toward where `to` is in each step, so the mover follows a moving target.
Routine SmoothMovementUpdated(RoutineTarget<Transform> transform, RoutineTarget<Transform> to, float time);
Routine SmoothMovementUpdatedDelay(RoutineTarget<Transform> transform, RoutineTarget<Transform> to,
                                   float time, float delay);
Routine LocalSmoothMovement(RoutineTarget<Transform> transform, Vec3 to, float time);
Routine LocalSmoothMovementWithDelay(float delayTime, RoutineTarget<Transform> transform, Vec3 to,
                                     float time);
// Drops the object's collider, makes its body kinematic and moves it up by deltaY.
Routine HideDetailWithDelay(RoutineTarget<SceneObject> objectToMove, float deltaY, float time,
                            float delayTime);
// Flies on an arc from the current world position; the last write lies a little below
// `to`. Writes the local position: meant for objects without a parent.
Routine ParabolaMovement(RoutineTarget<Transform> transform, Vec3 to, float height, float time);

// Local scale.
Routine LocalScale(RoutineTarget<Transform> transform, Vec3 to, float time);
Routine LocalScaleWithDelay(float delayTime, RoutineTarget<Transform> transform, Vec3 to, float time);
Routine ScaleFromToByTime(RoutineTarget<Transform> objectToScale, Vec3 fromScale, Vec3 targetScale,
                          float time);

// Rotation, degrees. Euler turns go the short way on every axis.
Routine RotateEuler(RoutineTarget<Transform> objectToRotate, Vec3 targetRotate, float time);
Routine RotateEulerDelay(RoutineTarget<Transform> objectToRotate, Vec3 targetRotate, float time, float delay);
Routine RotateLocalEuler(RoutineTarget<Transform> objectToRotate, Vec3 targetRotate, float time);
Routine RotateLocalEulerDelay(RoutineTarget<Transform> objectToRotate, Vec3 targetRotate, float time,
                              float delay);
// Spins about the local y axis at `speed` degrees per second and settles at the start
// angle + speed: with speed 360 it always ends where it began.
Routine RotateAroundY(RoutineTarget<Transform> transform, float speed, float time);
// Turns by `speed` about the local z axis over `time` and settles at start + speed × time.
Routine RotateAroundZ(RoutineTarget<Transform> transform, float speed, float time);
// About half a turn of the camera around the centre in `time`.
Routine RotateAroundObject(RoutineTarget<Transform> cameraTransform, RoutineTarget<Transform> centerTransform,
                           float time);
// Faces target every frame until stopped; `time` does nothing.
Routine LookAtCamera(RoutineTarget<Transform> obj, RoutineTarget<Transform> target, float time);

// Colour and alpha. The alpha routines keep the element's current red, green and blue.
Routine ImageAlpha(RoutineTarget<UIImage> s, float target, float time);
Routine ImageAlphaToZeroDelay(RoutineTarget<UIImage> s, float time, float delay);
// `from` does nothing: the fade starts from the alpha the image has when the delay ends,
// and stops once within 0.01 of `to`.
Routine ImageAlphaToAlphaWithDelay(RoutineTarget<UIImage> s, float from, float to, float time, float delay);
Routine SpriteAlpha(RoutineTarget<SpriteRenderer> s, float dest, float time);
Routine TextAlphaToZeroDelay(RoutineTarget<UIText> s, float time, float delay);
Routine TextAlphaToOne(RoutineTarget<UIText> s, float time);
Routine TextMeshAlphaToZero(RoutineTarget<Text3D> s, float time);
Routine ColorToColor(RoutineTarget<UIImage> s, Color from, Color to, float time, float delay);
// The main material of the (skinned) mesh renderer on obj; its emission follows the colour.
Routine ChangeMaterialColor(RoutineTarget<SceneObject> obj, Color to, float time);
Routine ChangeMaterialMeshColor(RoutineTarget<SceneObject> obj, Color to, float time);

// Single values.
// Stops once within 0.001 of am.
Routine SmoothFillAmount(RoutineTarget<UIImage> img, float am, float time);
Routine SmoothFillerAmount(RoutineTarget<UIImage> img, float from, float to, float time);
Routine SmoothFillerAmountWithDelay(RoutineTarget<UIImage> img, float from, float to, float time,
                                    float delayTime);
// Playback speed of the animation controller on t.
Routine SmoothAnimatorSpeed(RoutineTarget<SceneObject> t, float to, float time);
// Weight of blend shape 0.
Routine ChangeBlendshape(RoutineTarget<MeshRenderer> m, float from, float to, float time, float delay);
// Stops once within 0.01 of the target.
Routine SmoothCameraFOWDelay(RoutineTarget<Camera> camera, float targetFow, float time, float delayTime);
Routine SmoothCameraOrthoSize(RoutineTarget<Camera> camera, float to, float time);

// Effects and texts.
// The shake's amplitude rises to intensity in the first half of `time` and falls back to 0.
Routine SmoothCameraShake(RoutineTarget<CameraNoise> camera, float intensity, float time);
// Slows the whole game down to a tenth, holds for about `time` real seconds, and recovers.
// Stopped midway, the time scale stays where it was.
Routine SlowMotion(float time);
// Brakes the body over 100 frames to about 0.6 % of its speeds.
Routine SmoothDisableRigidbody(RoutineTarget<RigidBody> t);
// Counts down "mm:ss" in s; the last text stays when the time runs out.
Routine TimeToText(RoutineTarget<UIText> s, float time);
// Counts down seconds with one decimal ("2.0") in s.
Routine ReloadingTimer(RoutineTarget<UIText> s, float time);
// Counts the UI text of t from `from` to `to`, a del-th of the distance plus one per frame.
Routine ChangeNumberSmooth(RoutineTarget<SceneObject> t, float from, float to, int del);

// Short texts for large numbers: 1500 → "1.5K", 12345678 → "12.3M"; 1000 and less whole.
std::string NumberToExponent(float i, const NumberFormat& format);
// In the device's number format.
std::string NumberToExponent(float i);
} // namespace isle::VeskLibrary
