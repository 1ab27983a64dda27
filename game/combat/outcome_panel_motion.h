#pragma once
#include "platform/core/math.h"

namespace isle {
// What the win and lose panels share: while hidden, their parts wait this far above the
// screen (their button as far below); shown, the background dims to this alpha.
inline constexpr Vec3 kPanelOffScreen{0, 2000, 0};
inline constexpr float kPanelDimmed = 0.75f;
} // namespace isle
