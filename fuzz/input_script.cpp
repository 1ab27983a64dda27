// Fuzz target: any bytes as an --input script. Parsing never crashes, and every event it
// accepts has a finite time that never goes backwards and a finite position.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/input_script.h"
#include "platform/input/pointer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace isle::app;
    std::optional<InputScriptError> error;
    const auto events = ParseInputScript(std::string(reinterpret_cast<const char*>(data), size), error);
    if (error && !events.empty()) std::abort();
    double last = 0;
    for (const PointerEvent& e : events) {
        if (!std::isfinite(e.time) || e.time < last || !std::isfinite(e.position.x) ||
            !std::isfinite(e.position.y))
            std::abort();
        last = e.time;
    }
    InputScriptPlayer player(events);
    isle::PointerInput pointer;
    player.Feed(pointer, last + 1);
    if (!player.Done()) std::abort();
    return 0;
}
