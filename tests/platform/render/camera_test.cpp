/*
 * Checks that a camera keeps projecting a world point correctly while its pose and settings
 * change. One camera lives through all the changes and is read before and after each. The expected
 * value comes from a second camera, built from scratch in an engine of its own, which can hold
 * nothing from earlier reads.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/core/engine.h"
#include "platform/render/camera.h"

namespace isle {
namespace {
// The camera keeps its last view and projection: every change that moves a projected
// point must still move it, read after read.
TEST(Camera, KeptViewAndProjectionFollowEveryChange) {
    Engine engine;
    Scene& scene = engine.GetScene();
    SceneObject* rig = scene.CreateObject("rig");
    SceneObject* object = scene.CreateObject("camera", &rig->transform);
    auto* camera = object->AddComponent<Camera>();
    const Vec3 point{1, 2, 10};
    const float aspect = 0.5f;
    // What a camera made afresh with the same pose and fields sees.
    const auto fresh = [&] {
        Engine other;
        SceneObject* o = other.GetScene().CreateObject("fresh");
        // The world pose is copied, so the rig's turn is already included and this camera needs no
        // parent.
        o->transform.SetPosition(object->transform.Position());
        o->transform.SetRotation(object->transform.Rotation());
        auto* c = o->AddComponent<Camera>();
        c->fieldOfView = camera->fieldOfView;
        c->minHorizontalFieldOfView = camera->minHorizontalFieldOfView;
        c->orthographic = camera->orthographic;
        c->orthographicSize = camera->orthographicSize;
        c->nearPlane = camera->nearPlane;
        c->farPlane = camera->farPlane;
        return c->WorldToViewport(point, aspect);
    };
    // The changes add up, and their order matters: the field of view changes while the camera is
    // still in perspective, the orthographic size only once orthographic is on.
    const struct {
        const char* change;
        std::function<void()> apply;
    } steps[] = {
        {"nothing", [] {}},
        {"the camera moves",
         [&] {
             object->transform.SetLocalPosition({0, 1, -2});
         }},
        {"the rig above it turns",
         [&] {
             rig->transform.SetEulerAngles({0, 20, 0});
         }},
        {"the view narrows", [&] { camera->fieldOfView = 40; }},
        {"a minimum width across", [&] { camera->minHorizontalFieldOfView = 70; }},
        {"the near plane", [&] { camera->nearPlane = 0.5f; }},
        {"orthographic", [&] { camera->orthographic = true; }},
        {"orthographic size", [&] { camera->orthographicSize = 9; }},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.change);
        (void)camera->WorldToViewport(point, aspect);
        // The read just before fills whatever the camera keeps, so a change that fails to refresh
        // it shows in the next read.
        step.apply();
        const Vec3 seen = camera->WorldToViewport(point, aspect);
        const Vec3 expected = fresh();
        EXPECT_NEAR(seen.x, expected.x, 1e-5f);
        EXPECT_NEAR(seen.y, expected.y, 1e-5f);
        EXPECT_NEAR(seen.z, expected.z, 1e-5f);
    }
    // A different screen shape is a different projection.
    const Vec3 wide = camera->WorldToViewport(point, 2.0f);
    // This needs a point off the camera's axis: one straight ahead sits at 0.5 across whatever the
    // aspect.
    EXPECT_NE(wide.x, camera->WorldToViewport(point, aspect).x);
}
} // namespace
} // namespace isle
