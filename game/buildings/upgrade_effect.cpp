#include "game/buildings/upgrade_effect.h"

#include "game/player/player.h"
#include "platform/ui/words.h"

namespace isle {
namespace {
// The key of the words for what an ability does, now and (the "_next" form) after the upgrade.
const char* EffectKey(UpgradePlayerAbilities ability, bool next) {
    switch (ability) {
    case UpgradePlayerAbilities::Axe:
        return next ? "university.chop_next" : "university.chop";
    case UpgradePlayerAbilities::Pickaxe:
        return next ? "university.mine_next" : "university.mine";
    case UpgradePlayerAbilities::Sword:
        return next ? "university.hit_next" : "university.hit";
    case UpgradePlayerAbilities::Hand:
        break;
    }
    return next ? "university.pick_next" : "university.pick";
}

// The strength at a level: tools hit with level + 1; the sword adds the level to the
// character's own damage.
int Strength(UpgradePlayerAbilities ability, int level) {
    if (ability != UpgradePlayerAbilities::Sword) return level + 1;
    const float base = Player::Instance ? Player::Instance->Damage : 1;
    return static_cast<int>(base) + level;
}
} // namespace

std::string LevelText(const Words& words, int level) {
    return words.Fill("university.level", {std::to_string(level + 1)});
}

std::string EffectText(const Words& words, UpgradePlayerAbilities ability, int level, bool nextOnSale) {
    return words.Fill(EffectKey(ability, nextOnSale), {std::to_string(Strength(ability, level)),
                                                       std::to_string(Strength(ability, level + 1))});
}
} // namespace isle
