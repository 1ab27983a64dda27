#include "game/combat/healthbar.h"

#include "game/motion/vesk_library.h"
#include "platform/core/transform.h"

namespace isle {
void Healthbar::OnCreated() {
    // Before any call can touch the scale: a soldier updates its bar in the frame it
    // is spawned.
    _defaultScale = GetTransform().LocalScale();
    GetTransform().SetLocalScale({0, 0, 0});
}

void Healthbar::OnFrame() {
    if (_isActive) GetTransform().SetEulerAngles({0, 0, 0});
}

float Healthbar::Fraction() const {
    return _healthBarFiller ? _healthBarFiller->LocalScale().x : 1;
}

void Healthbar::StopKeptRoutines() {
    StopRoutine(_scaleDown);
    StopRoutine(_scaleUp);
}

void Healthbar::UpdateValue(float value) {
    if (_healthBarFiller) _healthBarFiller->SetLocalScale({value, 1, 1});
    StopKeptRoutines();
    Transform* bar = &GetTransform();
    _scaleUp = StartRoutine(VeskLibrary::LocalScale(bar, 1.2f * _defaultScale, 0.1f));
    _scaleDown = StartRoutine(VeskLibrary::LocalScaleWithDelay(0.1f, bar, _defaultScale, 0.1f));
}

void Healthbar::ShowHealthbar() {
    StopKeptRoutines();
    Transform* bar = &GetTransform();
    _scaleUp = StartRoutine(VeskLibrary::LocalScale(bar, 1.1f * _defaultScale, 0.2f));
    _scaleDown = StartRoutine(VeskLibrary::LocalScaleWithDelay(0.2f, bar, _defaultScale, 0.1f));
    // Not kept: it outlasts a pop that starts soon after and has the last word.
    StartRoutine(VeskLibrary::LocalScale(bar, _defaultScale, 0.3f));
    _isActive = true;
}

void Healthbar::HideHealthbar() {
    StopKeptRoutines();
    Transform* bar = &GetTransform();
    _scaleUp = StartRoutine(VeskLibrary::LocalScale(bar, 1.1f * _defaultScale, 0.1f));
    _scaleDown = StartRoutine(VeskLibrary::LocalScaleWithDelay(0.1f, bar, Vec3{0, 0, 0}, 0.2f));
    StartRoutine(VeskLibrary::LocalScale(bar, Vec3{0, 0, 0}, 0.3f));
    _isActive = false;
}
} // namespace isle
