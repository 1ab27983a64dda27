#pragma once
#include <string>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace isle {
class UIText : public ComponentOf<UIText> {
public:
    std::string text;
    Color color{1, 1, 1, 1};
    float fontSize = 36; // pixels
    Vec2 size{200, 50};
    enum class Align { Left, Center, Right } align = Align::Center;
    // A rim around the letters; fully transparent draws none.
    Color outline{0, 0, 0, 0};
};
} // namespace isle
