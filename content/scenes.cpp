#include "content/scenes.h"

#include <memory>
#include <utility>

#include "content/game_scene.h"
#include "content/words_en.h"
#include "game/core/global_game_manager.h"
#include "game/tutorial/tutorial_arrows_holder.h"
#include "platform/core/engine.h"

namespace isle::content {
void RegisterScenes(Engine& engine, const GameConfig& config) {
    engine.GetWords().UseTable(EnglishWords());
    engine.RegisterScene(kStartScene, [](Scene& scene) {
        scene.CreateObject("GlobalGameManager")->AddComponent<GlobalGameManager>()->_sceneNames = {
            kGameScene};
    });
    // Start over builds the game scene once more as --reset-data does, and the guide starts
    // again from its first step; a later reload (the revive) loads the saves as usual.
    auto afresh = std::make_shared<bool>(false);
    engine.RegisterScene(kGameScene, [config, afresh, &engine](Scene& scene) {
        GameConfig built = config;
        built.resetData = config.resetData || std::exchange(*afresh, false);
        built.startOver = [afresh, &engine] {
            *afresh = true;
            TutorialArrowsHolder::RestartGuide(engine.GetStorage().Prefs());
            engine.LoadScene(kGameScene);
        };
        BuildGameScene(scene, built);
    });
}
} // namespace isle::content
