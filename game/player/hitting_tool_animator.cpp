/*
 * Drives a character's tool colliders from the callbacks of one animator state: entering notes the
 * clock and closes them, updates open and close them by the time since then, and leaving closes
 * them.
 */
#include "game/player/hitting_tool_animator.h"

#include <memory>

#include "game/player/player.h"
#include "platform/animation/animator.h"
#include "platform/core/engine.h"

namespace isle {
namespace {
constexpr float kOpensAfter = 0.25f;
constexpr float kClosesAfter = 0.6f;
} // namespace

void HittingToolAnimator::AttachTo(Animator& animator, const std::string& state, Player* player) {
    // The three callbacks share this one object through their captured pointers, which also keep
    // it alive after AttachTo returns.
    auto rhythm = std::make_shared<HittingToolAnimator>(player);
    animator.SetCallbacks(
        state, {
                   .enter = [rhythm](Animator& a) { rhythm->OnStateEnter(a.GetEngine().Clock()); },
                   .update = [rhythm](Animator& a, float) { rhythm->OnStateUpdate(a.GetEngine().Clock()); },
                   .exit = [rhythm](Animator&) { rhythm->OnStateExit(); },
               });
}

void HittingToolAnimator::OnStateEnter(double clock) {
    hitStartTime = static_cast<float>(clock);
    if (_player) _player->DisableHitColliders();
}

void HittingToolAnimator::OnStateUpdate(double clock) {
    const auto t = static_cast<float>(clock);
    if (!_player) return;
    if (t - hitStartTime > kOpensAfter) _player->EnableHitColliders();
    // Pushing the start past now keeps the colliders closed until it comes round again.
    if (t - hitStartTime > kClosesAfter) {
        // Entered at 0, this runs just past 0.6 and moves the start to 1.2, so the colliders
        // reopen after 1.45.
        hitStartTime = t + kClosesAfter;
        _player->DisableHitColliders();
    }
}

void HittingToolAnimator::OnStateExit() {
    if (_player) _player->DisableHitColliders();
}
} // namespace isle
