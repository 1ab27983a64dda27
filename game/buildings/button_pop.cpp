/*
 * Plays the shared scale animations and tap responses of world buttons. Each animation queues two
 * delayed routines on the owner at once, the second starting after the first one's time is up. The
 * player block, haptics and sound go through singletons and are skipped where there is none.
 */
#include "game/buildings/button_pop.h"

#include "game/motion/vesk_library.h"
#include "game/player/game_ui.h"
#include "game/player/haptic_manager.h"
#include "game/player/sound_manager.h"
#include "platform/core/component.h"
#include "platform/core/transform.h"

namespace isle {
namespace {
constexpr float kOvershoot = 1.1f;
constexpr float kGrowTime = 0.2f;
constexpr float kSettleDelay = 0.3f;
constexpr float kSettleTime = 0.1f;
constexpr float kMoveBlock = 0.1f;
} // namespace

void PopInButton(Component& owner, Transform& button, Vec3 restScale) {
    using VeskLibrary::LocalScaleWithDelay;
    // From zero, a rest scale of 2 grows to 2.2 by 0.2 s and settles to 2 between 0.3 and 0.4 s.
    button.SetLocalScale(Vec3{0});
    owner.StartRoutine(LocalScaleWithDelay(0, &button, restScale * kOvershoot, kGrowTime));
    owner.StartRoutine(LocalScaleWithDelay(kSettleDelay, &button, restScale, kSettleTime));
}

void PopOutButton(Component& owner, Transform& button, Vec3 restScale) {
    using VeskLibrary::LocalScaleWithDelay;
    owner.StartRoutine(LocalScaleWithDelay(0, &button, restScale * kOvershoot, kGrowTime));
    owner.StartRoutine(LocalScaleWithDelay(kSettleDelay, &button, Vec3{0}, kSettleTime));
}

void SqueezeFace(Component& owner, Transform* face) {
    using VeskLibrary::LocalScaleWithDelay;
    if (!face) return;
    owner.StartRoutine(LocalScaleWithDelay(0, face, Vec3{0.86f, 0.86f, 1}, 0.06f));
    // Returns to scale 1, not to a remembered scale, so the face must rest at 1.
    owner.StartRoutine(LocalScaleWithDelay(0.07f, face, Vec3{1}, 0.12f));
}

void BlockPlayerForButton() {
    if (GameUI::Instance) GameUI::Instance->BlockMovePlayer(kMoveBlock);
}

void ButtonTapFeedback() {
    if (HapticManager::Instance) HapticManager::Instance->CallHaptic();
    if (SoundManager::Instance) SoundManager::Instance->ButtonClick();
}
} // namespace isle
