#pragma once
#include <string>
#include <vector>

#include "game/core/resource_type.h"
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace isle {
class ConversionBuilding;
class SpriteRenderer;
class Text3D;
class Transform;

// A deploy button in the world: what is paid and what comes of it. A tap on it (through
// the pointer, on its tap collider) asks the building to convert one batch or all that is
// offered. Hidden, it has no size and so cannot be tapped.
class ConverseResourceButton : public ComponentOf<ConverseResourceButton> {
public:
    // Set in the scene.
    bool _isAllButton = false;
    SpriteRenderer* _resourceFromImage = nullptr;
    SpriteRenderer* _resourceToImage = nullptr;
    Text3D* _resourceFromText = nullptr;
    Text3D* _resourceToText = nullptr;
    ConversionBuilding* _buildingHolder = nullptr;
    // By ResourceType.
    std::vector<std::string> _resourceIconsCollection;
    // The rest scale: the local scale on the first frame.
    Vec3 defaultScale{1, 1, 1};
    // The look (may be empty): the plate, dimmed with the missing amount shown in place of
    // the numbers while the inventory cannot pay what the button asks.
    Transform* _face = nullptr;
    SpriteRenderer* _plate = nullptr;
    Color _plateColor{1, 1, 1, 1};
    Color _dimPlateColor{0.78f, 0.78f, 0.78f, 1};
    Text3D* _needText = nullptr;

    void OnFirstFrame() override;
    void OnFrame() override;
    void OnTapped() override;
    void RemapReferences(const CloneMap& map) override;

    // Texts and icons change at once, also on a button already shown.
    void Initialize(ResourceType typeFrom, ResourceType typeTo, int fromCount, int toCount);
    void ShowConverseButton();
    void HideConverseButton();
    // Shown: big enough to be seen and tapped.
    bool IsShown() const;
    // What the inventory lacks to pay this button's amount now (0: it can pay).
    int Missing() const;
    // Taps refused because the inventory could not pay.
    int Refusals() const { return _refusals; }

private:
    void ShowMissing(int missing);

    ResourceType _fromType = ResourceType::Wood;
    int _fromCount = 0;
    int _refusals = 0;
};
} // namespace isle
