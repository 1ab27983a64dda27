#pragma once

namespace isle {
class Scene;
}

namespace isle::content {
// The guide's caption chip at the top of the screen and the drag hint at the bottom, on a
// canvas of their own under the game's panels.
void BuildGuideCaption(Scene& scene);
} // namespace isle::content
