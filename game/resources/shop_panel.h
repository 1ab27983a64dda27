#pragma once
#include <vector>

#include "game/core/resource_type.h"
#include "platform/core/component.h"
#include "platform/core/component_instance.h"
#include "platform/core/math.h"

namespace isle {
class SceneObject;
class SellPanel;
class Transform;

// The shop's screen panel: one sell row per offered kind, built afresh by Init, and a close
// button that shrinks the panel away. It hides itself when it is created; the shop stand
// opens it with Open and closes it with Close when the player walks in and out.
class ShopPanel : public ComponentOf<ShopPanel>, public InstanceOf<ShopPanel> {
public:
    ShopPanel() = default;
    ShopPanel(const ShopPanel&) = default;

    // Set in the scene.
    Transform* _sellGridPanel = nullptr;
    // A template carrying a SellPanel on its root.
    SceneObject* _sellPanel = nullptr;
    Transform* _shopPanel = nullptr;
    // Rows stand this far apart, downwards from the grid's origin.
    float RowSpacing = 80;

    void OnCreated() override;

    // Rows for the shortest of the four lists; resources[i] is what the player offers of
    // types[i]. Leaves the panel where it hides, 1000 units below its place.
    void Init(const std::vector<ResourceType>& types, const std::vector<int>& rates,
              const std::vector<int>& resources, const std::vector<int>& prices);
    // The close button: feedback, then Close.
    void CloseButtonClick();

    // Activates the panel, builds the rows and brings it into place; it grows in after 0.3 s.
    void Open(const std::vector<ResourceType>& types, const std::vector<int>& rates,
              const std::vector<int>& resources, const std::vector<int>& prices);
    // Shrinks the inner panel away and deactivates the panel 0.4 s later. Does nothing
    // while the panel is closed or closing.
    void Close();
    // Shown, and not on its way out.
    bool IsOpen() const { return _isOpen; }
    // The rows in order (the grid's children).
    std::vector<SellPanel*> Rows() const;

private:
    void StopAnimations();

    Vec3 _basePos{0, 0, 0};
    bool _isOpen = false;
    RoutineHandle _scaleUp;
    RoutineHandle _scaleDown;
    RoutineHandle _hide;
};
} // namespace isle
