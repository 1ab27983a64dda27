#pragma once
#include <string>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace isle {
class Text3D;
class SpriteRenderer;

// A sign in the world that shows one requirement: the icon, the amount delivered and
// "/" with the amount needed. It pulses on every change. Owners keep their panels in a
// list and call them; the panel knows nothing of its owner.
class ResourceRequirementPanel : public ComponentOf<ResourceRequirementPanel> {
public:
    // Set in the scene.
    Text3D* _currentCountText = nullptr;
    Text3D* _totalCountText = nullptr;
    SpriteRenderer* _resourceSprite = nullptr;
    // The plate behind the row (may be unset): dark while waiting, green once met.
    SpriteRenderer* _plate = nullptr;

    void OnFirstFrame() override;
    void RemapReferences(const CloneMap& map) override;

    // Shows the amounts without a pulse; the icon stays as it is.
    void InitializeRequirements(int current, int total);
    void InitializeRequirementPanel(int current, int total, const std::string& icon);
    // Shows new amounts with a pulse that starts from whatever scale the panel has now.
    // The same amounts as last shown change nothing.
    void UpdateRequirementPanel(int current, int total);

    // How much of the sign shows (1 = all), for a sign that steps out of the way.
    void SetFade(float alpha);
    bool IsMet() const { return _totalCount > 0 && _currentCount >= _totalCount; }

    int CurrentCount() const { return _currentCount; }
    int TotalCount() const { return _totalCount; }
    Vec3 DefaultScale() const { return _defaultScale; }

private:
    void ShowCounts();
    void ApplyLook();

    RoutineHandle _scaleUp;
    RoutineHandle _scaleDown;
    Vec3 _defaultScale{1, 1, 1};
    int _currentCount = 0;
    int _totalCount = 0;
    float _fade = 1;
};
} // namespace isle
