#include "game/buildings/upgrade_button.h"

#include <string>

#include "game/buildings/button_pop.h"
#include "game/buildings/university.h"
#include "platform/core/transform.h"
#include "platform/render/text3d.h"

namespace isle {
namespace {
// A button counts as shown from this squared scale; hiding waits for it to pass a lower
// mark, so a hide right after a show lets the button finish growing.
constexpr float kShownScale = 0.05f;
constexpr float kHideScale = 0.01f;

float SquaredScale(const Transform& t) {
    const Vec3 s = t.LocalScale();
    return glm::dot(s, s);
}
} // namespace

void UpgradeButton::OnFirstFrame() {
    _defaultScale = GetTransform().LocalScale();
    GetTransform().SetLocalScale(Vec3{0});
}

void UpgradeButton::RemapReferences(const CloneMap& map) {
    map.Remap(_resourceFromImage);
    map.Remap(_upgradeIconImage);
    map.Remap(_priceText);
    map.Remap(_university);
}

bool UpgradeButton::IsShown() const {
    return SquaredScale(GetTransform()) >= kShownScale;
}

void UpgradeButton::ShowUpgradeButton() {
    if (SquaredScale(GetTransform()) < kShownScale) PopInButton(*this, GetTransform(), _defaultScale);
    UpdatePrice();
}

void UpgradeButton::HideUpgradeButton() {
    if (SquaredScale(GetTransform()) > kHideScale) PopOutButton(*this, GetTransform(), _defaultScale);
}

void UpgradeButton::UpdatePrice() {
    if (!_priceText || !_university) return;
    int price = 0;
    _priceText->text = _university->NextPrice(UpgradeAbility, price) ? std::to_string(price) : kMaxText;
}

void UpgradeButton::OnTapped() {
    BlockPlayerForButton();
    if (_university && _university->UpgradeButtonClick(*this)) ButtonTapFeedback();
}
} // namespace isle
