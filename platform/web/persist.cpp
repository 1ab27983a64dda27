#include "platform/web/persist.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#endif

namespace isle::web {
void PersistSaves() {
#ifdef __EMSCRIPTEN__
    // The batching lives with the folder's mount in the page (app/web/save_folder.js).
    // clang-format off
    EM_ASM({ if (Module['islekeepSaves']) Module['islekeepSaves'].schedule(); });
    // clang-format on
#endif
}
} // namespace isle::web
