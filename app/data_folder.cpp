#include "app/data_folder.h"

#include <cstdlib>

namespace isle::app {
std::string DataFolder(const std::string& override) {
    if (!override.empty()) return override;
#ifdef __EMSCRIPTEN__
    return kWebDataFolder;
#else
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/islekeep";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/islekeep";
    // No home at all (a bare service account): the working folder is all there is.
    return "islekeep-data";
#endif
}
} // namespace isle::app
