/*
 * Assembles the whole game scene in one pass, each builder adding its objects to the scene it is
 * given. The order follows the values handed on: the camera goes to the player rig, the island to
 * its growth and to the shop, the arrow template to the army, and both of those to the waves. The
 * controller is made first because the army, the rig and the waves are tied to it.
 */
#include "content/game_scene.h"

#include "content/army.h"
#include "content/guide_caption.h"
#include "content/island_builder.h"
#include "content/island_growth.h"
#include "content/island_kept_panel.h"
#include "content/player_rig.h"
#include "content/resource_sources.h"
#include "content/restart_panel.h"
#include "content/save_notice.h"
#include "content/settings_buttons.h"
#include "content/settings_panel.h"
#include "content/shop.h"
#include "content/tutorial_guide.h"
#include "content/war_hud.h"
#include "content/waves.h"
#include "content/world.h"
#include "game/combat/army_controller.h"
#include "game/core/game_controller.h"
#include "platform/core/scene.h"

namespace isle::content {
void BuildGameScene(Scene& scene, const GameConfig& config) {
    // The object's name is the player record's identifier in the save store.
    auto* controller = scene.CreateObject("GameController")->AddComponent<GameController>();
    controller->ResetData = config.resetData;
    controller->TestMode = config.testMode;

    SceneObject* camera = BuildWorld(scene);
    SceneObject* island = BuildIsland(scene, StarterIsland());
    // Must follow BuildIsland: it looks the cells up by name under the island and adds empty ones
    // where it finds none.
    GrowIsland(scene, *island);
    BuildSettingsButtons(scene);
    BuildResourceSources(scene);
    BuildResourceDisplay(scene);
    BuildShop(scene, *island);
    BuildPlayerRig(scene, *controller, *camera);
    const SceneObject* arrow = BuildArrowTemplate(scene);
    ArmyController& army = BuildArmy(scene, arrow);
    controller->Army = &army;
    BuildWaves(scene, *controller, army, arrow);
    BuildTutorialGuide(scene);
    BuildGuideCaption(scene);
    BuildWarHud(scene);
    BuildIslandKeptPanel(scene);
    BuildSettingsPanel(scene, config.startOver);
    BuildRestartPanel(scene);
    BuildSaveNotice(scene);
}
} // namespace isle::content
