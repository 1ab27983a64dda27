#pragma once
#include <array>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/component_instance.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"

namespace isle {
class SceneObject;
class Transform;
class UIImage;
class UIText;

// The on-screen inventory: one row per kind Wood..Iron the player holds at least one of,
// in a fixed order, stacked in one panel that grows and moves with the number of rows. A
// row pulses when its count changes. Whatever changes the inventory calls
// UpdateResourcePanel afterwards.
class ResourceUI : public ComponentOf<ResourceUI>, public InstanceOf<ResourceUI> {
public:
    static constexpr int kRows = 8;
    ResourceUI() = default;
    ResourceUI(const ResourceUI&) = default;

    // Set in the scene. The panel's image rectangle is the panel's size.
    Transform* _resourcePanelTransform = nullptr;
    std::array<SceneObject*, kRows> _resourcePanels{};
    std::array<UIText*, kRows> _resourceCountersText{};

    // The count each row showed last; filled 0.5 s after the first frame.
    std::vector<int> LastResourceCount;

    void OnCreated() override;
    void OnFirstFrame() override;

    void UpdateResourcePanel();
    void ShowResourcePanel();
    void HideResourcePanel();

    Vec3 DefaultPanelPos() const { return _defaultPanelPos; }
    // Rows shown now, in their fixed order.
    std::vector<int> VisibleRows() const;

private:
    void LoadResources();
    void PulseRow(int row);
    void ArrangeVisibleRows(int visible);
    void SlideTo(float x);
    UIImage* PanelImage() const;

    std::array<RoutineHandle, 20> _scaleUp{};
    std::array<RoutineHandle, 20> _scaleDown{};
    Vec3 _defaultPanelPos{0, 0, 0};
    // Where the panel stands sideways once a slide is over.
    float _panelX = 0;
    RoutineHandle _slide;
};
} // namespace isle
