#pragma once
#include <gtest/gtest.h>

#include <vector>

#include "content/army.h"
#include "game/combat/army_controller.h"
#include "game/combat/enemy_side.h"
#include "game/combat/healthbar.h"
#include "game/combat/soldier.h"
#include "game/core/game_controller.h"
#include "game/core/save_store.h"
#include "platform/core/engine.h"
#include "platform/navigation/nav_agent.h"
#include "platform/navigation/nav_surface.h"

namespace isle::combat_test {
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

// Open ground, the game controller and the island's army registry with its templates and
// idle zones, loaded as a scene. `stored` is put in the save store first.
struct ArmyScene {
    Engine engine;
    GameController* controller = nullptr;
    ArmyController* army = nullptr;
    const SceneObject* arrow = nullptr;
    const SceneObject* enemyPrefab = nullptr;
    TestEnemySide enemies;

    explicit ArmyScene(const FightData* stored = nullptr, bool resetData = false, uint64_t seed = 1)
        : engine(seed) {
        if (stored) Save(engine.GetStorage().Files(), "Fight", *stored);
        engine.RegisterScene("Test", [&](Scene& scene) {
            controller = scene.CreateObject("GameController")->AddComponent<GameController>();
            controller->ResetData = resetData;
            auto* ground = scene.CreateObject("Ground")->AddComponent<NavSurface>();
            ground->size = {60, 0.2f, 60};
            arrow = content::BuildArrowTemplate(scene);
            army = &content::BuildArmy(scene, arrow);
            army->Enemies = &enemies;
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

    FightData Saved() { return Load(engine.GetStorage().Files(), "Fight", FightData{.TimeToNextWave = -1}); }
};
} // namespace isle::combat_test
