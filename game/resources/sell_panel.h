#pragma once
#include <array>
#include <string>

#include "game/core/resource_type.h"
#include "platform/core/component.h"

namespace isle {
class SceneObject;
class UIButton;
class UIImage;
class UIText;

// One row of the shop: the lot size, the lot price and what the player's whole lots of the
// kind fetch, with a sell and a sell x2 button. A row sells once; then both buttons stay
// off until the panel is built again.
//
// A sale takes the sold lots out of the inventory, so the same stock cannot be sold again
// at the next visit, and pays for the lots the inventory still holds at the moment of the
// sale (never more than the row offered).
class SellPanel : public ComponentOf<SellPanel> {
public:
    SellPanel() = default;
    SellPanel(const SellPanel&) = default;

    // Set in the scene; all inside the row, so a copied row points at its own parts.
    UIImage* _resourceIcon = nullptr;
    std::array<std::string, kResourceTypeCount> _resourceSprites{};
    UIText* _resourceCountText = nullptr;
    UIText* _priceCountText = nullptr;
    UIText* _totalPriceText = nullptr;
    UIButton* _sellButton = nullptr;
    UIButton* _sellX2Button = nullptr;
    SceneObject* _emptyResourceHolder = nullptr;

    void OnCreated() override;
    void RemapReferences(const CloneMap& map) override;

    // A lot size or price of zero or less offers nothing.
    void Init(ResourceType type, int rate, int resource, int price, int number);
    void SellButtonClick();
    void SellX2ButtonClick();

    ResourceType Type() const { return _type; }
    int TotalPrice() const { return _totalPriceCount; }
    int Number() const { return _myNumber; }
    // Both buttons still take a tap.
    bool CanSell() const;

private:
    void Sell(int multiplier);
    void DisableRow();

    ResourceType _type = ResourceType::Wood;
    int _totalPriceCount = 0;
    int _myNumber = 0;
    int _rate = 0;
    int _lots = 0;
    int _price = 0;
};
} // namespace isle
