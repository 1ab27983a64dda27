#pragma once

namespace isle {
class Scene;
}

namespace isle::content {
// The war's screen HUD (countdown, raiders left over a bar, the victory beat) on a canvas of
// its own at the top centre, under the game's panels.
void BuildWarHud(Scene& scene);
} // namespace isle::content
