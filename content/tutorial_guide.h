#pragma once
#include "game/tutorial/tutorial_steps.h"

namespace isle {
class Scene;
}

namespace isle::content {
// The step-by-step guide: its holder with the buildings and cells the steps name, the
// screen-edge pointer's flag, and one arrow per step standing over what the step asks
// for. Build it last: it looks up what the rest of the island put into the scene.
void BuildTutorialGuide(Scene& scene);

// The identifier, in the island plan, of each building the guide names.
const char* GuideBuildingId(GuideBuilding building);
} // namespace isle::content
