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
} // namespace

void ResourceRequirementPanel::OnFirstFrame() {
    _defaultScale = GetTransform().LocalScale();
}

void ResourceRequirementPanel::RemapReferences(const CloneMap& map) {
    map.Remap(_currentCountText);
    map.Remap(_totalCountText);
    map.Remap(_resourceSprite);
}

void ResourceRequirementPanel::ShowCounts() {
    _currentCountText->text = std::to_string(_currentCount);
    _totalCountText->text = "/" + std::to_string(_totalCount);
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
    if (!Object().ActiveInHierarchy()) return;
    _scaleUp =
        StartRoutine(VeskLibrary::LocalScale(&GetTransform(), _defaultScale * kPulseScale, kPulseTime));
    _scaleDown = StartRoutine(
        VeskLibrary::LocalScaleWithDelay(kPulseHold, &GetTransform(), _defaultScale, kPulseTime));
}
} // namespace isle
