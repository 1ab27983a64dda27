/*
 * Prices one shop row and carries out its single sale. Init works out the whole lots and what they
 * fetch, then switches the buttons on or off. Both clicks lead to Sell, which shuts the row, looks
 * at the stock again, exchanges units for coins and refreshes the inventory display. The sell
 * button's interactable flag doubles as the mark of a spent row.
 */
#include "game/resources/sell_panel.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "game/core/game_controller.h"
#include "game/core/records.h"
#include "game/island/resource_delivery.h"
#include "game/resources/shop_feedback.h"
#include "platform/core/scene_object.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"

namespace isle {
namespace {
// Negative values become 0 and large ones stop at the int maximum. Callers must multiply in 64
// bits, or the product would overflow before it gets here.
int ClampToInt(int64_t value) {
    return static_cast<int>(std::clamp<int64_t>(value, 0, std::numeric_limits<int>::max()));
}

// Points straight into the stored counts, so a write through it changes the inventory. Null
// without a controller or for a type outside the list.
int* Slot(ResourceType type) {
    GameController* controller = GameController::Instance;
    const int index = Index(type);
    if (!controller || index < 0 || index >= static_cast<int>(controller->Data.ResourceCountList.size()))
        return nullptr;
    return &controller->Data.ResourceCountList[static_cast<size_t>(index)];
}
} // namespace

void SellPanel::OnCreated() {
    // Set here rather than by the scene: a copied row must sell its own lots.
    if (_sellButton) _sellButton->Calls<&SellPanel::SellButtonClick>(*this);
    if (_sellX2Button) _sellX2Button->Calls<&SellPanel::SellX2ButtonClick>(*this);
}

void SellPanel::RemapReferences(const CloneMap& map) {
    map.Remap(_resourceIcon);
    map.Remap(_resourceCountText);
    map.Remap(_priceCountText);
    map.Remap(_totalPriceText);
    map.Remap(_sellButton);
    map.Remap(_sellX2Button);
    map.Remap(_emptyResourceHolder);
}

void SellPanel::Init(ResourceType type, int rate, int resource, int price, int number) {
    _type = type;
    const int index = Index(type);
    if (_resourceIcon && index >= 0 && index < kResourceTypeCount)
        _resourceIcon->sprite = _resourceSprites[static_cast<size_t>(index)];
    // Only whole lots are paid for; the rest stays with the player.
    _rate = rate;
    _price = price;
    // With 17 units, a rate of 5 and a price of 3 this gives 3 lots worth 9. The rate is tested
    // before the division, and a rate of zero ends in a total of 0, which Sell refuses before it
    // divides by _rate.
    _lots = rate > 0 && price > 0 && resource > 0 ? resource / rate : 0;
    _totalPriceCount = ClampToInt(static_cast<int64_t>(_lots) * price);
    if (_resourceCountText) _resourceCountText->text = std::to_string(rate);
    if (_priceCountText) _priceCountText->text = std::to_string(price);
    if (_totalPriceText) _totalPriceText->text = std::to_string(_totalPriceCount);
    _myNumber = number;
    if (_totalPriceCount > 0) {
        for (UIButton* b : {_sellButton, _sellX2Button})
            if (b) b->interactable = true;
        if (_emptyResourceHolder) _emptyResourceHolder->SetActive(false);
    } else {
        DisableRow();
    }
}

// A missing button counts as unable to sell.
bool SellPanel::CanSell() const {
    return _sellButton && _sellButton->interactable && _sellX2Button && _sellX2Button->interactable;
}

void SellPanel::SellButtonClick() {
    Sell(1);
}

void SellPanel::SellX2ButtonClick() {
    Sell(2);
}

void SellPanel::Sell(int multiplier) {
    // A row sells once; a tap that slips through on a spent row pays nothing.
    if (_totalPriceCount <= 0 || (_sellButton && !_sellButton->interactable)) return;
    ShopButtonFeedback();
    // Shut before the slots are looked up, so the row is spent even if no sale follows.
    DisableRow();
    int* stock = Slot(_type);
    int* coins = Slot(ResourceType::Coin);
    if (!stock || !coins) return;
    // The stock may have shrunk since the row was built: sell what is still there.
    const int lots = std::min(_lots, *stock / _rate);
    *stock -= lots * _rate;
    // The multiplier raises the pay, not the units taken: 3 lots at 3 bring 18 with x2 for the
    // same stock. TotalPrice reports this sum from now on.
    _totalPriceCount = ClampToInt(static_cast<int64_t>(lots) * _price * multiplier);
    *coins = AddToCount(*coins, _totalPriceCount);
    RefreshResourceDisplay();
}

void SellPanel::DisableRow() {
    for (UIButton* b : {_sellButton, _sellX2Button})
        if (b) b->interactable = false;
    if (_emptyResourceHolder) _emptyResourceHolder->SetActive(true);
}
} // namespace isle
