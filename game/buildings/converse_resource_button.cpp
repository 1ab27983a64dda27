/*
 * Shows a conversion offer as a world button and passes an affordable tap on to the building.
 * Initialize stores the price, and the missing amount is worked out from the live inventory
 * whenever it is needed, so look and tap follow the same rule. Whether the button is shown is read
 * from its current scale, which the pop routines change over time.
 */
#include "game/buildings/converse_resource_button.h"

#include "game/buildings/button_pop.h"
#include "game/buildings/conversion_building.h"
#include "game/buildings/price_look.h"
#include "game/player/sound_manager.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text3d.h"

namespace isle {
namespace {
// Squared length of the local scale from which a button counts as shown.
constexpr float kShownScale = 0.05f;

std::string IconOf(const std::vector<std::string>& icons, ResourceType type) {
    const int i = Index(type);
    // A type outside the icon list gives an empty name instead of reading past its end.
    return i >= 0 && i < static_cast<int>(icons.size()) ? icons[i] : std::string();
}
} // namespace

void ConverseResourceButton::OnFirstFrame() {
    // The rest scale must be taken before hiding starts to shrink the button, as both pops are
    // built from it.
    defaultScale = GetTransform().LocalScale();
    HideConverseButton();
}

void ConverseResourceButton::RemapReferences(const CloneMap& map) {
    map.Remap(_resourceFromImage);
    map.Remap(_resourceToImage);
    map.Remap(_resourceFromText);
    map.Remap(_resourceToText);
    map.Remap(_buildingHolder);
    map.Remap(_face);
    map.Remap(_plate);
    map.Remap(_needText);
}

int ConverseResourceButton::Missing() const {
    return MissingAmount(_fromType, _fromCount);
}

void ConverseResourceButton::OnFrame() {
    // Checked each frame because the inventory can change while the button stands there.
    if (IsShown()) ShowMissing(Missing());
}

void ConverseResourceButton::ShowMissing(int missing) {
    const bool short_ = missing > 0;
    if (_plate) _plate->color = short_ ? _dimPlateColor : _plateColor;
    if (_needText) {
        _needText->Object().SetActive(short_);
        if (short_) _needText->text = NeedText(GetEngine().GetWords(), missing);
    }
    for (Text3D* count : {_resourceFromText, _resourceToText})
        if (count) count->Object().SetActive(!short_);
}

bool ConverseResourceButton::IsShown() const {
    const Vec3 s = GetTransform().LocalScale();
    // A uniform scale of 0.13 gives about 0.051 and counts as shown; 0.12 gives about 0.043 and
    // does not.
    return glm::dot(s, s) >= kShownScale;
}

void ConverseResourceButton::Initialize(ResourceType typeFrom, ResourceType typeTo, int fromCount,
                                        int toCount) {
    // Only the paid side is kept, since Missing needs it later; the product only sets text and
    // icon.
    _fromType = typeFrom;
    _fromCount = fromCount;
    if (_resourceFromText) _resourceFromText->text = std::to_string(fromCount);
    if (_resourceToText) _resourceToText->text = std::to_string(toCount);
    if (_resourceFromImage) _resourceFromImage->sprite = IconOf(_resourceIconsCollection, typeFrom);
    if (_resourceToImage) _resourceToImage->sprite = IconOf(_resourceIconsCollection, typeTo);
}

void ConverseResourceButton::ShowConverseButton() {
    // Refreshed before the early return, so a button already shown also takes on a new price.
    ShowMissing(Missing());
    if (IsShown()) return;
    PopInButton(*this, GetTransform(), defaultScale);
}

void ConverseResourceButton::HideConverseButton() {
    if (!IsShown()) return;
    PopOutButton(*this, GetTransform(), defaultScale);
}

void ConverseResourceButton::OnTapped() {
    // A greyed button only tells the price: the tap is refused and the panel stays as it is.
    if (Missing() > 0) {
        BlockPlayerForButton();
        ++_refusals;
        // The shake is centred on local zero, so the face must rest at its parent's origin.
        if (_face) ShakeButton(*this, *_face, Vec3{0});
        if (SoundManager::Instance) SoundManager::Instance->ButtonRefused();
        return;
    }
    if (_buildingHolder) _buildingHolder->DeployButtonPressed(_isAllButton);
    BlockPlayerForButton();
    ButtonTapFeedback();
    SqueezeFace(*this, _face);
}
} // namespace isle
