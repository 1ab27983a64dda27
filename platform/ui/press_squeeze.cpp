#include "platform/ui/press_squeeze.h"

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_system.h"

namespace isle {
void PressSqueeze::OnFirstFrame() {
    rest_ = GetTransform().LocalScale();
}

void PressSqueeze::OnFrame() {
    const UIButton* own = Object().GetComponent<UIButton>();
    const bool held = own && own == GetEngine().UI().PressedButton(GetEngine());
    if (held == held_) return;
    // Only the change is written, so whatever else scales the object between presses wins.
    if (held) rest_ = GetTransform().LocalScale();
    GetTransform().SetLocalScale(held ? rest_ * pressedScale : rest_);
    held_ = held;
}
} // namespace isle
