#include "content/game_scene.h"

#include "content/island_builder.h"
#include "content/world.h"
#include "platform/core/scene.h"

namespace isle::content {
void BuildGameScene(Scene& scene) {
    BuildWorld(scene);
    BuildIsland(scene, StarterIsland());
}
} // namespace isle::content
