#include "app/bot_war.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "app/bot_tutorial.h"
#include "app/screen_point.h"
#include "game/buildings/converse_resource_button.h"
#include "game/buildings/conversion_building.h"
#include "game/buildings/resource_deploying_canvas.h"
#include "game/combat/call_wave_zone.h"
#include "game/combat/endless_tide.h"
#include "game/combat/enemy_controller.h"
#include "game/combat/reward_chest.h"
#include "game/combat/soldier.h"
#include "game/combat/wave_lose_panel.h"
#include "game/combat/wave_win_panel.h"
#include "game/core/game_controller.h"
#include "game/core/island_kept_panel.h"
#include "game/island/building_proccess.h"
#include "game/island/resource_delivery.h"
#include "game/player/player.h"
#include "platform/core/engine.h"
#include "platform/navigation/navigation_system.h"
#include "platform/physics/collider.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_layout.h"

namespace isle::app {
namespace {
// A tap waits for its button to hold still, and the next one for this long.
constexpr float kSettledPixels = 2;
constexpr double kTapCooldown = 1.0;
// The call zone's lane runs along the front column's west edge: stand on its column side.
constexpr float kZoneStandOffset = 0.9f;
constexpr float kZoneStepOut = 2.0f;
// Below this share of its health the character leaves the fight to the troops and stands
// back where the raiders come last (they go for walls and troops first): a lost war is
// lost with the character.
constexpr float kRetreatHealth = 0.5f;
constexpr Vec3 kRearOfTheIsland{0, 0, -3};
// How long the next tide wave waits for the fallen defenses to stand again.
constexpr double kRebuildPatience = 240;

bool Shown(const SceneObject* o) {
    return o && o->ActiveInHierarchy();
}

// The screen point of a UI button's object.
std::optional<Vec2> UIPoint(Engine& engine, const Transform* button) {
    if (!button || !Shown(&button->Object())) return std::nullopt;
    const UIButton* b = button->Object().GetComponent<UIButton>();
    if (!b) return std::nullopt;
    const Vec2 screen = engine.ScreenSize();
    const Vec2 p = ScreenRect(button->Object(), b->size, screen).centre;
    if (p.x < 0 || p.y < 0 || p.x > screen.x || p.y > screen.y) return std::nullopt;
    return p;
}

// Asked every frame: the scene's own list, read in place.
ConversionBuilding* Building(Engine& engine, std::string_view id) {
    for (ConversionBuilding* b : engine.GetScene().All<ConversionBuilding>())
        if (b->Object().ActiveInHierarchy() && b->BuildingIdentifier == id) return b;
    return nullptr;
}

// Units under way in a building: paid batches and the one in the making.
int UnderWay(const ConversionBuilding& b) {
    return b.QueuedBatches() + (b.ProducingIsActive ? 1 : 0);
}

// The building the bot pays now, if any: the wave's troops it lacks first, then the
// product a waiting site needs. A building that cannot make more right now is skipped.
ConversionBuilding* BuildingToPay(Engine& engine, int extraTroops) {
    const GameController* game = GameController::Instance;
    const CallWaveZone* zone = CallWaveZone::Instance;
    if (!game || GuideHoldsSpending()) return nullptr;
    if (zone && game->Army) {
        const int wave = game->Data.Wave;
        const std::pair<const char*, int> troops[] = {
            {"warriors",
             game->Army->WarriorCount() - zone->RequiredTroops(wave, ResourceType::Warrior) - extraTroops},
            {"archers",
             game->Army->ArcherCount() - zone->RequiredTroops(wave, ResourceType::Archer) - extraTroops}};
        for (const auto& [id, surplus] : troops) {
            ConversionBuilding* b = Building(engine, id);
            if (b && b->IsOpen() && surplus + UnderWay(*b) < 0) return b;
        }
    }
    std::array<int, kResourceTypeCount> wanted{};
    for (BuildingProccess* site : engine.GetScene().All<BuildingProccess>()) {
        if (!site->Object().ActiveInHierarchy() || !site->IsOffered()) continue;
        const std::vector<int>& delivered = site->CurrentCounts();
        for (size_t i = 0; i < site->_reqTypes.size() && i < site->_totalCounts.size(); ++i)
            wanted[Index(site->_reqTypes[i])] +=
                site->_totalCounts[i] - (i < delivered.size() ? delivered[i] : 0);
    }
    for (ConversionBuilding* b : engine.GetScene().All<ConversionBuilding>()) {
        if (!b->Object().ActiveInHierarchy() || !b->IsOpen() || !b->_isResourceBuilding) continue;
        const int need = wanted[Index(b->_toType)] - InventoryCount(b->_toType);
        if (need > UnderWay(*b) * std::max(b->_toCount, 1)) return b;
    }
    return nullptr;
}

// The button that pays a building now: one batch when offered, else the lot.
const ConverseResourceButton* PayButton(const ConversionBuilding& b) {
    if (!b.DeployButtonsShown() || !b._deployingCanvas) return nullptr;
    for (const ConverseResourceButton* button :
         {b._deployingCanvas->_buttonOne, b._deployingCanvas->_buttonAll})
        if (button && Shown(&button->Object()) && button->IsShown() && button->Missing() == 0) return button;
    return nullptr;
}

bool InReach(const Soldier& enemy) {
    if (!Player::Instance) return false;
    const auto& targets = Player::Instance->ActiveHitObjects();
    return std::find(targets.begin(), targets.end(), &enemy.Object()) != targets.end();
}

RewardChest* OpenedChest() {
    const EnemyController* enemies = EnemyController::Instance;
    const GameController* game = GameController::Instance;
    if (!enemies || !game) return nullptr;
    RewardChest* chest = enemies->ChestOf(game->Data.Wave);
    return chest && chest->IsOpened() && !chest->IsTaken() && Shown(&chest->Object()) ? chest : nullptr;
}

const Soldier* NearestEnemy(Vec3 from) {
    const Soldier* nearest = nullptr;
    float best = 1e9f;
    if (!EnemyController::Instance) return nullptr;
    for (const Ref<Soldier>& enemy : EnemyController::Instance->CurrentEnemyList()) {
        if (!enemy || !enemy->IsAlive) continue;
        const float d = FlatDistance(enemy->GetTransform().Position(), from);
        if (d < best) best = d, nearest = enemy.Get();
    }
    return nearest;
}
} // namespace

WarGoals::WarGoals(std::unique_ptr<BotGoals> build, const BuildGoals::Gatherer& gatherer, SharedManner manner)
    : build_(std::move(build)), manner_(std::move(manner)) {
    gather_ = gatherer([this](Engine&) {
        std::array<int, 4> needs{};
        if (gatherFor_ >= 0 && gatherFor_ < 4) needs[gatherFor_] = 1;
        return needs;
    });
}

int WarGoals::ExtraTroops() const {
    constexpr int kPerLoss = 2, kMost = 6;
    const GameController* game = GameController::Instance;
    if (!game) return 0;
    const auto found = lossesAt_.find(game->Data.Wave);
    return found == lossesAt_.end() ? 0 : std::min(kPerLoss * found->second, kMost);
}

std::optional<Vec2> WarGoals::Settled(std::optional<Vec2> point) {
    const std::optional<Vec2> last = lastPoint_;
    lastPoint_ = point;
    if (!point || !last || glm::length(*point - *last) > kSettledPixels) return std::nullopt;
    return point;
}

std::optional<Vec2> WarGoals::NextTap(Engine& engine) {
    if (engine.Clock() < nextTapAt_) return std::nullopt;
    std::optional<Vec2> tap;
    const GameController* game = GameController::Instance;
    if (const IslandKeptPanel* kept = IslandKeptPanel::Instance; kept && kept->IsShown()) {
        tap = Settled(UIPoint(engine, kept->_playOnButton));
    } else if (const WaveLosePanel* lose = WaveLosePanel::Instance; lose && lose->AwaitsRevive()) {
        tap = Settled(UIPoint(engine, lose->_reviveButton));
        // A lost wave teaches: the next call of it brings more troops, and a careless
        // player plays full from now on.
        if (tap && game) ++lossesAt_[game->Data.Wave];
        if (tap && manner_) manner_->WarLost();
    } else if (const WaveWinPanel* win = WaveWinPanel::Instance; win && win->AwaitsCollect()) {
        tap = Settled(UIPoint(engine, win->_getRewardButton));
    } else if (const CallWaveZone* zone = CallWaveZone::Instance;
               game && !game->IsWarActive && zone && zone->ReadyToPress() && zone->CallWaveIsShowed() &&
               GuideAllowsWaveCall() && !RebuildsFirst(engine)) {
        tap = ScreenPointOf(engine, zone->_callWaveButton->transform.Position());
    } else if (const ConversionBuilding* b = BuildingToPay(engine, ExtraTroops()); b && PayButton(*b)) {
        tap = ScreenPointOf(engine, PayButton(*b)->GetTransform().Position());
    } else {
        lastPoint_.reset();
    }
    if (tap) {
        nextTapAt_ = engine.Clock() + kTapCooldown;
        lastPoint_.reset();
        return tap;
    }
    // The buttons of the buildings the wrapped goals run.
    return build_->NextTap(engine);
}

WarGoals::Step WarGoals::FightTarget(Engine& engine, Vec3 from) {
    if (const RewardChest* chest = OpenedChest())
        return Walk(WalkTowards(engine, from, chest->GetTransform().Position()));
    const Player* player = Player::Instance;
    if (player && player->Health < kRetreatHealth * player->StartHealth()) {
        if (FlatDistance(kRearOfTheIsland, from) < kCornerReached) return StandStill();
        return Walk(WalkTowards(engine, from, kRearOfTheIsland));
    }
    const Soldier* enemy = NearestEnemy(from);
    if (!enemy) return StandStill();
    const Vec3 at = enemy->GetTransform().Position();
    if (!InReach(*enemy)) return Walk(WalkTowards(engine, from, at));
    // Within a swing: turn to it if need be, then let the sword work.
    return CharacterFaces(at, from) ? StandStill() : Walk(at);
}

WarGoals::Step WarGoals::PayTarget(Engine& engine, Vec3 from) {
    ConversionBuilding* b = BuildingToPay(engine, ExtraTroops());
    if (!b) return {};
    if (InventoryCount(b->_fromType) < b->_fromCount) {
        if (Index(b->_fromType) >= 4) return {};
        gatherFor_ = Index(b->_fromType);
        return Walk(gather_->NextTarget(engine, from));
    }
    if (PayButton(*b)) return StandStill(); // the tap pays it
    if (!b->_buildingInteractionZone) return {};
    // The building offers its buttons as one walks in: one who stood in its zone while
    // still short steps out and in again.
    const Vec3 zone = b->_buildingInteractionZone->transform.Position();
    if (FlatDistance(zone, from) < kZoneStepOut)
        return Walk(WalkTowards(engine, from, StepOutOf(engine, zone, 3.5f)));
    return Walk(WalkTowards(engine, from, zone));
}

WarGoals::Step WarGoals::CallTarget(Engine& engine, Vec3 from) {
    const GameController* game = GameController::Instance;
    const CallWaveZone* zone = CallWaveZone::Instance;
    if (!zone || !zone->_colliderZone || !zone->_colliderZone->enabled || !game->Army ||
        !GuideAllowsWaveCall() || RebuildsFirst(engine))
        return {};
    const int wave = game->Data.Wave;
    if (game->Army->WarriorCount() < zone->RequiredTroops(wave, ResourceType::Warrior) + ExtraTroops() ||
        game->Army->ArcherCount() < zone->RequiredTroops(wave, ResourceType::Archer) + ExtraTroops())
        return {};
    if (zone->CallWaveIsShowed()) return StandStill(); // the tap calls it
    return Walk(WalkTowards(engine, from, zone->GetTransform().Position() + Vec3{kZoneStandOffset, 0, 0}));
}

bool WarGoals::RebuildsFirst(Engine& engine) {
    const GameController* game = GameController::Instance;
    bool offered = false;
    if (game && game->Data.Wave >= EndlessTide::kFirstTideWave && !(manner_ && manner_->Careless()))
        for (const BuildingProccess* site : engine.GetScene().All<BuildingProccess>())
            if ((site->_openedTower || site->_openedWall) && site->Object().ActiveInHierarchy() &&
                site->IsOffered())
                offered = true;
    if (!offered) {
        rebuildSince_ = -1;
        return false;
    }
    if (rebuildSince_ < 0) rebuildSince_ = engine.Clock();
    return engine.Clock() - rebuildSince_ < kRebuildPatience;
}

std::optional<Vec3> WarGoals::NextTarget(Engine& engine, Vec3 from) {
    const GameController* game = GameController::Instance;
    if (!game) return build_->NextTarget(engine, from);
    gatherFor_ = -1;
    if (game->IsWarActive) {
        rebuildSince_ = -1; // every war's losses get their own while
        return FightTarget(engine, from).target;
    }
    // Waiting for the wave to land: by the army.
    if (EnemyController::Instance && EnemyController::Instance->IsTimerActivated) return std::nullopt;
    if (const Step pay = PayTarget(engine, from); pay.mine) return pay.target;
    if (const Step call = CallTarget(engine, from); call.mine) return call.target;
    return build_->NextTarget(engine, from);
}
} // namespace isle::app
