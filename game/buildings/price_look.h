#pragma once
#include <string>

#include "game/core/resource_type.h"
#include "platform/core/math.h"

namespace isle {
class Component;
class Transform;
class Words;

// How much of `type` the inventory lacks to pay `price` now (0: it can pay). Kinds the
// inventory does not hold (troops) lack nothing.
int MissingAmount(ResourceType type, int price);
// The line a button or an empty panel shows for what is missing.
std::string NeedText(const Words& words, int missing);
// A refused tap: the button shakes sideways for a moment and settles at `rest`. Shake a
// face inside the button, not the button, so its pop and its place stay its own.
void ShakeButton(Component& owner, Transform& button, Vec3 rest);
} // namespace isle
