/*
 * Shows and hides the ability buttons, the background and the name plate together. The buttons
 * animate themselves, while the background fades through a single routine whose handle is kept, so
 * that a new fade can replace the old one.
 */
#include "game/buildings/upgrade_canvas.h"

#include "game/buildings/upgrade_button.h"
#include "game/motion/vesk_library.h"
#include "platform/core/scene_object.h"
#include "platform/render/sprite_renderer.h"

namespace isle {
namespace {
constexpr float kFadeTime = 0.4f;
}

void UpgradeCanvas::OnFirstFrame() {
    for (UpgradeButton* button : _upgradeButtons)
        button->HideUpgradeButton();
}

void UpgradeCanvas::RemapReferences(const CloneMap& map) {
    map.Remap(_upgradeButtons);
    map.Remap(_resourceBackground);
    map.Remap(_buildingName);
}

void UpgradeCanvas::FadeBackground(float from, float to) {
    // A fade still running would keep writing its own alpha against the new one. After the stop
    // the sprite jumps to `from`, wherever the old fade had got to.
    StopRoutine(_backImageCoroutine);
    if (!_resourceBackground) return;
    _resourceBackground->enabled = true;
    _resourceBackground->color = {1, 1, 1, from};
    _backImageCoroutine = StartRoutine(VeskLibrary::SpriteAlpha(_resourceBackground, to, kFadeTime));
}

void UpgradeCanvas::ShowUpgradeButtons() {
    for (UpgradeButton* button : _upgradeButtons)
        button->ShowUpgradeButton();
    FadeBackground(0, 1);
    if (_buildingName) _buildingName->SetActive(true);
}

void UpgradeCanvas::HideUgradeButtons() {
    for (UpgradeButton* button : _upgradeButtons)
        button->HideUpgradeButton();
    FadeBackground(1, 0);
    if (_buildingName) _buildingName->SetActive(false);
}
} // namespace isle
