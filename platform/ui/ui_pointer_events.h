#pragma once
#include <functional>

#include "platform/core/component.h"

namespace isle {
// Press and release of the pointer on its object's UI image, for buttons that act while
// held. A disabled one reports nothing.
class UIPointerEvents : public ComponentOf<UIPointerEvents> {
public:
    std::function<void()> onPointerDown;
    std::function<void()> onPointerUp;
};
} // namespace isle
