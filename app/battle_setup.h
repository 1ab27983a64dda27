#pragma once
#include <cstdio>
#include <optional>
#include <string>

namespace isle::app {
// What --battle sets up (app/battle.h plays it): our troops, the enemies on the front, and
// the towers and walls between them, at their fixed places.
struct BattleSetup {
    int warriors = 0, archers = 0, enemies = 0, towers = 0, walls = 0;
    float enemyHealth = 3;
    // Seconds after the island scene is there at which the troops are created and the war starts.
    double troopsAt = 1.2, warAt = 5;
};
// Up to eight times the biggest war the island has seen (60 of ours against 100).
inline constexpr int kBattleTowerPlaces = 4, kBattleWallPlaces = 3, kBattleMostUnits = 800;

// "W,A,E" or "W,A,E,T,L" (towers, walls); nullopt for anything else.
inline std::optional<BattleSetup> ParseBattle(const std::string& text) {
    BattleSetup s;
    char tail = 0;
    const int n = std::sscanf(text.c_str(), "%d,%d,%d,%d,%d%c", &s.warriors, &s.archers, &s.enemies,
                              &s.towers, &s.walls, &tail);
    if (n != 3 && n != 5) return std::nullopt;
    if (n == 3 && text.find_first_not_of("0123456789,") != std::string::npos) return std::nullopt;
    if (s.warriors < 0 || s.archers < 0 || s.enemies < 0 || s.towers < 0 || s.walls < 0) return std::nullopt;
    if (s.warriors + s.archers > kBattleMostUnits || s.enemies > kBattleMostUnits) return std::nullopt;
    if (s.towers > kBattleTowerPlaces || s.walls > kBattleWallPlaces) return std::nullopt;
    return s;
}
} // namespace isle::app
