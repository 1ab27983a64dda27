#include "game/buildings/upgrade_effect.h"

#include "game/player/player.h"

namespace isle {
namespace {
const char* Verb(UpgradePlayerAbilities ability) {
    switch (ability) {
    case UpgradePlayerAbilities::Axe:
        return "chop";
    case UpgradePlayerAbilities::Pickaxe:
        return "mine";
    case UpgradePlayerAbilities::Sword:
        return "hit";
    case UpgradePlayerAbilities::Hand:
        break;
    }
    return "pick";
}

// The strength at a level: tools hit with level + 1; the sword adds the level to the
// character's own damage.
int Strength(UpgradePlayerAbilities ability, int level) {
    if (ability != UpgradePlayerAbilities::Sword) return level + 1;
    const float base = Player::Instance ? Player::Instance->Damage : 1;
    return static_cast<int>(base) + level;
}
} // namespace

std::string LevelText(int level) {
    return "Lv " + std::to_string(level + 1);
}

std::string EffectText(UpgradePlayerAbilities ability, int level, bool nextOnSale) {
    const std::string now = std::to_string(Strength(ability, level));
    if (!nextOnSale) return std::string(Verb(ability)) + " " + now;
    return std::string(Verb(ability)) + " " + now + "\u2192" + std::to_string(Strength(ability, level + 1));
}
} // namespace isle
