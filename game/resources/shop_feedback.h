#pragma once

namespace isle {
// What a tap on a shop button does besides its own job, as with every world button: the
// joystick waits 0.1 s, the tap is felt (when the haptic gate lets it through) and clicks.
void ShopButtonFeedback();
} // namespace isle
