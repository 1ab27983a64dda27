#include "platform/web/persist.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>

// EM_ASM names its arguments $0, $1, ...
#pragma clang diagnostic ignored "-Wdollar-in-identifier-extension"
#endif

namespace isle::web {
void PersistSaves() {
#ifdef __EMSCRIPTEN__
    // The batching lives with the folder's mount in the page (app/web/page_bridge.js).
    // clang-format off
    EM_ASM({ if (Module['islekeepSaves']) Module['islekeepSaves'].schedule(); });
    // clang-format on
#endif
}

void PersistRecord(const std::string& identifier) {
#ifdef __EMSCRIPTEN__
    // clang-format off
    EM_ASM({ if (Module['islekeepSaves']) Module['islekeepSaves'].keep(UTF8ToString($0)); }, identifier.c_str());
    // clang-format on
#else
    (void)identifier;
#endif
}
} // namespace isle::web
