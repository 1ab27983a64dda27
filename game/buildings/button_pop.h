#pragma once
#include "platform/core/math.h"

namespace isle {
class Component;
class Transform;

// World buttons appear by growing from zero past their rest scale and settling back, and
// vanish by growing a little and shrinking to zero. The routines run on `owner`; their
// handles are not kept, so a show and a hide close together overlap.
void PopInButton(Component& owner, Transform& button, Vec3 restScale);
void PopOutButton(Component& owner, Transform& button, Vec3 restScale);

// What every world button does around its tap: the joystick waits 0.1 s, so the tap does
// not also walk the character...
void BlockPlayerForButton();
// ...and the tap is felt and heard (a light haptic tap when the gate allows, the click).
void ButtonTapFeedback();
// A tapped world button's face squeezes in and springs back, so the press is seen.
void SqueezeFace(Component& owner, Transform* face);
} // namespace isle
