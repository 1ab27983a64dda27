#include "game/player/joystick_area.h"

#include "game/player/game_ui.h"
#include "platform/core/engine.h"

namespace isle {
void JoystickArea::OnFrame() {
    GameUI* ui = GameUI::Instance;
    const PointerState& pointer = GetEngine().PointerNow();
    if (!ui) return;
    // A press that began on a screen button belongs to the button.
    if (pointer.pressedThisFrame && !pointer.takenByUI) {
        _pressedHere = true;
        ui->StartMovePlayer();
    }
    if (pointer.releasedThisFrame && _pressedHere) {
        _pressedHere = false;
        ui->FinishMovePlayer();
    }
}
} // namespace isle
