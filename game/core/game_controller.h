#pragma once
#include <array>
#include <vector>

#include "game/core/controller_hooks.h"
#include "game/core/records.h"
#include "game/core/resource_type.h"
#include "platform/core/component.h"
#include "platform/core/component_instance.h"
#include "platform/core/math.h"

namespace isle {
class ParticleEffect;
class Storage;

// The island's central controller: holds the player record, the game and war flags, and
// the construction sites and conversion buildings it walks on phase changes. Seeds the
// preference defaults on the first launch, loads or resets the player record, saves it
// every 5 s outside war and forwards joystick control to the player. It runs the changes
// between building and war: StartWar, DefeatWar, FinishWar, ReturnToNormalGame and the
// revive (ReviveToNormalGameDelay, then ReloadGameToLastSave), each reaching the wave,
// the army, the player, the camera and the buildings in a fixed order.
//
// The player record's identifier in the save store is the name of the controller's
// object.
class GameController : public ComponentOf<GameController>, public InstanceOf<GameController> {
public:
    GameController() = default;
    GameController(const GameController&) = default;
    ~GameController() override;

    // Set in the scene (before creation: the scene builder holds creation back): every
    // saver writes its default record at start instead of loading.
    bool ResetData = false;
    // Set in the scene: every requirement of cells and sites becomes 1.
    bool TestMode = false;
    // Replaced as a whole on every load; the other parts read and write it directly.
    PlayerData Data;
    // False until the first frame; gates joystick movement.
    bool IsGame = false;
    bool IsWarActive = false;
    // Set in the scene: the player character that joystick control goes to. While there
    // is none, control goes nowhere.
    PlayerHooks* ControlledPlayer = nullptr;
    // Set in the scene: the wave call zone. Buildings that make a wave available reach it
    // here; while there is none, those calls go nowhere.
    CallZoneHooks* CallZone = nullptr;
    // Set in the scene: what the war transitions reach. While one is missing, its calls
    // go nowhere.
    WaveHooks* Enemies = nullptr;
    ArmyHooks* Army = nullptr;
    LosePanelHooks* LosePanel = nullptr;
    CameraHooks* Camera = nullptr;
    ScreenHooks* Screen = nullptr;
    IslandHooks* Island = nullptr;
    // Played when a wave is won.
    ParticleEffect* _winFx = nullptr;

    void OnCreated() override;
    void OnFirstFrame() override;

    // Not gated by IsGame.
    void StartControl();
    void MoveControl(Vec3 delta);
    void FinishControl();
    // Every construction site found on the first frame re-checks whether it may appear.
    void CheckToOpenNextBuildings();
    // The player record alone; Storage::SaveAll writes it with every other record.
    void SaveData();
    void LoadData();
    // Whether the player record may be written now: not during a war (a lost wave goes back
    // to the last save before it) and not while the revive brings that save back.
    bool MaySaveRecord() const { return !IsWarActive && !_restoringLastSave; }
    // The inventory changed by `change` units of `type` that another record now holds (a
    // cell or site took them, a building was paid or made a product). A revive reloads the
    // last saved player record and puts these changes back on it, so nothing a cell,
    // site or building keeps is paid twice, or lost, by the reload.
    void NoteKeptElsewhere(ResourceType type, int change);
    // The running war was won or lost already: it ends once, either way.
    bool WarIsDecided() const { return _warEnd != WarEnd::None; }

    // The countdown ran out: the enemies, the army, the towers and the player fight.
    void StartWar();
    // The player fell: our side stops and the lose panel offers the revive. The war stays
    // active until the revive. Nothing outside a war, or after it was won.
    void DefeatWar();
    // The last enemy fell a second ago: both sides stop and the win effect plays. The war
    // stays active, and the wave unchanged, until the win panel is left. Nothing outside a
    // war, or after it was lost.
    void FinishWar();
    // The win panel was left: the wave is counted, saved, and the island grows on.
    void ReturnToNormalGame();
    // The revive: the last save is reloaded 0.5 s later, under the black curtain.
    void ReviveToNormalGameDelay();

    // Taken once on the first frame and never refreshed.
    const std::vector<BuildingProccessHooks*>& BuildingProccessList() const { return _buildingProccessList; }
    const std::vector<ConversionBuildingHooks*>& ConversionBuildingList() const {
        return _conversionBuildingList;
    }

private:
    void RegularDataSave();
    void ReloadGameToLastSave();
    // The sites of the towers and walls that fell in the war just over are offered again
    // from zero; true when there was one.
    bool ReopenFallenDefenses();

    std::vector<BuildingProccessHooks*> _buildingProccessList;
    std::vector<ConversionBuildingHooks*> _conversionBuildingList;
    // Where the controller's saver is registered, so it can leave with the controller.
    Storage* _storage = nullptr;
    bool _restoringLastSave = false;
    // What NoteKeptElsewhere heard since the player record was last written.
    std::array<int, std::tuple_size_v<decltype(PlayerData::ResourceCountList)>> _keptElsewhere{};
    enum class WarEnd { None, Won, Lost };
    WarEnd _warEnd = WarEnd::None;
};
} // namespace isle
