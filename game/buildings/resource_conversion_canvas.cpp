/*
 * Draws the progress panel from calls made by ConversionBuilding and keeps no count of its own. A
 * production run opens with InitAndShowResourcePanel, its cycles go through StartResourceProccess,
 * and HideResourcePanel ends the run; ShowResourcePanel brings the panel back without touching the
 * icon.
 */
#include "game/buildings/resource_conversion_canvas.h"

#include "game/buildings/world_fill.h"
#include "game/motion/vesk_library.h"
#include "platform/core/transform.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text3d.h"

namespace isle {
namespace {
// The bar is full a little before the cycle ends.
constexpr float kFillShare = 0.95f;
const Vec3 kOvershoot{1.1f};
const Vec3 kRest{1.0f};
} // namespace

void ResourceConversionCanvas::OnFirstFrame() {
    _resourcePanel->SetLocalScale(Vec3{0});
}

void ResourceConversionCanvas::RemapReferences(const CloneMap& map) {
    map.Remap(_resourcePanel);
    map.Remap(_resourceCounterText);
    map.Remap(_resourceCounterTextShadow);
    map.Remap(_resourceProccessFiller);
    map.Remap(_resourceIcon);
}

// Pops to 1.1 over 0.2 s, and the settling to 1.0 begins at 0.3 s. An icon index outside the
// collection keeps the sprite from before.
void ResourceConversionCanvas::InitAndShowResourcePanel(ResourceType type) {
    using VeskLibrary::LocalScaleWithDelay;
    _resourcePanel->SetLocalScale(Vec3{0});
    const int icon = Index(type);
    if (_resourceIcon && icon >= 0 && icon < static_cast<int>(_resourceCollection.size()))
        _resourceIcon->sprite = _resourceCollection[icon];
    StartRoutine(LocalScaleWithDelay(0, _resourcePanel, kOvershoot, 0.2f));
    StartRoutine(LocalScaleWithDelay(0.3f, _resourcePanel, kRest, 0.1f));
}

void ResourceConversionCanvas::StartResourceProccess(int current, float time) {
    WriteCounter(current);
    if (!_resourceProccessFiller) return;
    // The bar restarts empty; a 2 s cycle fills it in 0.95 * 2 = 1.9 s.
    _resourceProccessFiller->SetFillAmount(0);
    StartRoutine(SmoothWorldFill(_resourceProccessFiller, 1, kFillShare * time));
}

void ResourceConversionCanvas::UpdateResourceCounter(int current) {
    WriteCounter(current);
}

// The swell to 1.1 takes 0.1 s and the shrink to nothing starts at 0.2 s, so the two motions do
// not pull at the scale together.
void ResourceConversionCanvas::HideResourcePanel() {
    using VeskLibrary::LocalScaleWithDelay;
    StartRoutine(LocalScaleWithDelay(0, _resourcePanel, kOvershoot, 0.1f));
    StartRoutine(LocalScaleWithDelay(0.2f, _resourcePanel, Vec3{0}, 0.2f));
}

void ResourceConversionCanvas::ShowResourcePanel() {
    using VeskLibrary::LocalScaleWithDelay;
    StartRoutine(LocalScaleWithDelay(0, _resourcePanel, kOvershoot, 0.2f));
    StartRoutine(LocalScaleWithDelay(0.2f, _resourcePanel, kRest, 0.1f));
}

void ResourceConversionCanvas::WriteCounter(int current) {
    const std::string text = std::to_string(current);
    if (_resourceCounterText) _resourceCounterText->text = text;
    if (_resourceCounterTextShadow) _resourceCounterTextShadow->text = text;
}
} // namespace isle
