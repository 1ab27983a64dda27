#pragma once
#include <string>

#include "platform/core/math.h"

namespace isle {
class Scene;
class SceneObject;
} // namespace isle

namespace isle::content {
// Dresses a hand-in zone: a glowing pad on the ground with the icon of what it takes.
void DressHandInZone(Scene& scene, SceneObject& zone, Vec2 size, const std::string& icon);
// Marks a building's plot on the ground with corner brackets and a dashed edge.
void DressBuildingPlot(Scene& scene, SceneObject& contour, Vec2 size);
} // namespace isle::content
