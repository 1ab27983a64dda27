/*
 * Switches a building's model and zone between standing and unbuilt, and animates the model's
 * first appearance.
 */
#include "game/buildings/building_stand.h"

#include "game/island/building_proccess.h"
#include "game/motion/vesk_library.h"
#include "platform/core/scene_object.h"

namespace isle {
void StandAsBuilt(SceneObject* model, SceneObject* zone, BuildingProccess* site) {
    if (model) model->SetActive(true);
    if (zone) zone->SetActive(true);
    if (site) site->HideBuildingProccess();
}

void HideUnbuilt(SceneObject* model, SceneObject* zone) {
    if (model) model->SetActive(false);
    if (zone) zone->SetActive(false);
}

void PopInModel(Component& owner, SceneObject* model) {
    using VeskLibrary::LocalScaleWithDelay;
    if (!model) return;
    Transform& t = model->transform;
    t.SetLocalScale(Vec3{0});
    model->SetActive(true);
    // Both routines start now, but the second waits 0.3 s, after the growth has ended at 0.2 s, so
    // they do not fight over the scale.
    owner.StartRoutine(LocalScaleWithDelay(0, &t, Vec3{1.1f}, 0.2f));
    owner.StartRoutine(LocalScaleWithDelay(0.3f, &t, Vec3{1}, 0.1f));
}
} // namespace isle
