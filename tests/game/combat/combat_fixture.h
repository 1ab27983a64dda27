#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/army.h"
#include "content/defenses.h"
#include "game/combat/army_controller.h"
#include "game/combat/defense_tower.h"
#include "game/combat/defense_wall.h"
#include "game/combat/enemy_side.h"
#include "game/combat/healthbar.h"
#include "game/combat/soldier.h"
#include "game/core/game_controller.h"
#include "game/core/save_store.h"
#include "game/player/player.h"
#include "platform/core/engine.h"
#include "platform/navigation/nav_agent.h"
#include "platform/navigation/nav_surface.h"
#include "tests/support/fakes.h"

namespace isle::combat_test {
using testing::RecordingCallZone;
constexpr float kFrame = 1.0f / 60.0f;

inline void RunUntil(Engine& e, double clock) {
    while (e.Clock() + 1e-9 < clock)
        e.Frame(kFrame);
}

// The wave's side as a test sets it up: a plain list of enemies and the deaths reported.
class TestEnemySide : public EnemySideHooks {
public:
    std::vector<Ref<Soldier>> enemies;
    std::vector<Soldier*> reportedDead;
    const std::vector<Ref<Soldier>>& CurrentEnemyList() const override { return enemies; }
    void EnemyIsDead(Soldier& enemy) override {
        reportedDead.push_back(&enemy);
        std::erase(enemies, Ref<Soldier>(&enemy));
    }
};

// Open ground, the game controller, the character and the island's army registry with its templates and
// idle zones, loaded as a scene. `stored` is put in the save store first.
struct ArmyScene {
    Engine engine;
    GameController* controller = nullptr;
    ArmyController* army = nullptr;
    const SceneObject* arrow = nullptr;
    const SceneObject* enemyPrefab = nullptr;
    content::DefenseTemplates defenses;
    Player* player = nullptr;
    TestEnemySide enemies;
    RecordingCallZone callZone;

    explicit ArmyScene(const FightData* stored = nullptr, bool resetData = false, uint64_t seed = 1)
        : engine(seed) {
        if (stored) Save(engine.GetStorage().Files(), "Fight", *stored);
        engine.RegisterScene("Test", [&](Scene& scene) {
            controller = scene.CreateObject("GameController")->AddComponent<GameController>();
            controller->ResetData = resetData;
            controller->CallZone = &callZone;
            SceneObject* character = scene.CreateObject("Player");
            character->tag = "Player";
            character->transform.SetPosition({0, 0, -20});
            player = character->AddComponent<Player>();
            player->Health = 5;
            auto* ground = scene.CreateObject("Ground")->AddComponent<NavSurface>();
            ground->size = {60, 0.2f, 60};
            arrow = content::BuildArrowTemplate(scene);
            army = &content::BuildArmy(scene, arrow);
            army->Enemies = &enemies;
            defenses = content::BuildDefenseTemplates(scene, arrow);
            enemyPrefab =
                content::BuildSoldierTemplate(scene, "Enemy", ResourceType::Warrior, true,
                                              content::WarriorLook(), content::kEnemyBarFill, arrow);
        });
        engine.LoadScene("Test");
        engine.Frame(kFrame);
    }

    double Now() const { return const_cast<Engine&>(engine).Clock(); }
    void RunFor(double seconds) { RunUntil(engine, engine.Clock() + seconds); }

    // An enemy standing at `at`, alive and waiting for the war.
    Soldier* SpawnEnemy(Vec3 at, float health = 3) {
        SceneObject* copy = engine.GetPool().Spawn(*enemyPrefab, at);
        auto* enemy = copy->GetComponent<Soldier>();
        enemy->InitializeEnemyBehaviour(health);
        enemies.enemies.push_back(enemy);
        return enemy;
    }

    // A soldier of ours, alive in peace, standing where it is put.
    Soldier* SpawnOurs(ResourceType type, Vec3 at) {
        army->CreateWarrior(type, at);
        auto& list = type == ResourceType::Warrior ? army->WarriorList : army->ArchersList;
        return list.back().Get();
    }

    // A soldier of ours that has reached its idle place (its walking re-checks are over)
    // and is then put at `at`.
    Soldier* StandingOurs(ResourceType type, Vec3 at) {
        Soldier* s = SpawnOurs(type, {0, 0, 0});
        s->GetTransform().SetPosition(s->DestinationPos());
        RunFor(1.1);
        s->GetTransform().SetPosition(at);
        return s;
    }

    // A tower or wall that is built now (its first frame runs first).
    DefenseTower* BuildTower(Vec3 at, const std::string& id = "tower1") {
        DefenseTower& tower = content::BuildDefenseTower(engine.GetScene(), defenses, at, id);
        engine.Frame(kFrame);
        tower.OpenBuilding();
        return &tower;
    }
    DefenseWall* BuildWall(Vec3 at, const std::string& id = "wall1") {
        DefenseWall& wall = content::BuildDefenseWall(engine.GetScene(), defenses, at, id);
        engine.Frame(kFrame);
        wall.OpenBuilding();
        return &wall;
    }

    // The war starts for everyone on the field.
    void StartWar() {
        controller->IsWarActive = true;
        const std::vector<Ref<Soldier>> standing = enemies.enemies;
        for (const Ref<Soldier>& e : standing)
            if (e) e->StartFight();
        army->StartFight();
    }

    FightData Saved() { return Load(engine.GetStorage().Files(), "Fight", FightData{.TimeToNextWave = -1}); }
};
} // namespace isle::combat_test
