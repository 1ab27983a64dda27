#pragma once
#include "game/core/resource_type.h"

// The war's numbers, tuned together in one place. The island's growth has its own tables
// (island_plan.cpp: what cells and sites ask for; buildings.cpp: conversions, troop maxima,
// university prices; shop.cpp: the lots). Tuned with scripts/playthrough, both bot
// styles: from a fresh start the full bot wins wave 1 at about 2 game minutes and all four
// at about 19 without a loss, no building phase above 6 minutes; the careless one (no
// spare troops, upgrades or defenses of its own choosing) loses among the first three on
// most seeds, learns, and still has the fourth by about 25. A person who reads the signs
// and finds the way takes about half as long again.
namespace isle::content {
// The character: a fighter of its own who can turn a close wave, not an army.
inline constexpr float kPlayerHealth = 20;
inline constexpr float kPlayerDamage = 1;

// Our troops' health; a raider of wave w has 2.2 w + 1, so a wave-1 raider (3.2) takes
// four blows, and by wave 4 (9.8) the towers and walls carry the fight. One warrior
// outlasts one raider up to the third wave (5.4): an army that only matches the raiders'
// number, as the careless one does, falls when it is all it has.
inline constexpr float kWarriorHealth = 7;
inline constexpr float kArcherHealth = 5;

// A tower shoots about as often as an archer and lasts two raider swarms; a wall holds
// the lane long enough for the archers behind it to thin the raiders out.
struct DefenseTuning {
    float health;
    float reloadSeconds; // towers only
    float damage;        // towers only
};
inline constexpr DefenseTuning kTowerTuning{12, 1.5f, 1};
inline constexpr DefenseTuning kWallTuning{15, 0, 0};

struct Prize {
    ResourceType type;
    int count; // 0 ends the list
};

// Each wave: the countdown while its rafts sail in (longer as the waves grow, time to
// train the last troops), the troops the call zone asks for before it calls, and the
// chest's prizes, worth a few minutes of gathering and pointed at the next wave's sites
// (planks for the archers, bricks for the tower, iron for the university and the walls).
// The third wave asks for fewer troops than its raiders: calling it with only those is a
// gamble that spare troops, the tower and the character's sword win. Its chest carries
// much of what the university and walls are made of, so the fourth comes soon.
struct WaveTuning {
    float countdownSeconds;
    int warriors, archers;
    Prize prizes[4];
};
inline constexpr WaveTuning kWaveTunings[] = {
    {15, 2, 0, {{ResourceType::Coin, 30}, {ResourceType::Plank, 5}}},
    {20, 2, 1, {{ResourceType::Coin, 60}, {ResourceType::Brick, 4}, {ResourceType::Plank, 6}}},
    {25,
     2,
     1,
     {{ResourceType::Coin, 100},
      {ResourceType::Iron, 12},
      {ResourceType::Brick, 16},
      {ResourceType::Plank, 8}}},
    {30,
     4,
     2,
     {{ResourceType::Coin, 150},
      {ResourceType::Iron, 10},
      {ResourceType::Brick, 10},
      {ResourceType::Plank, 10}}},
};
inline constexpr int kTunedWaves = static_cast<int>(sizeof kWaveTunings / sizeof kWaveTunings[0]);
// The fifth wave's troops, asked by every wave of the endless tide.
inline constexpr int kFifthWaveWarriors = 5, kFifthWaveArchers = 3;
} // namespace isle::content
