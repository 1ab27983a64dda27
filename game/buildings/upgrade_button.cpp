/*
 * Runs one ability's purchase button: it pops in and out by scale, shows the level, effect and
 * price, and passes taps to the university. The transform's scale is also the visibility state, so
 * there is no separate flag to keep in step. Price digits are written on request, while colours,
 * level and effect are refreshed every frame the button is shown.
 */
#include "game/buildings/upgrade_button.h"

#include <string>

#include "game/buildings/button_pop.h"
#include "game/buildings/price_look.h"
#include "game/buildings/university.h"
#include "game/buildings/upgrade_effect.h"
#include "game/core/game_controller.h"
#include "game/player/sound_manager.h"
#include "platform/core/engine.h"
#include "platform/core/transform.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text3d.h"

namespace isle {
namespace {
// A button counts as shown from this squared scale; hiding waits for it to pass a lower
// mark, so a hide right after a show lets the button finish growing.
constexpr float kShownScale = 0.05f;
constexpr float kHideScale = 0.01f;

// For a uniform scale s this is 3 * s * s, so a button counts as shown from about s = 0.13 and can
// be hidden from about s = 0.06.
float SquaredScale(const Transform& t) {
    const Vec3 s = t.LocalScale();
    return glm::dot(s, s);
}
} // namespace

void UpgradeButton::OnFirstFrame() {
    // The scene's scale has to be read before it is zeroed, as both pops work from it.
    _defaultScale = GetTransform().LocalScale();
    GetTransform().SetLocalScale(Vec3{0});
}

void UpgradeButton::RemapReferences(const CloneMap& map) {
    map.Remap(_resourceFromImage);
    map.Remap(_upgradeIconImage);
    map.Remap(_priceText);
    map.Remap(_university);
    map.Remap(_face);
    map.Remap(_plate);
    map.Remap(_levelText);
    map.Remap(_effectText);
}

// NextPrice fills `price` before MissingAmount reads it. At the end of the price list this is
// false, so a maxed ability is dimmed as well.
bool UpgradeButton::Affordable() const {
    int price = 0;
    return _university && _university->NextPrice(UpgradeAbility, price) &&
           MissingAmount(ResourceType::Coin, price) == 0;
}

void UpgradeButton::OnFrame() {
    if (IsShown()) ShowLevel();
}

void UpgradeButton::ShowLevel() {
    const bool lit = Affordable();
    if (_plate) _plate->color = lit ? _plateColor : _dimPlateColor;
    if (_priceText) _priceText->color = lit ? _priceColor : _shortPriceColor;
    const GameController* game = GameController::Instance;
    if (!game) return;
    const int level = game->Data.PlayerLevels[Index(UpgradeAbility)];
    int price = 0;
    const bool more = _university && _university->NextPrice(UpgradeAbility, price);
    if (_levelText) _levelText->text = LevelText(GetEngine().GetWords(), level);
    if (_effectText) _effectText->text = EffectText(GetEngine().GetWords(), UpgradeAbility, level, more);
}

bool UpgradeButton::IsShown() const {
    return SquaredScale(GetTransform()) >= kShownScale;
}

// A button already shown is not popped again, but its price is refreshed either way.
void UpgradeButton::ShowUpgradeButton() {
    if (SquaredScale(GetTransform()) < kShownScale) PopInButton(*this, GetTransform(), _defaultScale);
    UpdatePrice();
}

void UpgradeButton::HideUpgradeButton() {
    if (SquaredScale(GetTransform()) > kHideScale) PopOutButton(*this, GetTransform(), _defaultScale);
}

// The per-frame refresh does not touch the digits, so this must be called again after a level
// changes.
void UpgradeButton::UpdatePrice() {
    if (!_priceText || !_university) return;
    int price = 0;
    _priceText->text = _university->NextPrice(UpgradeAbility, price)
                           ? std::to_string(price)
                           : std::string(GetEngine().GetWords().Get(kMaxText));
    ShowLevel();
}

void UpgradeButton::OnTapped() {
    BlockPlayerForButton();
    if (_university && _university->UpgradeButtonClick(*this)) {
        ButtonTapFeedback();
        SqueezeFace(*this, _face);
        return;
    }
    // Reached when the coins fall short, when the price list has ended, or when no university is
    // set. The face rests at zero inside the button, so the shake ends there.
    ++_refusals;
    if (_face) ShakeButton(*this, *_face, Vec3{0});
    if (SoundManager::Instance) SoundManager::Instance->ButtonRefused();
}
} // namespace isle
