#pragma once
#include "game/player/healthbar_view.h"
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace isle {
class Transform;

// The bar over a fighter (the character, a soldier, a tower, a wall). Hidden (scale zero)
// until shown or updated; pops on every change; kept level while shown; shrinks away when
// hidden. The rest size is the bar's own scale when it is created, before any call can
// change it.
class Healthbar : public ComponentOf<Healthbar>, public HealthbarView {
public:
    Healthbar() = default;
    Healthbar(const Healthbar&) = default;

    // Set in the scene: the coloured filler; its local scale x is the shown fraction.
    Transform* _healthBarFiller = nullptr;

    void OnCreated() override;
    void OnFrame() override;
    void RemapReferences(const CloneMap& map) override { map.Remap(_healthBarFiller); }

    void UpdateValue(float value) override;
    void ShowHealthbar() override;
    void HideHealthbar() override;

    Vec3 DefaultScale() const { return _defaultScale; }
    bool IsShown() const { return _isActive; }
    float Fraction() const;

private:
    void StopKeptRoutines();

    Vec3 _defaultScale{1, 1, 1};
    bool _isActive = false;
    RoutineHandle _scaleUp;
    RoutineHandle _scaleDown;
};
} // namespace isle
