#include "game/combat/war_hud.h"

#include <cmath>
#include <string>

#include "game/combat/enemy_controller.h"
#include "game/combat/soldier.h"
#include "game/combat/wave_timer_canvas.h"
#include "game/core/game_controller.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"

namespace isle {
namespace {
void Show(SceneObject* o, bool shown) {
    if (o && o->ActiveSelf() != shown) o->SetActive(shown);
}
} // namespace

void WarHud::OnFrame() {
    const EnemyController* enemies = EnemyController::Instance;
    const GameController* game = GameController::Instance;
    const WaveTimerCanvas* timer = enemies ? enemies->_waveTimer : nullptr;

    const bool counting = timer && timer->IsTimerActive();
    Show(_countdown, counting);
    if (counting) {
        // Whole seconds, rounded up: "0:01" shows until the very last moment, never "0:00".
        const int seconds = std::max(0, static_cast<int>(std::ceil(timer->CurrentTimer())));
        if (seconds != _shownSeconds && _countdownText) {
            _shownSeconds = seconds;
            _countdownText->text = "Raiders in " + std::to_string(seconds / 60) + ":" +
                                   (seconds % 60 < 10 ? "0" : "") + std::to_string(seconds % 60);
        }
    }

    int left = 0, total = 0;
    if (enemies) {
        for (const Ref<Soldier>& s : enemies->CurrentEnemyList())
            left += s ? 1 : 0;
        total = left + static_cast<int>(enemies->DeadEnemyList().size());
    }
    const bool fighting = game && game->IsWarActive && left > 0;
    Show(_raiders, fighting);
    if (fighting && (left != _shownLeft || total != _shownTotal)) {
        _shownLeft = left;
        _shownTotal = total;
        if (_raidersText)
            _raidersText->text = "Raiders left " + std::to_string(left) + "/" + std::to_string(total);
        if (_raidersBar)
            _raidersBar->fillAmount = total > 0 ? static_cast<float>(left) / static_cast<float>(total) : 0;
    }
    // The last raider fell while the war still runs: the beat before the reward.
    if (_wasFighting && !fighting && game && game->IsWarActive && total > 0) _victoryLeft = victorySeconds;
    _wasFighting = fighting;
    if (_victoryLeft > 0) _victoryLeft -= GetEngine().DeltaTime();
    Show(_victory, _victoryLeft > 0);
}

void WarHud::RemapReferences(const CloneMap& map) {
    map.Remap(_countdown);
    map.Remap(_countdownText);
    map.Remap(_raiders);
    map.Remap(_raidersText);
    map.Remap(_raidersBar);
    map.Remap(_victory);
}
} // namespace isle
