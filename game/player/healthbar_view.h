#pragma once

namespace isle {
// What the player character asks of its health bar. The health bar component derives
// from it; while the scene gives the character none, the calls go nowhere.
class HealthbarView {
public:
    virtual void ShowHealthbar() = 0;
    virtual void HideHealthbar() = 0;
    // fraction: current health over start health.
    virtual void UpdateValue(float fraction) = 0;

protected:
    virtual ~HealthbarView() = default;
};
} // namespace isle
