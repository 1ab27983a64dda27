#include "platform/haptics/browser_vibration.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>

namespace {
// A short pulse: phones feel 10-20 ms as a tap rather than a buzz.
// clang-format off
EM_JS(void, isle_vibrate_light_tap, (), {
    if (typeof navigator != 'undefined' && typeof navigator.vibrate == 'function') {
        try {
            navigator.vibrate(15);
        } catch (e) {
        }
    }
});
// clang-format on
} // namespace
#endif

namespace isle {
std::function<void()> BrowserVibration() {
#ifdef __EMSCRIPTEN__
    return [] { isle_vibrate_light_tap(); };
#else
    return [] {};
#endif
}
} // namespace isle
