#include "game/core/game_controller.h"

#include "game/core/save_store.h"
#include "platform/core/engine.h"

namespace isle {
namespace {
constexpr float kRegularSaveInterval = 5;
// Seeded together, in this order, on the first launch only. Nothing reads them back: the
// live values are in the player record.
constexpr const char* kSeededPreferenceKeys[] = {"Wood",  "Apple", "Stone", "Ore",       "Coin",
                                                 "Plank", "Brick", "Iron",  "WaveNumber"};
} // namespace

GameController* GameController::Instance = nullptr;

GameController::~GameController() {
    if (Instance == this) Instance = nullptr;
}

void GameController::OnCreated() {
    Instance = this;
    Preferences& prefs = GetEngine().GetStorage().Prefs();
    if (!prefs.HasKey("Wood"))
        for (const char* key : kSeededPreferenceKeys)
            prefs.SetInt(key, 0);
    Data = PlayerData{};
    if (ResetData) {
        SaveData();
        return;
    }
    LoadData();
}

void GameController::OnFirstFrame() {
    IsGame = true;
    const Scene& scene = Object().GetScene();
    _buildingProccessList = scene.FindAll<BuildingProccessHooks>();
    _conversionBuildingList = scene.FindAll<ConversionBuildingHooks>();
    INVOKE(RegularDataSave, kRegularSaveInterval);
}

void GameController::RegularDataSave() {
    // During a war, and while its outcome panel is up, the chain only re-arms: a lost wave
    // reloads the last save, which must come from before the war.
    if (!IsWarActive) SaveData();
    INVOKE(RegularDataSave, kRegularSaveInterval);
}

void GameController::StartControl() {
    if (ControlledPlayer) ControlledPlayer->StartMovePlayer();
}

void GameController::MoveControl(Vec3 delta) {
    if (IsGame && ControlledPlayer) ControlledPlayer->MovePlayer(delta);
}

void GameController::FinishControl() {
    if (IsGame && ControlledPlayer) ControlledPlayer->FinishMovePlayer();
}

void GameController::CheckToOpenNextBuildings() {
    for (BuildingProccessHooks* site : _buildingProccessList)
        site->CheckToLaunchBuildingProccess();
}

void GameController::SaveData() {
    Save(GetEngine().GetStorage().Files(), Object().name, Data);
}

void GameController::LoadData() {
    Data = Load(GetEngine().GetStorage().Files(), Object().name, PlayerData{});
}
} // namespace isle
