/*
 * Gives a new player two helps, both polled each frame: the guide's line for its current step, and
 * a thumb that demonstrates dragging. The line is rewritten only when the step or the raiders'
 * state changes. The thumb plays until the player is seen to walk, the guide has moved on or the
 * time runs out, and then stays off.
 */
#include "game/tutorial/guide_caption.h"

#include <cmath>

#include "game/combat/enemy_controller.h"
#include "game/core/game_controller.h"
#include "game/player/player.h"
#include "game/resources/shop_panel.h"
#include "game/tutorial/tutorial_arrows_holder.h"
#include "game/tutorial/tutorial_captions.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/ui/ui_text.h"

namespace isle {
bool RaidersComing() {
    const GameController* game = GameController::Instance;
    const EnemyController* enemies = EnemyController::Instance;
    return (game && game->IsWarActive) || (enemies && enemies->IsTimerActivated);
}

void GuideCaption::OnFrame() {
    const TutorialArrowsHolder* guide = TutorialArrowsHolder::Instance;
    // The shop's card covers the top of the screen: the line waits until it closes.
    const bool shopOpen = ShopPanel::Instance && ShopPanel::Instance->IsOpen();
    // -1 stands for no line: it gives an empty caption, which switches the chip off below.
    const int step = guide && guide->IsTutorialActive() && !shopOpen ? guide->CurrentStep() : -1;
    const bool raiders = RaidersComing();
    // _shownStep starts at -2, which no step gives, so the first frame gets past this check and
    // sets the chip.
    if (step == _shownStep && raiders == _shownRaiders) return;
    _shownStep = step;
    _shownRaiders = raiders;
    const std::string_view caption = TutorialCaption(GetEngine().GetWords(), step, raiders);
    if (_text) _text->text = std::string(caption);
    if (_chip) _chip->SetActive(!caption.empty());
}

void GuideCaption::RemapReferences(const CloneMap& map) {
    map.Remap(_chip);
    map.Remap(_text);
}

void DragHint::OnFrame() {
    if (_done) return;
    const TutorialArrowsHolder* guide = TutorialArrowsHolder::Instance;
    const Player* player = Player::Instance;
    _shownFor += GetEngine().DeltaTime();
    // The first walk, or a guide already past its first step, says the player knows.
    const bool knows = (player && player->State == Player::States::Walk) ||
                       (guide && (!guide->IsTutorialActive() || guide->CurrentStep() > 0));
    if (knows || _shownFor > _longest) {
        _done = true;
        if (_hint) _hint->SetActive(false);
        return;
    }
    if (_hint && !_hint->ActiveSelf()) _hint->SetActive(true);
    if (!_thumb) return;
    // Out in one smooth second, a beat to lift the thumb, and again.
    const float phase = std::fmod(_shownFor / 1.6f, 1.0f);
    // The slide takes 1.2 s of each 1.6 s and the thumb rests at _to for the other 0.4 s; at 0.6 s
    // the phase is 0.375 and along is 0.5, halfway.
    const float along = phase < 0.75f ? 0.5f - 0.5f * std::cos(phase / 0.75f * 3.1415927f) : 1.0f;
    const Vec2 p = _from + (_to - _from) * along;
    _thumb->transform.SetLocalPosition({p.x, p.y, 0});
}

void DragHint::RemapReferences(const CloneMap& map) {
    map.Remap(_hint);
    map.Remap(_thumb);
}
} // namespace isle
