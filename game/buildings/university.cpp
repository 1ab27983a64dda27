/*
 * Keeps the open state of a building that sells player upgrades for coins. The first frame loads
 * or resets the record and then shows the building as built or hides it. ShowUpgradeMenu brings up
 * the upgrade buttons, and a purchase goes through UpgradeButtonClick, which gets its price from
 * NextPrice. Player levels and coins are read and changed in the GameController data that other
 * buildings share.
 */
#include "game/buildings/university.h"

#include "game/buildings/building_stand.h"
#include "game/buildings/upgrade_button.h"
#include "game/buildings/upgrade_canvas.h"
#include "game/core/game_controller.h"
#include "game/core/save_store.h"
#include "game/island/building_proccess.h"
#include "game/island/resource_delivery.h"
#include "game/motion/vesk_library.h"
#include "game/player/player.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/navigation/nav_obstacle.h"
#include "platform/support/log.h"

namespace isle {
namespace {
constexpr float kNavObstacleDelay = 1;

const char* AbilityName(UpgradePlayerAbilities ability) {
    switch (ability) {
    case UpgradePlayerAbilities::Axe:
        return "Axe";
    case UpgradePlayerAbilities::Pickaxe:
        return "Pickaxe";
    case UpgradePlayerAbilities::Sword:
        return "Sword";
    case UpgradePlayerAbilities::Hand:
        return "Hand";
    }
    return "";
}
} // namespace

void University::RemapReferences(const CloneMap& map) {
    map.Remap(_buildingModel);
    map.Remap(_navMeshObstacle);
    map.Remap(_buildingInteractionZone);
    map.Remap(_upgradeCanvas);
    map.Remap(_buildingProccess);
}

void University::OnFirstFrame() {
    buildingData = {};
    _defaultScale = GetTransform().LocalScale();
    GameController* game = GameController::Instance;
    if (game && game->ResetData)
        SaveBuildingData();
    else
        buildingData = Load(GetEngine().GetStorage().Files(), BuildingIdentifier, UniversityData{});
    _hasRecord = true;
    if (buildingData.IsOpen)
        StandAsBuilt(_buildingModel, _buildingInteractionZone, _buildingProccess);
    else
        HideUnbuilt(_buildingModel, _buildingInteractionZone);
}

void University::SaveBuildingData() {
    Save(GetEngine().GetStorage().Files(), BuildingIdentifier, buildingData);
}

void University::ShowUpgradeMenu() {
    if (_upgradeCanvas) _upgradeCanvas->ShowUpgradeButtons();
}

void University::HideUpgradeMenu() {
    if (_upgradeCanvas) _upgradeCanvas->HideUgradeButtons();
}

// The zone opens at once here, while the obstacle waits until a second after the pop-in starts.
void University::OpenBuilding() {
    buildingData.IsOpen = true;
    SaveBuildingData();
    PopInModel(*this, _buildingModel);
    INVOKE(EnableNavMeshObstacle, kNavObstacleDelay);
    if (_buildingInteractionZone) _buildingInteractionZone->SetActive(true);
}

void University::EnableNavMeshObstacle() {
    if (_navMeshObstacle) _navMeshObstacle->enabled = true;
}

// The current level is the index of the next price: with prices 10, 20, 30, level 1 costs 20, and
// level 3 gives false as nothing is left to buy. On false, price is not written.
bool University::NextPrice(UpgradePlayerAbilities ability, int& price) const {
    const GameController* game = GameController::Instance;
    if (!game) return false;
    const int level = game->Data.PlayerLevels[Index(ability)];
    if (level < 0 || level >= static_cast<int>(_prices.size())) return false;
    price = _prices[level];
    return true;
}

// The refusals come before the first change, so a false return has taken no coins and raised no
// level. Having exactly the price is enough: 20 coins pay for 20 and leave 0.
bool University::UpgradeButtonClick(UpgradeButton& button) {
    GameController* game = GameController::Instance;
    int price = 0;
    if (!game || !NextPrice(button.UpgradeAbility, price)) return false;
    int& coins = game->Data.ResourceCountList[Index(ResourceType::Coin)];
    if (coins < price) return false;
    Log(std::string("Улучшаем параметр ") + AbilityName(button.UpgradeAbility));
    coins -= price;
    game->Data.PlayerLevels[Index(button.UpgradeAbility)] += 1;
    if (Player::Instance) Player::Instance->ShowUpgradeFX();
    RefreshResourceDisplay();
    // Comes after the level is raised, since NextPrice reads that level.
    button.UpdatePrice();
    return true;
}
} // namespace isle
