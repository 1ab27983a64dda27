/*
 * Drives the look of a deploy panel whose contents a building dictates through the show, hide and
 * counter calls. Showing the one button raises the panel and records what one batch costs; a check
 * run every frame then compares that cost with the inventory and shows the need sign once neither
 * button is visible. Counter values are stored first and drawn later, so they must be updated
 * before the show call that displays them. The background fade is a single routine, replaced
 * whenever the panel is shown or hidden.
 */
#include "game/buildings/resource_deploying_canvas.h"

#include <string>

#include "game/buildings/converse_resource_button.h"
#include "game/buildings/price_look.h"
#include "game/motion/vesk_library.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text3d.h"

namespace isle {
namespace {
constexpr float kFadeTime = 0.3f;
}

void ResourceDeployingCanvas::OnFirstFrame() {
    if (_maxSign) _maxSign->SetActive(false);
    if (_fighterCounter) _fighterCounter->text.clear();
    if (_needSign) _needSign->SetActive(false);
}

void ResourceDeployingCanvas::OnFrame() {
    ShowNeed();
}

// Switches the sign only when its state changes, but rewrites text and icon each frame while it is
// up, so they follow the inventory. With a batch of 5 and 3 held, missing is 2 and the sign shows;
// at 5 held, missing is 0 and it goes.
void ResourceDeployingCanvas::ShowNeed() {
    if (!_needSign) return;
    const bool buttonsGone =
        (!_buttonOne || !_buttonOne->IsShown()) && (!_buttonAll || !_buttonAll->IsShown());
    const int missing = MissingAmount(_batchType, _batchCount);
    const bool show = _panelUp && buttonsGone && missing > 0;
    if (_needSign->ActiveSelf() != show) _needSign->SetActive(show);
    if (!show) return;
    if (_needText) _needText->text = NeedText(GetEngine().GetWords(), missing);
    if (_needIcon && _buttonOne) {
        // The icon comes from the one button's own collection, indexed by resource type. An index
        // outside the collection leaves the previous sprite in place.
        const auto& icons = _buttonOne->_resourceIconsCollection;
        const int i = Index(_batchType);
        if (i >= 0 && i < static_cast<int>(icons.size())) _needIcon->sprite = icons[static_cast<size_t>(i)];
    }
}

void ResourceDeployingCanvas::RemapReferences(const CloneMap& map) {
    map.Remap(_buttonOne);
    map.Remap(_buttonAll);
    map.Remap(_resourceBackground);
    map.Remap(_buildingName);
    map.Remap(_maxSign);
    map.Remap(_fighterCounter);
    map.Remap(_needSign);
    map.Remap(_needText);
    map.Remap(_needIcon);
}

void ResourceDeployingCanvas::UpdateCounter(int current, int total) {
    _current = current;
    _total = total;
}

void ResourceDeployingCanvas::ShowCounter() {
    if (_maxSign) _maxSign->SetActive(true);
    if (_fighterCounter) _fighterCounter->text = std::to_string(_current) + "/" + std::to_string(_total);
}

void ResourceDeployingCanvas::FadeBackground(float from, float to) {
    // The running fade is stopped first, or two routines would write the same alpha. The new fade
    // starts at `from` even if the old one was halfway.
    StopRoutine(_backImageCoroutine);
    if (!_resourceBackground) return;
    _resourceBackground->enabled = true;
    _resourceBackground->color = {1, 1, 1, from};
    _backImageCoroutine = StartRoutine(VeskLibrary::SpriteAlpha(_resourceBackground, to, kFadeTime));
}

void ResourceDeployingCanvas::ShowButtonOne(ResourceType resFrom, int countFrom, ResourceType resTo,
                                            int countTo, bool hasMax) {
    _panelUp = true;
    _batchType = resFrom;
    _batchCount = countFrom;
    _buttonOne->Initialize(resFrom, resTo, countFrom, countTo);
    _buttonOne->ShowConverseButton();
    FadeBackground(0, 1);
    if (hasMax) ShowCounter();
    if (_buildingName) _buildingName->SetActive(true);
}

// Leaves the recorded batch alone: the need sign speaks only of the one button's price.
void ResourceDeployingCanvas::ShowButtonAll(ResourceType resFrom, int countFrom, ResourceType resTo,
                                            int countTo) {
    ShowCounter();
    _buttonAll->Initialize(resFrom, resTo, countFrom, countTo);
    _buttonAll->ShowConverseButton();
}

void ResourceDeployingCanvas::HideButtons() {
    // Cleared before ShowNeed so that the sign goes at once instead of on the next frame.
    _panelUp = false;
    ShowNeed();
    _buttonOne->HideConverseButton();
    _buttonAll->HideConverseButton();
    FadeBackground(1, 0);
    if (_buildingName) _buildingName->SetActive(false);
    if (_maxSign) _maxSign->SetActive(false);
    if (_fighterCounter) _fighterCounter->text.clear();
}

void ResourceDeployingCanvas::HideButtonOne() {
    _buttonOne->HideConverseButton();
}

void ResourceDeployingCanvas::HideButtonAll() {
    _buttonAll->HideConverseButton();
}
} // namespace isle
