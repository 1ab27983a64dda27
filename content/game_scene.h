#pragma once

namespace isle {
class Scene;
}

namespace isle::content {
// The island scene: every object, component and reference a scene editor would hold.
void BuildGameScene(Scene& scene);
} // namespace isle::content
