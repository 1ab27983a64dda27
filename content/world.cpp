#include "content/world.h"

#include "platform/core/scene.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"

namespace isle::content {
namespace {
// Where the camera looks (the middle of the open cells), and from how far and how steeply.
constexpr Vec3 kFocus{0, 0, 6.5f};
constexpr float kPitch = 50;
constexpr float kDistance = 68;
} // namespace

SceneObject* BuildWorld(Scene& scene) {
    SceneObject* sun = scene.CreateObject("Sun");
    sun->transform.SetLocalEulerAngles({55, -35, 0});
    sun->AddComponent<DirectionalLight>();

    SceneObject* env = scene.CreateObject("Environment");
    WorldLook& look = env->AddComponent<Environment>()->look;
    look.shadowCentre = kFocus;
    look.shadowRadius = 36;

    SceneObject* camera = scene.CreateObject("Main Camera");
    const Quat rotation = QuatFromEuler({kPitch, 0, 0});
    camera->transform.SetLocalRotation(rotation);
    camera->transform.SetLocalPosition(kFocus - rotation * Vec3{0, 0, kDistance});
    auto* cam = camera->AddComponent<Camera>();
    cam->fieldOfView = 50;
    // As wide as on the 720x1280 phone however tall the screen: taller phones see more island.
    cam->minHorizontalFieldOfView = 29.4f;
    cam->farPlane = 600;
    camera->AddComponent<CameraNoise>();
    return camera;
}
} // namespace isle::content
