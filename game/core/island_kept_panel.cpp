/*
 * Watches the wave number in the player record each frame and slides a board and a button in over
 * a fading background when it reaches kWaveCount. OnCreated keeps the scene positions as the slide
 * targets before HideAtOnce parks both out of view. ShowPanel and PlayOnButtonClick switch _shown,
 * and each stops the running routines before it starts new ones or hides the parts.
 */
#include "game/core/island_kept_panel.h"

#include "game/core/game_controller.h"
#include "game/motion/vesk_library.h"
#include "game/player/haptic_manager.h"
#include "game/player/sound_manager.h"
#include "platform/core/scene_object.h"
#include "platform/ui/ui_image.h"

namespace isle {
namespace {
constexpr Vec3 kOutOfView{0, 2000, 0};
constexpr Color kClear{0, 0, 0, 0};
constexpr float kSlideTime = 0.5f;
} // namespace

void IslandKeptPanel::OnCreated() {
    TakeInstance(this);
    // Read before HideAtOnce moves the parts: both the parked places and the slides are worked out
    // from these positions.
    if (_board) _boardPos = _board->LocalPosition();
    if (_playOnButton) _buttonPos = _playOnButton->LocalPosition();
    HideAtOnce();
}

void IslandKeptPanel::HideAtOnce() {
    if (_background) {
        _background->color = kClear;
        _background->Object().SetActive(false);
    }
    if (_board) {
        _board->SetLocalPosition(_boardPos + kOutOfView);
        _board->Object().SetActive(false);
    }
    if (_playOnButton) {
        // Subtracted where the board adds it, so the two slide in from opposite sides.
        _playOnButton->SetLocalPosition(_buttonPos - kOutOfView);
        _playOnButton->Object().SetActive(false);
    }
}

void IslandKeptPanel::OnFrame() {
    const GameController* game = GameController::Instance;
    if (!game) return;
    const int wave = game->Data.Wave;
    // With kWaveCount 4, a step from 3 to 4 shows the panel; a first frame at 4 (_lastWave is -1)
    // or a step from 4 to 5 does not.
    if (_lastWave >= 0 && _lastWave < kWaveCount && wave >= kWaveCount) ShowPanel();
    _lastWave = wave;
}

void IslandKeptPanel::ShowPanel() {
    if (_shown) return;
    _shown = true;
    if (_background) _background->Object().SetActive(true);
    if (_board) _board->Object().SetActive(true);
    if (_playOnButton) _playOnButton->Object().SetActive(true);
    StopRoutine(_backgroundFade);
    StopRoutine(_boardMove);
    StopRoutine(_buttonMove);
    if (_background) _backgroundFade = StartRoutine(VeskLibrary::ImageAlpha(_background, 0.6f, kSlideTime));
    if (_board) _boardMove = StartRoutine(VeskLibrary::LocalSmoothMovement(_board, _boardPos, kSlideTime));
    if (_playOnButton)
        _buttonMove = StartRoutine(VeskLibrary::LocalSmoothMovement(_playOnButton, _buttonPos, kSlideTime));
}

void IslandKeptPanel::PlayOnButtonClick() {
    if (HapticManager::Instance) HapticManager::Instance->CallHaptic();
    if (SoundManager::Instance) SoundManager::Instance->ButtonClick();
    // A second press while it slides away finds it hidden already.
    if (!_shown) return;
    _shown = false;
    // A slide still running would go on moving the parts back towards their shown positions after
    // HideAtOnce has parked them.
    StopRoutine(_backgroundFade);
    StopRoutine(_boardMove);
    StopRoutine(_buttonMove);
    // Out of the way at once, so the very next touch moves the character again.
    HideAtOnce();
}
} // namespace isle
