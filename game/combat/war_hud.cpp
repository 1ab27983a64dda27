/*
 * Polls the enemy controller, the wave timer and the game each frame and mirrors them in the HUD's
 * objects, caching the numbers last shown so that texts are refilled only on a change. OnFrame
 * counts live and dead raiders, derives from them whether a fight is on, and passes that to
 * PointAtTheFight. The end of a fight is found by comparing with the previous frame's flag, and it
 * starts the victory message's timer. A missing enemy controller counts as no countdown and no
 * raiders.
 */
#include "game/combat/war_hud.h"

#include <string>

#include <cmath>

#include "game/combat/enemy_controller.h"
#include "game/combat/soldier.h"
#include "game/combat/wave_timer_canvas.h"
#include "game/core/game_controller.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/render/camera.h"
#include "platform/ui/screen_layout.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"

namespace isle {
namespace {
void Show(SceneObject* o, bool shown) {
    // SetActive is called only on a change, since this runs every frame for several objects.
    if (o && o->ActiveSelf() != shown) o->SetActive(shown);
}
} // namespace

void WarHud::OnFirstFrame() {
    _camera = Object().GetScene().Find<Camera>();
}

void WarHud::PointAtTheFight(bool fighting) {
    const EnemyController* enemies = EnemyController::Instance;
    const Vec2 screen = GetEngine().ScreenSize();
    bool show = false;
    Vec2 target{0};
    if (fighting && _camera && enemies && screen.x > 0 && screen.y > 0) {
        const Vec3 from = _camera->GetTransform().Position();
        float best = INFINITY;
        bool anyInView = false;
        for (const Ref<Soldier>& s : enemies->CurrentEnemyList()) {
            if (!s) continue;
            const Vec3 at = s->GetTransform().Position();
            const Vec3 v = _camera->WorldToViewport(at, screen.x / screen.y);
            // The tested area is smaller than the viewport, so a raider within 5% of a side
            // already counts as out of view; z must be positive because a point behind the camera
            // can land inside the same range.
            if (v.z > 0 && v.x > 0.05f && v.x < 0.95f && v.y > 0.05f && v.y < 0.9f) anyInView = true;
            // Nearest means world distance, so a close raider behind the camera wins over a
            // farther one just past the edge.
            const float d = glm::length(at - from);
            if (d < best) {
                best = d;
                // Behind the camera the viewport point mirrors: flip it back.
                target = (Vec2(v) - 0.5f) * (v.z > 0 ? 1.0f : -1.0f);
            }
        }
        // An infinite best means the list held no live raider, so there is nothing to point at.
        show = !anyInView && best < INFINITY;
    }
    Show(_pointer, show);
    if (!show || !_pointer) return;
    // From the screen's middle towards the raider, stopped at the edge less the margin.
    const float scale = ReferenceScale({720, 1280}, screen);
    const Vec2 half = screen * 0.5f / scale - pointerMargin;
    Vec2 dir = target * screen / scale;
    // A raider projected onto the exact centre gives no direction, so a fixed one is used.
    if (glm::length(dir) < 1e-3f) dir = {0, -1};
    // The smaller ratio belongs to the edge met first. With half {290, 570} and dir {580, 285} the
    // ratios are 0.5 and 2, so the pointer stops at {290, 142.5}. The 1e-3 floor keeps a purely
    // horizontal or vertical direction from dividing by zero.
    const float reach =
        std::min(half.x / std::max(std::abs(dir.x), 1e-3f), half.y / std::max(std::abs(dir.y), 1e-3f));
    const Vec2 at = dir * reach;
    _pointer->transform.SetLocalPosition({at.x, at.y, 0});
    _pointer->transform.SetLocalEulerAngles({0, 0, glm::degrees(std::atan2(dir.y, dir.x))});
}

void WarHud::OnFrame() {
    const EnemyController* enemies = EnemyController::Instance;
    const GameController* game = GameController::Instance;
    const WaveTimerCanvas* timer = enemies ? enemies->_waveTimer : nullptr;

    const bool counting = timer && timer->IsTimerActive();
    Show(_countdown, counting);
    if (counting) {
        // The same whole digits as the countdown over the call zone.
        const int seconds = timer->min * 60 + timer->sec;
        if (seconds != _shownSeconds && _countdownText) {
            _shownSeconds = seconds;
            _countdownText->text = GetEngine().GetWords().Fill(
                "war.countdown",
                {std::to_string(timer->min), (timer->sec < 10 ? "0" : "") + std::to_string(timer->sec)});
        }
    }

    int left = 0, total = 0;
    if (enemies) {
        for (const Ref<Soldier>& s : enemies->CurrentEnemyList())
            left += s ? 1 : 0;
        // The dead stay in the total, so 3 alive and 9 dead fill the bar to 3 / 12 = 0.25.
        total = left + static_cast<int>(enemies->DeadEnemyList().size());
    }
    const bool fighting = game && game->IsWarActive && left > 0;
    Show(_raiders, fighting);
    if (fighting && (left != _shownLeft || total != _shownTotal)) {
        _shownLeft = left;
        _shownTotal = total;
        if (_raidersText)
            _raidersText->text = GetEngine().GetWords().Fill("war.raiders_left",
                                                             {std::to_string(left), std::to_string(total)});
        if (_raidersBar)
            _raidersBar->fillAmount = total > 0 ? static_cast<float>(left) / static_cast<float>(total) : 0;
    }
    PointAtTheFight(fighting);
    // The last raider fell while the war still runs: the beat before the reward.
    if (_wasFighting && !fighting && game && game->IsWarActive && total > 0) _victoryLeft = victorySeconds;
    // Stored only after the test above, which needs the previous frame's value to catch the one
    // frame where the fight ends.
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
    map.Remap(_pointer);
}
} // namespace isle
