/*
 * Runs the countdown to the war and draws it as text and a shrinking bar. InitTimerCounter sets
 * the length, StartTimer hands that time to the enemy shipping and lets OnFrame count, and at zero
 * OnFrame starts the war and hides the panel. The panel is shown and hidden by scaling between
 * zero and the scale recorded in OnFirstFrame.
 */
#include "game/combat/wave_timer_canvas.h"

#include <string>

#include "game/core/game_controller.h"
#include "game/motion/vesk_library.h"
#include "platform/core/engine.h"
#include "platform/render/text3d.h"

namespace isle {
void WaveTimerCanvas::RemapReferences(const CloneMap& map) {
    map.Remap(_timerText);
    map.Remap(_timerTextShadow);
    map.Remap(_timerFiller);
    map.RemapInterface(_enemyController);
}

void WaveTimerCanvas::OnFirstFrame() {
    _defaultScale = GetTransform().LocalScale();
    if (_timerFiller) _fillerScale = _timerFiller->LocalScale();
    // Hidden by scale only after the scene's own scale has been recorded; the other way round, the
    // panel would grow to zero.
    GetTransform().SetLocalScale(Vec3{0});
    // Over the scenery, so the trees by the call zone never cut the digits.
    if (_timerText) _timerText->overScenery = true;
}

void WaveTimerCanvas::InitTimerCounter(float c) {
    _currentTimer = _startTimer = c;
    UpdateTimer();
}

void WaveTimerCanvas::ShowTimerPanel() {
    using namespace VeskLibrary;
    StartRoutine(LocalScale(&GetTransform(), _defaultScale * 1.1f, 0.2f));
    // Waits out the first 0.2 s, so the panel overshoots to 1.1 times its size and then settles.
    StartRoutine(LocalScaleWithDelay(0.2f, &GetTransform(), _defaultScale, 0.1f));
}

void WaveTimerCanvas::HideTimerPanel() {
    using namespace VeskLibrary;
    StartRoutine(LocalScale(&GetTransform(), _defaultScale * 1.1f, 0.1f));
    StartRoutine(LocalScaleWithDelay(0.1f, &GetTransform(), Vec3{0}, 0.2f));
}

void WaveTimerCanvas::StartTimer() {
    _isTimerActive = true;
    // Passes on the time left, so InitTimerCounter has to come first; otherwise the value left
    // from before would be used.
    if (_enemyController) _enemyController->SpawnAndShipEnemies(_currentTimer);
}

void WaveTimerCanvas::OnFrame() {
    if (!_isTimerActive) return;
    _currentTimer -= GetEngine().DeltaTime();
    UpdateTimer();
    if (_currentTimer > 0) return;
    SetFill(0);
    if (_timerText) _timerText->text = "0:00";
    // Cleared before StartWar, so code asking IsTimerActive from there on sees the countdown as
    // over, and the next frame does not start the war again.
    _isTimerActive = false;
    if (GameController::Instance) GameController::Instance->StartWar();
    HideTimerPanel();
}

// Minutes are not padded: 125.7 s reads 2:05, 600 s reads 10:00.
void WaveTimerCanvas::UpdateTimer() {
    const int whole = static_cast<int>(_currentTimer);
    min = whole / 60;
    sec = static_cast<int>(_currentTimer - 60.0f * static_cast<float>(min));
    const std::string text = std::to_string(min) + ":" + (sec <= 9 ? "0" : "") + std::to_string(sec);
    if (_timerText) _timerText->text = text;
    // The screen's countdown carries the digits now; a shadow copy a hair off only blurs them.
    if (_timerTextShadow) _timerTextShadow->text.clear();
    // A zero start time shows an empty bar instead of dividing by zero; 30 s left of 120 s gives
    // 0.25.
    SetFill(_startTimer > 0 ? _currentTimer / _startTimer : 0);
}

void WaveTimerCanvas::SetFill(float amount) {
    _fillAmount = amount;
    if (!_timerFiller) return;
    // The last step can take the timer below zero, and a negative scale would mirror the bar.
    const float shown = amount < 0 ? 0 : amount;
    _timerFiller->SetLocalScale({_fillerScale.x * shown, _fillerScale.y, _fillerScale.z});
}
} // namespace isle
