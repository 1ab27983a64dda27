/*
 * Answers a shop button tap with a short block on player movement, a haptic call and a click
 * sound, skipping each one whose manager does not exist.
 */
#include "game/resources/shop_feedback.h"

#include "game/player/game_ui.h"
#include "game/player/haptic_manager.h"
#include "game/player/sound_manager.h"

namespace isle {
void ShopButtonFeedback() {
    if (GameUI::Instance) GameUI::Instance->BlockMovePlayer(0.1f);
    if (HapticManager::Instance) HapticManager::Instance->CallHaptic();
    if (SoundManager::Instance) SoundManager::Instance->ButtonClick();
}
} // namespace isle
