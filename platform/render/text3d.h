#pragma once
#include <string>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace isle {
// Text that stands in the world (requirement counts, floating "+n").
class Text3D : public ComponentOf<Text3D> {
public:
    std::string text;
    Color color{1, 1, 1, 1};
    float characterSize = 0.25f; // world units per line
};
} // namespace isle
