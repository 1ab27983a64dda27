/*
 * Carries a defense building through its life: restored on the first frame, opened, struck and
 * brought down. Opening and falling both set the open flag, write the record and update the army
 * list, through virtual steps the concrete building supplies. The model's growth and collapse run
 * as timed routines after those calls return, so the state changes at once while the picture
 * catches up. A separate helper offers the wave call through the game controller.
 */
#include "game/combat/defense_building.h"

#include "game/combat/healthbar.h"
#include "game/core/game_controller.h"
#include "game/island/building_proccess.h"
#include "game/motion/vesk_library.h"
#include "platform/core/engine.h"
#include "platform/navigation/nav_obstacle.h"
#include "platform/render/particle_effect.h"
#include "platform/support/decimal.h"
#include "platform/support/log.h"

#include <string>
#include <string_view>

namespace isle {
namespace {
// Appends the fewest decimals that read back as the same float: 10 for 10, 0.5 for 0.5. The
// shortest general form would write 10 as "1e+01"; it is kept for the very large or small.
void AppendShortestDecimal(std::string& out, float value) {
    const size_t start = out.size();
    const auto written = [&] { return std::string_view(out).substr(start); };
    // Each try cuts the text back to where the number began. 0.25 is tried as a rounded whole
    // number, then with one decimal, and stops at 0.25 because that reads back equal.
    if (value > -1e15f && value < 1e15f)
        for (int decimals = 0; decimals <= 9; ++decimals) {
            out.resize(start);
            AppendFixed(out, value, decimals);
            if (ParseFloat(written()) == value) return;
        }
    // Nine significant digits are enough to tell any finite float from its neighbours. NaN equals
    // nothing, so its last attempt simply stays in the text.
    for (int digits = 1; digits <= 9; ++digits) {
        out.resize(start);
        AppendGeneral(out, value, digits);
        if (ParseFloat(written()) == value) return;
    }
}
} // namespace

void OfferWaveCall() {
    GameController* game = GameController::Instance;
    if (!game || !game->CallZone) return;
    game->CallZone->ShowReqPanels();
    game->CallZone->UpdateAndCheckRequirmentsList();
    game->CallZone->ActivateCallzone();
}

void DefenseBuilding::RemapReferences(const CloneMap& map) {
    map.Remap(_buildingModel);
    map.Remap(_navMeshObstacle);
    map.Remap(_buildingInteractionZone);
    map.Remap(_buildingProccess);
    map.Remap(_healthbar);
}

FileStore& DefenseBuilding::Files() const {
    return GetEngine().GetStorage().Files();
}

void DefenseBuilding::OnFirstFrame() {
    SetOpenFlag(false);
    _defaultScale = GetTransform().LocalScale();
    // On a reset the flag cleared above is written over the old record, so the building starts
    // closed.
    if (GameController::Instance && GameController::Instance->ResetData)
        SaveRecord();
    else
        LoadRecord();
    _hasRecord = true;
    if (IsOpen()) {
        // A restored building takes the same path as a new one, so it comes back at full health.
        OpenBuilding();
        if (_buildingProccess) _buildingProccess->HideBuildingProccess();
    } else {
        if (_buildingModel) _buildingModel->SetActive(false);
        if (_buildingInteractionZone) _buildingInteractionZone->SetActive(false);
    }
}

void DefenseBuilding::OpenBuilding() {
    SetOpenFlag(true);
    Enlist();
    SaveBuildingData();
    if (_buildingModel) {
        using VeskLibrary::LocalScaleWithDelay;
        _buildingModel->transform.SetLocalScale({0, 0, 0});
        _buildingModel->SetActive(true);
        // Grows to 1.1 in the first 0.2 s, then settles to 1 between 0.3 and 0.4 s.
        StartRoutine(LocalScaleWithDelay(0, &_buildingModel->transform, Vec3{1.1f}, 0.2f));
        StartRoutine(LocalScaleWithDelay(0.3f, &_buildingModel->transform, Vec3{1}, 0.1f));
    }
    INVOKE(EnableNavMeshObstacle, 1);
    IsAlive = true;
    _currentHealth = Health;
    AfterOpen();
}

void DefenseBuilding::EnableNavMeshObstacle() {
    BeforeObstacleOn();
    if (_navMeshObstacle) _navMeshObstacle->enabled = true;
}

void DefenseBuilding::SaveBuildingData() {
    SaveRecord();
}

void DefenseBuilding::Pulse() {
    using namespace VeskLibrary;
    Transform* self = &GetTransform();
    _scaleUp = StartRoutine(LocalScale(self, 1.1f * _defaultScale, 0.1f));
    // Returns to the scale stored on the first frame, not the current one, so overlapping pulses
    // do not add up.
    _scaleDown = StartRoutine(LocalScaleWithDelay(0.1f, self, _defaultScale, 0.1f));
}

void DefenseBuilding::SpawnEffect(const SceneObject* effect, Vec3 at) {
    if (!effect) return;
    Pool& pool = GetEngine().GetPool();
    SceneObject* copy = pool.Spawn(*effect, at);
    if (auto* particles = copy->GetComponentInChildren<ParticleEffect>()) particles->Play();
    pool.ReturnAfter(copy, 2);
}

void DefenseBuilding::GetDamage(float damage, Vec3 damagePos) {
    // Into a line the building keeps: the blows of a war must not allocate.
    _damageLine.assign("Defense tower get damage ");
    AppendShortestDecimal(_damageLine, damage);
    Log(_damageLine);
    _currentHealth -= damage;
    SpawnEffect(_fxImpactDamageHit, damagePos);
    // Exactly zero counts as fallen. With Health 10, a blow of 4 leaves 6 and sets the bar to 0.6.
    if (_currentHealth > 0) {
        Pulse();
        if (_healthbar) _healthbar->UpdateValue(_currentHealth / Health);
        return;
    }
    IsAlive = false;
    if (_healthbar) _healthbar->HideHealthbar();
    SpawnEffect(_fxDestroyHit, damagePos);
    if (_navMeshObstacle) _navMeshObstacle->enabled = false;
    if (_buildingModel) {
        using namespace VeskLibrary;
        Transform* model = &_buildingModel->transform;
        StartRoutine(LocalScaleWithDelay(0, model, Vec3{1.1f}, 0.1f));
        StartRoutine(LocalScaleWithDelay(0.1f, model, Vec3{0}, 0.3f));
        // The shrink ends at 0.4 s, so the model is switched off only once it has vanished.
        StartRoutine(Deactivate(_buildingModel, 0.5f));
    }
    // Cleared before the save, since the record stores this flag.
    SetOpenFlag(false);
    SaveBuildingData();
    Delist();
}
} // namespace isle
