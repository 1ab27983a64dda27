/*
 * Switches the settings panel between its main page and its confirmation page, and shows or hides
 * the whole panel. Each public action gives feedback first, then changes what is visible.
 */
#include "game/core/settings_board.h"

#include "game/player/haptic_manager.h"
#include "game/player/sound_manager.h"
#include "platform/core/scene_object.h"

namespace isle {
namespace {
// Either manager may be absent; its part of the feedback is then skipped.
void Feedback() {
    if (HapticManager::Instance) HapticManager::Instance->CallHaptic();
    if (SoundManager::Instance) SoundManager::Instance->ButtonClick();
}
} // namespace

void SettingsBoard::RemapReferences(const CloneMap& map) {
    map.Remap(_mainPage);
    map.Remap(_confirmPage);
}

void SettingsBoard::ShowPage(bool asking) {
    Object().SetActive(true);
    if (_mainPage) _mainPage->SetActive(!asking);
    if (_confirmPage) _confirmPage->SetActive(asking);
}

void SettingsBoard::Open() {
    Feedback();
    ShowPage(false);
}

void SettingsBoard::AskToStartOver() {
    Feedback();
    ShowPage(true);
}

void SettingsBoard::KeepPlaying() {
    Feedback();
    ShowPage(false);
}

void SettingsBoard::Close() {
    Feedback();
    Object().SetActive(false);
}

void SettingsBoard::ConfirmStartOver() {
    Feedback();
    // Hidden before the callback runs, so startOver finds the panel already closed.
    Object().SetActive(false);
    if (startOver) startOver();
}
} // namespace isle
