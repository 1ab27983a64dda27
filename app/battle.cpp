/*
 * Sets up a war on the island scene and starts it in three one-time stages: placing enemies and
 * defenses, creating our troops, starting the fight. Feed drives the stages by the engine clock
 * and flags, and the constructor already calls it once, so a scene that is ready by then is laid
 * out at once. Placing also registers the battle as the army's enemy side, which the destructor
 * withdraws. From then on EnemyIsDead moves soldiers from the enemy list to the fallen list, on
 * which the two counts rest.
 */
#include "app/battle.h"

#include <algorithm>
#include <iterator>

#include "content/army.h"
#include "content/defenses.h"
#include "content/scenes.h"
#include "game/combat/army_controller.h"
#include "game/combat/defense_tower.h"
#include "game/combat/defense_wall.h"
#include "game/combat/soldier.h"
#include "game/core/game_controller.h"
#include "platform/core/engine.h"

namespace isle::app {
namespace {
// Where things stand: our troops come out near their idle places; the enemies line up on
// the front row of the starting island, the defenses between the two.
constexpr Vec3 kBarracks{4, 0, -3}, kArchery{-7, 0, -2};
constexpr float kFrontZ = 13, kRowSpacing = 1.6f, kColumnSpacing = 1.7f;
constexpr int kEnemiesPerRow = 10, kWideRow = 16;
// Rows from the front to the island's back edge; more fold back in between the first ones.
constexpr int kRowsOnLand = 20;
constexpr Vec3 kTowerPlaces[] = {{-9, 0, 4}, {9, 0, 4}, {-4, 0, -5}, {7, 0, -6}};
constexpr Vec3 kWallPlaces[] = {{-5, 0, 8}, {1, 0, 8}, {7, 0, 8}};
// ParseBattle rejects counts above these constants and Place indexes the tables by those counts,
// so the sizes must agree.
static_assert(std::size(kTowerPlaces) == kBattleTowerPlaces && std::size(kWallPlaces) == kBattleWallPlaces);

content::CharacterLook EnemyLook() {
    return {.body = {0.8f, 0.16f, 0.13f, 1}, .legs = {0.25f, 0.12f, 0.1f, 1}, .hat = {0.28f, 0.28f, 0.3f, 1}};
}
} // namespace

Battle::Battle(Engine& engine, BattleSetup setup) : setup_(setup) {
    Feed(engine);
}

void Battle::Place(Engine& engine) {
    placed_ = true;
    placedAt_ = engine.Clock();
    Scene& scene = engine.GetScene();
    ArmyController* army = ArmyController::Instance;
    const SceneObject* arrow = nullptr;
    if (army && army->_archerPrefab)
        if (const auto* archer = army->_archerPrefab->GetComponent<Soldier>()) arrow = archer->_arrowPrefab;
    enemyPrefab_ = content::BuildSoldierTemplate(scene, "Enemy", ResourceType::Warrior, true, EnemyLook(),
                                                 content::kEnemyBarFill, arrow);
    // Above 100 enemies (10 * 20 / 2) the rows widen: 100 stand in ten rows of 10, 101 in rows of
    // 16.
    const int perRow = setup_.enemies > kEnemiesPerRow * kRowsOnLand / 2 ? kWideRow : kEnemiesPerRow;
    for (int i = 0; i < setup_.enemies; ++i) {
        // Once 20 rows are full, the next enemies start again at the front with a higher fold. In
        // rows of 16, enemy 320 gets row 0, column 0, fold 1.
        const int row = i / perRow % kRowsOnLand, column = i % perRow, fold = i / perRow / kRowsOnLand;
        // Columns are centred on x = 0: ten of them run from -7.65 to 7.65. Rows are half of
        // kRowSpacing apart, so row 19 of fold 0 stands at z = 13 - 15.2 = -2.2. Odd columns step
        // 0.4 forward, and each fold shifts sideways and back to stand in the gaps.
        const Vec3 at{(static_cast<float>(column) - (perRow - 1) * 0.5f) * kColumnSpacing +
                          static_cast<float>(fold) * 0.55f,
                      0,
                      kFrontZ - static_cast<float>(row) * kRowSpacing * 0.5f + (column % 2) * 0.4f -
                          static_cast<float>(fold) * 0.27f};
        auto* enemy = engine.GetPool().Spawn(*enemyPrefab_, at)->GetComponent<Soldier>();
        enemy->GetTransform().SetEulerAngles({0, 180, 0});
        enemy->InitializeEnemyBehaviour(setup_.enemyHealth);
        enemies_.push_back(enemy);
    }
    // Registered only after the loop, so the army finds the full enemy list.
    if (army) army->Enemies = this;
    const content::DefenseTemplates templates = content::BuildDefenseTemplates(scene, arrow);
    for (int i = 0; i < setup_.towers; ++i)
        towers_.push_back(&content::BuildDefenseTower(scene, templates, kTowerPlaces[i],
                                                      "battletower" + std::to_string(i + 1)));
    for (int i = 0; i < setup_.walls; ++i)
        walls_.push_back(&content::BuildDefenseWall(scene, templates, kWallPlaces[i],
                                                    "battlewall" + std::to_string(i + 1)));
}

Battle::~Battle() {
    // Clears the link only while it still points here, so a side that took over since keeps its
    // place.
    if (ArmyController::Instance && ArmyController::Instance->Enemies == this)
        ArmyController::Instance->Enemies = nullptr;
}

int Battle::EnemiesStanding() const {
    return static_cast<int>(std::count_if(enemies_.begin(), enemies_.end(),
                                          [](const Ref<Soldier>& e) { return e && e->IsAlive; }));
}

void Battle::EnemyIsDead(Soldier& enemy) {
    const Ref<Soldier> fallen(&enemy);
    // The soldier is looked up in the fallen list before it is added, so a second report of the
    // same death does not raise EnemiesFallen.
    std::erase(enemies_, fallen);
    if (std::find(fallen_.begin(), fallen_.end(), fallen) == fallen_.end()) fallen_.push_back(fallen);
}

void Battle::Feed(Engine& engine) {
    if (!placed_) {
        if (engine.GetScene().Name() != content::kGameScene || !ArmyController::Instance) return;
        Place(engine);
    }
    // Counted from placement, not from program start, so loading time does not use up the delays.
    const double since = engine.Clock() - placedAt_;
    if (!troopsCreated_ && since >= setup_.troopsAt) CreateTroops(engine);
    // The war waits for the troops even if warAt is the smaller time. When one long frame passes
    // both times, both stages run in this call, troops first.
    if (troopsCreated_ && !warStarted_ && since >= setup_.warAt) StartWar(engine);
}

void Battle::CreateTroops(Engine&) {
    troopsCreated_ = true;
    ArmyController* army = ArmyController::Instance;
    if (!army) return;
    for (int i = 0; i < setup_.warriors; ++i)
        army->CreateWarrior(ResourceType::Warrior, kBarracks);
    for (int i = 0; i < setup_.archers; ++i)
        army->CreateWarrior(ResourceType::Archer, kArchery);
    // Only the battle's own: the island's towers and walls stay as the player built them.
    for (const Ref<DefenseTower>& tower : towers_)
        if (tower && !tower->IsOpen()) tower->OpenBuilding();
    for (const Ref<DefenseWall>& wall : walls_)
        if (wall && !wall->IsOpen()) wall->OpenBuilding();
}

void Battle::StartWar(Engine&) {
    warStarted_ = true;
    GameController* game = GameController::Instance;
    if (game) game->IsWarActive = true;
    // Iterates over a copy: EnemyIsDead erases from enemies_, which would invalidate the loop if a
    // death were reported during it.
    const std::vector<Ref<Soldier>> standing = enemies_;
    for (const Ref<Soldier>& enemy : standing)
        if (enemy) enemy->StartFight();
    if (game) game->StartWar();
}
} // namespace isle::app
