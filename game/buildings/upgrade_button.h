#pragma once
#include "game/core/upgrade_abilities.h"
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace isle {
class SpriteRenderer;
class Text3D;
class University;

// One ability's button on the university's panel, with the price of its next level. A tap
// (through the pointer, on its tap collider) buys that level; a refused purchase gives no
// feedback. At the end of the price list it reads "MAX" and buys nothing.
class UpgradeButton : public ComponentOf<UpgradeButton> {
public:
    static constexpr const char* kMaxText = "MAX";

    // Set in the scene.
    SpriteRenderer* _resourceFromImage = nullptr;
    SpriteRenderer* _upgradeIconImage = nullptr;
    Text3D* _priceText = nullptr;
    University* _university = nullptr;
    UpgradePlayerAbilities UpgradeAbility = UpgradePlayerAbilities::Axe;

    void OnFirstFrame() override;
    void OnTapped() override;
    void RemapReferences(const CloneMap& map) override;

    void ShowUpgradeButton();
    void HideUpgradeButton();
    void UpdatePrice();
    bool IsShown() const;

private:
    Vec3 _defaultScale{1, 1, 1};
};
} // namespace isle
