#pragma once

namespace isle {
class BuildingProccess;
class Component;
class SceneObject;

// What the buildings share around their open flag. Null references are skipped.

// A building whose record says it stands: model and zone at once, its site done.
void StandAsBuilt(SceneObject* model, SceneObject* zone, BuildingProccess* site);
// A building not built yet: nothing of it shows.
void HideUnbuilt(SceneObject* model, SceneObject* zone);
// The model rises in with a pop: from nothing past its size and back, on `owner`.
void PopInModel(Component& owner, SceneObject* model);
} // namespace isle
