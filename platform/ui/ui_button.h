#pragma once
#include <functional>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace isle {
// A tappable rectangle on the canvas. A tap runs onClick while interactable, or the member of
// a component set with Calls: that one follows a copy of the button to the copy's own
// component (what onClick captured cannot), so buttons inside templates use it.
class UIButton : public ComponentOf<UIButton> {
public:
    bool interactable = true;
    Vec2 size{100, 100};
    std::function<void()> onClick;

    template <auto Method, class T> void Calls(T& target) {
        _clickTarget = &target;
        _clickMethod = [](Component& c) { (static_cast<T&>(c).*Method)(); };
    }
    // A tap has something to run.
    bool Clickable() const { return onClick || (_clickTarget && _clickMethod); }
    void Click() {
        if (onClick)
            onClick();
        else if (_clickTarget && _clickMethod)
            _clickMethod(*_clickTarget);
    }
    void RemapReferences(const CloneMap& map) override { map.Remap(_clickTarget); }

private:
    Component* _clickTarget = nullptr;
    void (*_clickMethod)(Component&) = nullptr;
};
} // namespace isle
