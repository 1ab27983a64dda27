#pragma once
#include <vector>

#include "platform/core/component.h"

namespace isle {
class SceneObject;
class SpriteRenderer;
class UpgradeButton;

// The university's panel: one button per ability over a fading background, and the name
// plate, shown while the player stands in the university's zone.
class UpgradeCanvas : public ComponentOf<UpgradeCanvas> {
public:
    // Set in the scene.
    std::vector<UpgradeButton*> _upgradeButtons;
    SpriteRenderer* _resourceBackground = nullptr;
    SceneObject* _buildingName = nullptr;

    void OnFirstFrame() override;
    void RemapReferences(const CloneMap& map) override;

    void ShowUpgradeButtons();
    void HideUgradeButtons();

private:
    void FadeBackground(float from, float to);

    RoutineHandle _backImageCoroutine;
};
} // namespace isle
