#include "platform/ui/ui_system.h"

#include "platform/core/engine.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_layout.h"

namespace isle {
UIButton* UISystem::PressedButton(Engine& engine) const {
    if (!pressed_) return nullptr;
    SceneObject* object = engine.GetScene().Resolve(pressedObject_);
    if (!object || !object->ActiveInHierarchy()) return nullptr;
    for (const auto& c : object->Components())
        if (c.get() == pressed_) return pressed_;
    return nullptr;
}

void UISystem::AfterInput(Engine& engine) {
    PointerInput& input = engine.Pointer();
    const PointerState& pointer = input.State();
    const Vec2 screen = engine.ScreenSize();
    if (!pointer.pressedThisFrame && !pointer.releasedThisFrame && !pressed_) {
        input.SetTakenByUI(false);
        return;
    }
    const std::vector<UIElement> elements = CollectUI(engine.GetScene());
    auto buttonAt = [&](Vec2 p) -> UIButton* {
        const UIElement* hit = HitTestUI(elements, p, screen);
        return hit ? ButtonFor(*hit->object) : nullptr;
    };

    bool taken = PressedButton(engine) != nullptr;
    if (pointer.pressedThisFrame) {
        UIButton* b = buttonAt(pointer.position);
        if (b && b->interactable) {
            pressed_ = b;
            pressedObject_ = b->Object().Handle();
            taken = true;
        } else {
            pressed_ = nullptr;
            taken = false;
        }
    }
    if (pointer.releasedThisFrame) {
        UIButton* held = PressedButton(engine);
        pressed_ = nullptr;
        // Sliding off the button before lifting the finger cancels the tap.
        if (held && held->interactable && buttonAt(pointer.position) == held && held->onClick)
            held->onClick();
    }
    input.SetTakenByUI(taken);
}
} // namespace isle
