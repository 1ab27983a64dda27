#include "game/core/game_controller.h"

#include <algorithm>
#include <string>

#include "game/core/save_store.h"
#include "game/island/resource_delivery.h"
#include "platform/core/engine.h"
#include "platform/render/particle_effect.h"
#include "platform/support/log.h"

namespace isle {
namespace {
constexpr float kRegularSaveInterval = 5;
constexpr float kReviveDelay = 0.5f;

// One line per change between building and war, with the wave it concerns.
void LogTransition(const char* name, int wave) {
    Log(std::string(name) + " wave " + std::to_string(wave));
}

// Seeded together, in this order, at 0. Nothing reads them back: the live values are in
// the player record.
constexpr const char* kSeededPreferenceKeys[] = {"Wood",  "Apple", "Stone", "Ore",       "Coin",
                                                 "Plank", "Brick", "Iron",  "WaveNumber"};

// Every seeded key that is missing, in one write: a run killed on its first launch can
// leave none half-seeded, and one that lost some keys gets them back.
void SeedPreferences(Preferences& prefs) {
    std::vector<std::pair<std::string, int>> missing;
    for (const char* key : kSeededPreferenceKeys)
        if (!prefs.HasKey(key)) missing.emplace_back(key, 0);
    prefs.SetInts(missing);
}
} // namespace

GameController::~GameController() {
    if (_storage) _storage->RemoveSaver(this);
}

void GameController::OnCreated() {
    TakeInstance(this);
    Storage& storage = GetEngine().GetStorage();
    _storage = &storage;
    SeedPreferences(storage.Prefs());
    Data = PlayerData{};
    if (ResetData)
        SaveData();
    else
        LoadData();
    // With every save of another record, and at exit, close, pause or page hide; during a
    // war the record stays as it was before. Registered once the record is in memory.
    storage.AddSaver(this, [this] {
        if (MaySaveRecord()) SaveData();
    });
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
    // reloads the last save, which must come from before the war. Every record goes with
    // the player's, so the files on disk come from one moment, and failed writes are
    // tried again.
    if (!IsWarActive) GetEngine().GetStorage().SaveAll();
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

bool GameController::ReopenFallenDefenses() {
    bool any = false;
    for (BuildingProccessHooks* site : _buildingProccessList)
        any = site->ReopenIfBuildingFell() || any;
    return any;
}

void GameController::StartWar() {
    LogTransition("StartWar", Data.Wave);
    IsWarActive = true;
    _warEnd = WarEnd::None;
    if (Enemies) Enemies->StartFight();
    if (Army) Army->StartFight();
    if (ControlledPlayer) ControlledPlayer->StartFight();
    if (Camera) Camera->ShowFightView(true);
    for (ConversionBuildingHooks* building : _conversionBuildingList)
        building->DisableBuildingOnWar();
}

void GameController::DefeatWar() {
    if (!IsWarActive || WarIsDecided()) return;
    _warEnd = WarEnd::Lost;
    LogTransition("DefeatWar", Data.Wave);
    if (Army) Army->StopFight();
    if (LosePanel) LosePanel->ShowLosePanel();
    if (ControlledPlayer) ControlledPlayer->StopFight();
    if (Camera) Camera->ShowFightView(false);
    for (ConversionBuildingHooks* building : _conversionBuildingList)
        building->PauseProduceProccess();
}

void GameController::FinishWar() {
    if (!IsWarActive || WarIsDecided()) return;
    _warEnd = WarEnd::Won;
    LogTransition("FinishWar", Data.Wave);
    if (Enemies) Enemies->StopFight();
    if (Army) Army->StopFight();
    if (ControlledPlayer) ControlledPlayer->StopFight();
    if (Camera) Camera->ShowFightView(false);
    if (_winFx) _winFx->Play();
}

void GameController::ReturnToNormalGame() {
    LogTransition("ReturnToNormalGame", Data.Wave);
    for (ConversionBuildingHooks* building : _conversionBuildingList)
        building->EnableBuildingAfterWar();
    ++Data.Wave;
    IsWarActive = false;
    // The new wave and the chest's prizes are kept at once, not at the next periodic save.
    SaveData();
    // Before the re-check, so sites that wait for a fallen wall are hidden again with it.
    ReopenFallenDefenses();
    CheckToOpenNextBuildings();
    if (CallZone) CallZone->SetZoneIsActivated(false);
    if (Island) {
        Island->CheckIslandCellsToEnableOpenMode();
        Island->SaveData();
    }
}

void GameController::ReviveToNormalGameDelay() {
    INVOKE(ReloadGameToLastSave, kReviveDelay);
}

void GameController::ReloadGameToLastSave() {
    LogTransition("ReloadGameToLastSave", Data.Wave);
    // The records saved on the way (the island's closed enemy cells) must not take the lost
    // war's inventory along: the save from before the war is what comes back.
    _restoringLastSave = true;
    for (ConversionBuildingHooks* building : _conversionBuildingList) {
        building->EnableBuildingAfterWar();
        building->ContinueProduceProccess();
    }
    IsWarActive = false;
    if (Enemies) {
        Enemies->ClearArmyAfterDefeat();
        Enemies->CancelLastAttack();
    }
    if (Army) Army->ClearArmyAfterDefeat();
    if (ControlledPlayer) ControlledPlayer->RestoreAfterDeath();
    // The press that called the lost wave left the zone marked as activated; it comes
    // back at the same place, checked against the emptied army.
    if (CallZone) {
        CallZone->SetZoneIsActivated(false);
        CallZone->ShowReqPanels();
        CallZone->UpdateAndCheckRequirmentsList();
        CallZone->ActivateCallzone();
    }
    // Only the player record goes back: cells, buildings and troops keep what they saved,
    // and the inventory keeps what moved between it and them since that save.
    LoadData();
    bool keptElsewhere = false;
    for (size_t i = 0; i < _keptElsewhere.size(); ++i) {
        Data.ResourceCountList[i] = AddToCount(Data.ResourceCountList[i], _keptElsewhere[i]);
        keptElsewhere = keptElsewhere || _keptElsewhere[i] != 0;
    }
    _restoringLastSave = false;
    // The cells and sites were saved with what they took; the record goes with them now,
    // not at the next periodic save.
    if (keptElsewhere) SaveData();
    // With the reloaded wave, so each site shows as it would after a relaunch; sites that
    // waited for a fallen wall are hidden again.
    if (ReopenFallenDefenses()) CheckToOpenNextBuildings();
    // The counters on screen show the reloaded inventory, not the lost war's.
    RefreshResourceDisplay();
    if (Screen) Screen->HideBlackCurtain(0);
}

void GameController::SaveData() {
    Save(GetEngine().GetStorage().Files(), Object().name, Data);
    _keptElsewhere = {};
}

void GameController::LoadData() {
    Data = Load(GetEngine().GetStorage().Files(), Object().name, PlayerData{});
}

void GameController::NoteKeptElsewhere(ResourceType type, int change) {
    const int i = Index(type);
    if (i >= 0 && i < static_cast<int>(_keptElsewhere.size()))
        _keptElsewhere[i] = static_cast<int>(
            std::clamp<long long>(static_cast<long long>(_keptElsewhere[i]) + change, -kMaxCount, kMaxCount));
}
} // namespace isle
