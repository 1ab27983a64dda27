#pragma once
#include <string>
#include <vector>

#include "game/combat/army_controller.h"
#include "game/core/save_store.h"
#include "game/island/openable_building.h"
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace isle {
class BuildingProccess;
class Healthbar;
class NavObstacle;
class SceneObject;

// What a tower and a wall share: a model that springs up when built, a navigation
// obstacle switched on 1 s later, health and a bar, the enemies' blows, and the fall that
// saves the building as not built (so it stays gone after a relaunch). Each keeps its own
// record under BuildingIdentifier and its own list in the army registry.
class DefenseBuilding : public Component, public OpenableBuilding {
public:
    // Set in the scene.
    std::string BuildingIdentifier;
    SceneObject* _buildingModel = nullptr;
    NavObstacle* _navMeshObstacle = nullptr;
    SceneObject* _buildingInteractionZone = nullptr;
    BuildingProccess* _buildingProccess = nullptr;
    const SceneObject* _fxImpactDamageHit = nullptr;
    const SceneObject* _fxDestroyHit = nullptr;
    Healthbar* _healthbar = nullptr;
    float Health = 10;
    bool IsAlive = false;

    void OnFirstFrame() override;
    void RemapReferences(const CloneMap& map) override;

    bool HasRecord() const override { return _hasRecord; }
    void OpenBuilding() override;
    // A blow of an enemy; the spark shows at damagePos.
    void GetDamage(float damage, Vec3 damagePos);
    void SaveBuildingData();

    float CurrentHealth() const { return _currentHealth; }

protected:
    DefenseBuilding() = default;
    DefenseBuilding(const DefenseBuilding&) = default;

    // The record of the concrete building and its list in the army registry.
    virtual void SetOpenFlag(bool open) = 0;
    virtual void SaveRecord() = 0;
    virtual void LoadRecord() = 0;
    virtual void Enlist() = 0;
    virtual void Delist() = 0;
    // After the shared steps of OpenBuilding / EnableNavMeshObstacle.
    virtual void AfterOpen() {}
    virtual void BeforeObstacleOn() {}

    void Pulse();
    void EnableNavMeshObstacle();
    FileStore& Files() const;

    float _currentHealth = 0;
    RoutineHandle _scaleUp;
    RoutineHandle _scaleDown;
    Vec3 _defaultScale{1, 1, 1};

private:
    void SpawnEffect(const SceneObject* effect, Vec3 at);
    bool _hasRecord = false;
    std::string _damageLine; // the log line of a blow, its room kept from blow to blow
};

// A concrete defense: its own record type (kept under the name ConversionBuildingData, as
// the buildings' records are) and its list in the army registry.
template <class Self, class Record, std::vector<Ref<Self>> ArmyController::*List>
class DefenseOf : public ComponentOf<Self, DefenseBuilding> {
public:
    using ConversionBuildingData = Record;
    ConversionBuildingData buildingData;
    bool IsOpen() const override { return buildingData.IsOpen; }

protected:
    void SetOpenFlag(bool open) override { buildingData.IsOpen = open; }
    void SaveRecord() override { Save(this->Files(), this->BuildingIdentifier, buildingData); }
    void LoadRecord() override { buildingData = Load(this->Files(), this->BuildingIdentifier, Record{}); }
    void Enlist() override {
        if (ArmyController::Instance) (ArmyController::Instance->*List).push_back(static_cast<Self*>(this));
    }
    void Delist() override {
        if (ArmyController::Instance)
            std::erase(ArmyController::Instance->*List, Ref<Self>(static_cast<Self*>(this)));
    }
};

// The wave call zone's three steps, as a tower in wave 2 and the third wall in wave 3 run them.
void OfferWaveCall();
} // namespace isle
