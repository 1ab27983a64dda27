#pragma once
#include <string>

#include "platform/core/math.h"

namespace isle {
class BuildingProccess;
class DefenseTower;
class DefenseWall;
class Scene;
class SceneObject;
} // namespace isle

namespace isle::content {
// What every tower and wall of a scene shares: the arrow a tower shoots and the pooled
// sparks of a blow and dust of a fall.
struct DefenseTemplates {
    const SceneObject* arrow = nullptr;
    const SceneObject* hitSpark = nullptr;
    const SceneObject* destroyBurst = nullptr;
};
DefenseTemplates BuildDefenseTemplates(Scene& scene, const SceneObject* arrow);

// A tower or a wall standing at `position` (on the ground, facing +z), saved under
// `identifier`. Its model shows once it is built; `site`, when given, is the construction
// site that builds it (both are pointed at each other).
DefenseTower& BuildDefenseTower(Scene& scene, const DefenseTemplates& templates, Vec3 position,
                                const std::string& identifier, BuildingProccess* site = nullptr);
DefenseWall& BuildDefenseWall(Scene& scene, const DefenseTemplates& templates, Vec3 position,
                              const std::string& identifier, BuildingProccess* site = nullptr);
} // namespace isle::content
