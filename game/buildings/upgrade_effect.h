#pragma once
#include <string>

#include "game/core/upgrade_abilities.h"

namespace isle {
class Words;

// How the university's buttons read an ability: its level as the player counts (the first
// is the one they start with) and what the next level changes ("chop 1→2"); at the end of
// the price list only what it does now.
std::string LevelText(const Words& words, int level);
std::string EffectText(const Words& words, UpgradePlayerAbilities ability, int level, bool nextOnSale);
} // namespace isle
