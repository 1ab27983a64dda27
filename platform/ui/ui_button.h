#pragma once
#include <functional>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace isle {
// A tappable rectangle on the canvas. A tap runs onClick while interactable.
class UIButton : public ComponentOf<UIButton> {
public:
    bool interactable = true;
    Vec2 size{100, 100};
    std::function<void()> onClick;
};
} // namespace isle
