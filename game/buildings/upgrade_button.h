#pragma once
#include "game/core/upgrade_abilities.h"
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace isle {
class SpriteRenderer;
class Text3D;
class Transform;
class University;

// One ability's button on the university's panel: its level, what the next level does and
// its price. A tap (through the pointer, on its tap collider) buys that level; a refused
// one shakes the button with a sound. While the coins do not reach the price the button is
// dimmed with the price in red. At the end of the price list it reads "MAX" and buys nothing.
class UpgradeButton : public ComponentOf<UpgradeButton> {
public:
    // The key of what the price reads once the last level is bought.
    static constexpr const char* kMaxText = "university.max";

    // Set in the scene.
    SpriteRenderer* _resourceFromImage = nullptr;
    SpriteRenderer* _upgradeIconImage = nullptr;
    Text3D* _priceText = nullptr;
    University* _university = nullptr;
    UpgradePlayerAbilities UpgradeAbility = UpgradePlayerAbilities::Axe;
    // The look (each may be empty): what shakes on a refusal, the plate that dims, the level
    // and the next level's effect.
    Transform* _face = nullptr;
    SpriteRenderer* _plate = nullptr;
    Color _plateColor{1, 1, 1, 1};
    Color _dimPlateColor{0.82f, 0.82f, 0.82f, 1};
    Color _priceColor{0, 0, 0, 1};
    Color _shortPriceColor{0.62f, 0.04f, 0.04f, 1};
    Text3D* _levelText = nullptr;
    Text3D* _effectText = nullptr;

    void OnFirstFrame() override;
    void OnFrame() override;
    void OnTapped() override;
    void RemapReferences(const CloneMap& map) override;

    void ShowUpgradeButton();
    void HideUpgradeButton();
    void UpdatePrice();
    bool IsShown() const;
    // The coins reach the next level's price (false at the end of the list).
    bool Affordable() const;
    // Refused taps so far, each shaken and heard.
    int Refusals() const { return _refusals; }

private:
    void ShowLevel();
    int _refusals = 0;
    Vec3 _defaultScale{1, 1, 1};
};
} // namespace isle
