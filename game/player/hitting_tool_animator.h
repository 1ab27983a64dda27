#pragma once
#include <string>

namespace isle {
class Animator;
class Player;

// Opens the character's tool colliders in the rhythm of the hit animation: from 0.25 s to
// 0.6 s after the hit state begins, then 0.35 s in every 1.2 s while it lasts. Runs on the
// animation-state callbacks of the character's hit state.
class HittingToolAnimator {
public:
    explicit HittingToolAnimator(Player* player) : _player(player) {}

    // Hooks a new rhythm into `state` of the animator.
    static void AttachTo(Animator& animator, const std::string& state, Player* player);

    void OnStateEnter(double clock);
    void OnStateUpdate(double clock);
    void OnStateExit();

    float hitStartTime = 0;

private:
    Player* _player;
};
} // namespace isle
