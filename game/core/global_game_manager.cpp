#include "game/core/global_game_manager.h"

#include "platform/analytics/analytics.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/support/log.h"

namespace isle {
void GlobalGameManager::OnCreated() {
    // A second manager (the start scene loaded again) still moves on to the game scene,
    // but it is not kept: one manager lives for the whole run.
    const bool first = Instance == nullptr;
    if (first) TakeInstance(this);
    if (auto* package = AnalyticsPackage::Find(GetEngine())) package->Initialize();
    Vibrate = true;
    if (first) Object().survivesSceneLoad = true;
}

void GlobalGameManager::OnFirstFrame() {
    LoadNextScene();
}

std::string GlobalGameManager::GetNextSceneName() const {
    if (_sceneNames.empty()) return {};
    const long long count = static_cast<long long>(_sceneNames.size());
    const long long index = Level < 1 ? 0 : (static_cast<long long>(Level) - 1) % count;
    return _sceneNames[static_cast<size_t>(index)];
}

void GlobalGameManager::LoadNextScene() {
    const std::string name = GetNextSceneName();
    if (name.empty() || !GetEngine().HasScene(name)) {
        Log("GlobalGameManager: no scene to load ('" + name + "')");
        return;
    }
    GetEngine().LoadScene(name);
}
} // namespace isle
