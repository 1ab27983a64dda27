/*
 * Mirrors the inventory counts into a stack of rows and keeps the panel's two axes apart: slides
 * choose x, the number of visible rows chooses y. The first frame parks the panel to the side; the
 * counts load half a second later, and at one second the panel slides in. _panelX holds the
 * sideways target, so a row update in the middle of a slide can restart it towards the same x at a
 * new height. LastResourceCount decides which rows pulse.
 */
#include "game/resources/resource_ui.h"

#include <string>

#include "game/core/game_controller.h"
#include "game/motion/vesk_library.h"
#include "platform/core/engine.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"

namespace isle {
namespace {
constexpr float kOutOfViewX = 1000;
constexpr float kRowHeight = 65;
constexpr float kPanelPadding = 10;
constexpr float kSlideTime = 0.5f;
} // namespace

void ResourceUI::OnCreated() {
    TakeInstance(this);
    if (_resourcePanelTransform) _defaultPanelPos = _resourcePanelTransform->LocalPosition();
    _panelX = _defaultPanelPos.x;
    // LoadResources appends, so the list must start empty for entry i to belong to row i.
    LastResourceCount.clear();
    LastResourceCount.reserve(20);
}

void ResourceUI::OnFirstFrame() {
    _panelX = _defaultPanelPos.x + kOutOfViewX;
    if (_resourcePanelTransform)
        _resourcePanelTransform->SetLocalPosition(_defaultPanelPos + Vec3(kOutOfViewX, 0, 0));
    _scaleUp.fill({});
    _scaleDown.fill({});
    INVOKE(LoadResources, 0.5f);
    INVOKE(ShowResourcePanel, 1.0f);
}

void ResourceUI::LoadResources() {
    if (GameController::Instance)
        for (int count : GameController::Instance->Data.ResourceCountList)
            LastResourceCount.push_back(count);
    // Runs after the list is filled, so each shown row finds its own count there and nothing
    // pulses on loading.
    UpdateResourcePanel();
}

void ResourceUI::ShowResourcePanel() {
    SlideTo(_defaultPanelPos.x);
}

void ResourceUI::HideResourcePanel() {
    SlideTo(_defaultPanelPos.x + kOutOfViewX);
}

// The slide moves the panel sideways only; its height on screen belongs to the rows.
void ResourceUI::SlideTo(float x) {
    _panelX = x;
    if (!_resourcePanelTransform) return;
    StopRoutine(_slide);
    const Vec3 to{x, _resourcePanelTransform->LocalPosition().y, _defaultPanelPos.z};
    _slide = StartRoutine(VeskLibrary::LocalSmoothMovement(_resourcePanelTransform, to, kSlideTime));
}

void ResourceUI::UpdateResourcePanel() {
    if (!GameController::Instance) return;
    const auto& counts = GameController::Instance->Data.ResourceCountList;
    int visible = 0;
    for (int i = 0; i < kRows; ++i) {
        const int c = counts[static_cast<size_t>(i)];
        SceneObject* row = _resourcePanels[static_cast<size_t>(i)];
        // A row that drops to zero keeps its old entry in LastResourceCount: 5, 0, 5 brings it
        // back without a pulse, while 5, 0, 3 pulses.
        if (c < 1) {
            if (row) row->SetActive(false);
            continue;
        }
        if (row) row->SetActive(true);
        if (UIText* text = _resourceCountersText[static_cast<size_t>(i)]) text->text = std::to_string(c);
        // Until the counts are loaded every row counts as unchanged.
        if (static_cast<size_t>(i) < LastResourceCount.size() &&
            LastResourceCount[static_cast<size_t>(i)] != c) {
            PulseRow(i);
            LastResourceCount[static_cast<size_t>(i)] = c;
        }
        ++visible;
    }
    ArrangeVisibleRows(visible);

    if (!_resourcePanelTransform) return;
    // Three rows put the panel 110 above its default y (200 - 90). Each further row lowers the
    // centre by 30 and adds 65 to the height, so the top edge moves by only 2.5.
    const Vec3 pos{_panelX, _defaultPanelPos.y - 30.0f * visible + 200.0f, _defaultPanelPos.z};
    // A running slide still aims at the old height, so it is started again with the new one and
    // takes the full kSlideTime from here.
    if (GetEngine().Routines().IsRunning(_slide)) {
        StopRoutine(_slide);
        _slide = StartRoutine(VeskLibrary::LocalSmoothMovement(_resourcePanelTransform, pos, kSlideTime));
    } else {
        _resourcePanelTransform->SetLocalPosition(pos);
    }
    if (UIImage* panel = PanelImage()) panel->size.y = visible > 0 ? kRowHeight * visible + kPanelPadding : 0;
}

void ResourceUI::PulseRow(int row) {
    SceneObject* panel = _resourcePanels[static_cast<size_t>(row)];
    if (!panel) return;
    RoutineHandle& up = _scaleUp[static_cast<size_t>(row)];
    RoutineHandle& down = _scaleDown[static_cast<size_t>(row)];
    // Both halves are stopped together; a shrink left over from the previous pulse would otherwise
    // cut into the new growth.
    if (up) {
        StopRoutine(up);
        StopRoutine(down);
    }
    up = StartRoutine(VeskLibrary::LocalScale(&panel->transform, Vec3(1.2f), 0.1f));
    // The wait of 0.15 s outlasts the 0.1 s growth, so the row rests at 1.2 for a moment before
    // shrinking.
    down = StartRoutine(VeskLibrary::LocalScaleWithDelay(0.15f, &panel->transform, Vec3(1), 0.1f));
}

// The rows stand one under another from the panel's top edge, in their fixed order,
// with no gaps where a row is hidden.
void ResourceUI::ArrangeVisibleRows(int visible) {
    const float height = visible > 0 ? kRowHeight * visible + kPanelPadding : 0;
    // Measured from the panel's centre. Two rows give a height of 140 and a top of 65, which puts
    // the row centres at 32.5 and -32.5.
    float top = height / 2 - kPanelPadding / 2;
    for (SceneObject* row : _resourcePanels) {
        if (!row || !row->ActiveSelf()) continue;
        const Vec3 p = row->transform.LocalPosition();
        row->transform.SetLocalPosition({p.x, top - kRowHeight / 2, p.z});
        top -= kRowHeight;
    }
}

UIImage* ResourceUI::PanelImage() const {
    return _resourcePanelTransform ? _resourcePanelTransform->Object().GetComponent<UIImage>() : nullptr;
}

std::vector<int> ResourceUI::VisibleRows() const {
    std::vector<int> rows;
    for (int i = 0; i < kRows; ++i)
        if (_resourcePanels[static_cast<size_t>(i)] && _resourcePanels[static_cast<size_t>(i)]->ActiveSelf())
            rows.push_back(i);
    return rows;
}
} // namespace isle
