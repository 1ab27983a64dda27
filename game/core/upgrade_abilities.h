#pragma once

namespace isle {
// The player's upgradable tools; also the index of PlayerLevels.
enum class UpgradePlayerAbilities : int {
    Axe = 0,
    Pickaxe = 1,
    Sword = 2,
    Hand = 3,
};

inline constexpr int Index(UpgradePlayerAbilities ability) {
    return static_cast<int>(ability);
}
} // namespace isle
