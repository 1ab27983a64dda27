#pragma once
#include <string>
#include <vector>

#include "game/core/records.h"
#include "game/core/upgrade_abilities.h"
#include "game/island/openable_building.h"
#include "game/player/zone_owners.h"
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace isle {
class BuildingProccess;
class NavObstacle;
class SceneObject;
class UpgradeButton;
class UpgradeCanvas;

// Sells the next level of the axe, pickaxe, sword and hand for coins. All four share one
// price list, indexed by the ability's level; past its end an ability is at its best and
// nothing more is sold. The levels live in the player record and feed the hit strength of
// the tools and the sword's damage. The university's own record keeps its open flag.
class University : public ComponentOf<University>, public OpenableBuilding, public UniversityZoneOwner {
public:
    // Set in the scene. The key of the saved record.
    std::string BuildingIdentifier;
    SceneObject* _buildingModel = nullptr;
    NavObstacle* _navMeshObstacle = nullptr;
    SceneObject* _buildingInteractionZone = nullptr;
    UpgradeCanvas* _upgradeCanvas = nullptr;
    BuildingProccess* _buildingProccess = nullptr;
    // _prices[L] is the coin price of raising any ability from level L to L + 1.
    std::vector<int> _prices;

    UniversityData buildingData;

    void OnFirstFrame() override;
    void RemapReferences(const CloneMap& map) override;

    void ShowUpgradeMenu() override;
    void HideUpgradeMenu() override;
    void OpenBuilding() override;
    // Buys the next level of the button's ability: false when the coins do not suffice or
    // the ability is at the end of the price list.
    bool UpgradeButtonClick(UpgradeButton& button);
    void SaveBuildingData();
    // The price of the ability's next level; none at the end of the price list.
    bool NextPrice(UpgradePlayerAbilities ability, int& price) const;

    bool IsOpen() const override { return buildingData.IsOpen; }
    bool HasRecord() const override { return _hasRecord; }

private:
    void EnableNavMeshObstacle();

    Vec3 _defaultScale{1, 1, 1};
    bool _hasRecord = false;
};
} // namespace isle
