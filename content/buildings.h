#pragma once
#include <vector>

#include "content/island_plan.h"

namespace isle {
class BuildingProccess;
class OpenableBuilding;
class Scene;
class SceneObject;
} // namespace isle

namespace isle::content {
struct DefenseTemplates;

// The building a site carries, standing at the site's place: its model (hidden until it
// is built), its interaction zone in front, and its panels floating above it. Conversion
// buildings get their tuning from the table in buildings.cpp, the university its price
// list. `parts` are the flying resource parts by ResourceType. Towers and walls are the
// defenses of content/defenses.h, sharing `defenses`.
OpenableBuilding* BuildBuilding(Scene& scene, const SitePlan& plan, BuildingProccess& site,
                                const std::vector<SceneObject*>& parts, const DefenseTemplates& defenses);
// The university's price list, by level.
std::vector<int> UniversityPrices();
} // namespace isle::content
