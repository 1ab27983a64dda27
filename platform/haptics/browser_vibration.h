#pragma once
#include <functional>

namespace isle {
// The light tap as the browser's navigator.vibrate, where the browser has it. Natively, and
// in browsers without vibration, the returned backend does nothing.
std::function<void()> BrowserVibration();
} // namespace isle
