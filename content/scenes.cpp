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
    // A reset (--reset-data) is for the run's first build of the game scene only; start over
    // builds it once more that way, and the guide starts again from its first step. Any later
    // reload loads what was saved since.
    auto afresh = std::make_shared<bool>(config.resetData);
    engine.RegisterScene(kGameScene, [config, afresh, &engine](Scene& scene) {
        GameConfig built = config;
        built.resetData = std::exchange(*afresh, false);
        built.startOver = [afresh, &engine] {
            *afresh = true;
            TutorialArrowsHolder::RestartGuide(engine.GetStorage().Prefs());
            engine.LoadScene(kGameScene);
        };
        BuildGameScene(scene, built);
    });
}
} // namespace isle::content
