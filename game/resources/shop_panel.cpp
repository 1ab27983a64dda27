/*
 * Opens and closes the shop panel, building its rows anew on each opening. Open stops earlier
 * animations, activates the object, lets Init fill the grid and start the growth from zero scale,
 * then moves the panel into place. Close shrinks it and switches the object off a little later.
 * _isOpen turns false as soon as closing begins, so a repeated close does nothing.
 */
#include "game/resources/shop_panel.h"

#include <algorithm>

#include "game/motion/vesk_library.h"
#include "game/resources/sell_panel.h"
#include "game/resources/shop_feedback.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/support/log.h"

namespace isle {
namespace {
constexpr Vec3 kHidden{0, 1000, 0};
} // namespace

void ShopPanel::OnCreated() {
    TakeInstance(this);
    // Read before the shift below, since both hiding and opening are worked out from it.
    _basePos = GetTransform().LocalPosition();
    GetTransform().SetLocalPosition(_basePos - kHidden);
    Object().SetActive(false);
}

void ShopPanel::Init(const std::vector<ResourceType>& types, const std::vector<int>& rates,
                     const std::vector<int>& resources, const std::vector<int>& prices) {
    Scene& scene = GetEngine().GetScene();
    if (_sellGridPanel) {
        // Taken out at once, so the new rows are the grid's only children.
        const std::vector<Transform*> old = _sellGridPanel->Children();
        // Walks a copy, because destroying a child changes the grid's own list.
        for (Transform* child : old)
            scene.Destroy(&child->Object());
    }
    // The shortest list sets the number of rows, which keeps the indexing below in range: lengths
    // 4, 3, 4 and 4 show 3 rows.
    const size_t count = std::min({types.size(), rates.size(), resources.size(), prices.size()});
    if (count != types.size() || count != rates.size() || count != prices.size())
        Log("ShopPanel: the offer's lists differ in length; showing " + std::to_string(count) + " rows");
    if (_sellGridPanel && _sellPanel) {
        for (size_t i = 0; i < count; ++i) {
            SceneObject* row = scene.Instantiate(*_sellPanel, _sellGridPanel);
            row->transform.SetLocalPosition({0, -RowSpacing * static_cast<float>(i), 0});
            if (auto* sell = row->GetComponent<SellPanel>())
                sell->Init(types[i], rates[i], resources[i], prices[i], static_cast<int>(i));
        }
    }
    // Init leaves the panel parked 1000 units below its place; Open brings it back afterwards.
    GetTransform().SetLocalPosition(_basePos - kHidden);
    if (_shopPanel) {
        StopRoutine(_scaleUp);
        StopRoutine(_scaleDown);
        _shopPanel->SetLocalScale(Vec3{0});
        _scaleUp = StartRoutine(VeskLibrary::LocalScaleWithDelay(0.3f, _shopPanel, Vec3{1}, 0.3f));
    }
}

void ShopPanel::Open(const std::vector<ResourceType>& types, const std::vector<int>& rates,
                     const std::vector<int>& resources, const std::vector<int>& prices) {
    // A close still on its way must not hide the panel opened after it.
    StopAnimations();
    Object().SetActive(true);
    Init(types, rates, resources, prices);
    GetTransform().SetLocalPosition(_basePos);
    _isOpen = true;
}

// Only a tap that really closes the panel gives feedback; calling Close directly gives none.
void ShopPanel::CloseButtonClick() {
    if (!_isOpen) return;
    ShopButtonFeedback();
    Close();
}

void ShopPanel::Close() {
    if (!_isOpen) return;
    _isOpen = false;
    StopAnimations();
    if (_shopPanel) _scaleDown = StartRoutine(VeskLibrary::LocalScaleWithDelay(0, _shopPanel, Vec3{0}, 0.2f));
    // The 0.2 s shrink is over before the object goes inactive at 0.4 s.
    _hide = StartRoutine(VeskLibrary::Deactivate(&Object(), 0.4f));
}

std::vector<SellPanel*> ShopPanel::Rows() const {
    std::vector<SellPanel*> rows;
    if (!_sellGridPanel) return rows;
    for (Transform* child : _sellGridPanel->Children())
        if (auto* row = child->Object().GetComponent<SellPanel>()) rows.push_back(row);
    return rows;
}

// Includes the delayed switch-off, which Init does not stop itself.
void ShopPanel::StopAnimations() {
    StopRoutine(_scaleUp);
    StopRoutine(_scaleDown);
    StopRoutine(_hide);
}
} // namespace isle
