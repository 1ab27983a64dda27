#pragma once
#include <optional>

#include "platform/core/math.h"

namespace isle {
class Engine;
}

namespace isle::app {
// Where a world point shows on the screen (pixels from the bottom-left, as the pointer
// counts them), through the camera that world taps look through; nothing when it is
// behind the camera or off the screen.
std::optional<Vec2> ScreenPointOf(Engine& engine, Vec3 world);
} // namespace isle::app
