/*
 * Turns two numbers, delivered and needed, into a sign's texts, its colours and a short pulse. New
 * counts go through ShowCounts, which ends in ApplyLook, and a new fade goes straight to
 * ApplyLook, so the colours are worked out from counts and fade together. The pulse touches only
 * the scale.
 */
#include "game/island/resource_requirement_panel.h"

#include "game/motion/vesk_library.h"
#include "platform/core/scene_object.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text3d.h"

namespace isle {
namespace {
constexpr float kPulseScale = 1.1f;
constexpr float kPulseTime = 0.1f;
constexpr float kPulseHold = 0.15f;
const Color kWaitingPlate{0.10f, 0.12f, 0.18f, 0.62f};
const Color kMetPlate{0.22f, 0.62f, 0.30f, 0.85f};
const Color kWaitingText{1, 1, 1, 1};
const Color kMetText{0.86f, 1, 0.80f, 1};

// Multiplies into the colour's own alpha: the waiting plate's 0.62 at a fade of 0.5 gives 0.31.
Color Faded(Color c, float alpha) {
    c.a *= alpha;
    return c;
}
} // namespace

// Kept apart from the current scale: a pulse that took its base from a panel still enlarged would
// make the sign grow from one pulse to the next.
void ResourceRequirementPanel::OnFirstFrame() {
    _defaultScale = GetTransform().LocalScale();
}

// A cloned panel must drive its own texts and sprites, not those of the panel it was copied from.
void ResourceRequirementPanel::RemapReferences(const CloneMap& map) {
    map.Remap(_currentCountText);
    map.Remap(_totalCountText);
    map.Remap(_resourceSprite);
    map.Remap(_plate);
}

void ResourceRequirementPanel::SetFade(float alpha) {
    if (alpha == _fade) return;
    _fade = alpha;
    ApplyLook();
}

// A met row turns green, so a glance tells what is still missing.
void ResourceRequirementPanel::ApplyLook() {
    const bool met = IsMet();
    if (_plate) _plate->color = Faded(met ? kMetPlate : kWaitingPlate, _fade);
    for (Text3D* t : {_currentCountText, _totalCountText}) {
        if (!t) continue;
        t->color = Faded(met ? kMetText : kWaitingText, _fade);
        t->outline.a = 0.9f * _fade;
    }
    if (_resourceSprite) _resourceSprite->color.a = _fade;
}

void ResourceRequirementPanel::ShowCounts() {
    _currentCountText->text = std::to_string(_currentCount);
    _totalCountText->text = "/" + std::to_string(_totalCount);
    ApplyLook();
}

void ResourceRequirementPanel::InitializeRequirements(int current, int total) {
    _currentCount = current;
    _totalCount = total;
    ShowCounts();
}

void ResourceRequirementPanel::InitializeRequirementPanel(int current, int total, const std::string& icon) {
    InitializeRequirements(current, total);
    _resourceSprite->sprite = icon;
}

void ResourceRequirementPanel::UpdateRequirementPanel(int current, int total) {
    if (current == _currentCount && total == _totalCount) return;
    _currentCount = current;
    _totalCount = total;
    // Both halves are always started together, so the pair goes together too.
    if (_scaleUp) {
        StopRoutine(_scaleUp);
        StopRoutine(_scaleDown);
    }
    ShowCounts();
    // A hidden panel takes the new numbers but does not pulse.
    if (!Object().ActiveInHierarchy()) return;
    // Both routines start now, and the hold counts from here, not from the peak: up by 0.1 s,
    // still until 0.15 s, back to the default size by 0.25 s.
    _scaleUp =
        StartRoutine(VeskLibrary::LocalScale(&GetTransform(), _defaultScale * kPulseScale, kPulseTime));
    _scaleDown = StartRoutine(
        VeskLibrary::LocalScaleWithDelay(kPulseHold, &GetTransform(), _defaultScale, kPulseTime));
}
} // namespace isle
