/*
 * Turns the offers of ConversionBuilding into two buttons and their surroundings: background, name
 * plate and army counter. Numbers reach the counter in two steps, stored by UpdateCounter and
 * written out when a button is shown, so the store has to come before the show. HideButtons takes
 * down the whole panel, while HideButtonOne and HideButtonAll leave the surroundings up.
 */
#include "game/buildings/resource_deploying_canvas.h"

#include <string>

#include "game/buildings/converse_resource_button.h"
#include "game/motion/vesk_library.h"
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
}

void ResourceDeployingCanvas::RemapReferences(const CloneMap& map) {
    map.Remap(_buttonOne);
    map.Remap(_buttonAll);
    map.Remap(_resourceBackground);
    map.Remap(_buildingName);
    map.Remap(_maxSign);
    map.Remap(_fighterCounter);
}

void ResourceDeployingCanvas::UpdateCounter(int current, int total) {
    _current = current;
    _total = total;
}

void ResourceDeployingCanvas::ShowCounter() {
    if (_maxSign) _maxSign->SetActive(true);
    // A stored 8 and 10 are drawn as 8/10.
    if (_fighterCounter) _fighterCounter->text = std::to_string(_current) + "/" + std::to_string(_total);
}

void ResourceDeployingCanvas::FadeBackground(float from, float to) {
    // An older fade still running would write its own alpha over this one, so it is stopped first.
    StopRoutine(_backImageCoroutine);
    if (!_resourceBackground) return;
    _resourceBackground->enabled = true;
    _resourceBackground->color = {1, 1, 1, from};
    _backImageCoroutine = StartRoutine(VeskLibrary::SpriteAlpha(_resourceBackground, to, kFadeTime));
}

void ResourceDeployingCanvas::ShowButtonOne(ResourceType resFrom, int countFrom, ResourceType resTo,
                                            int countTo, bool hasMax) {
    _buttonOne->Initialize(resFrom, resTo, countFrom, countTo);
    _buttonOne->ShowConverseButton();
    FadeBackground(0, 1);
    if (hasMax) ShowCounter();
    if (_buildingName) _buildingName->SetActive(true);
}

void ResourceDeployingCanvas::ShowButtonAll(ResourceType resFrom, int countFrom, ResourceType resTo,
                                            int countTo) {
    // The counter is drawn here without a hasMax test; on a panel with neither sign nor counter
    // text set, ShowCounter changes nothing.
    ShowCounter();
    _buttonAll->Initialize(resFrom, resTo, countFrom, countTo);
    _buttonAll->ShowConverseButton();
}

void ResourceDeployingCanvas::HideButtons() {
    _buttonOne->HideConverseButton();
    _buttonAll->HideConverseButton();
    // The fade starts from full opacity, whatever alpha the background had.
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
