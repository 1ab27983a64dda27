/*
 * Picks the data folder by precedence from plain arguments; only the wrapper reads the
 * environment.
 */
#include "platform/storage/data_folder.h"

#include <cstdlib>

namespace isle {
std::string DataFolderFor(const std::string& given, const char* xdgDataHome, const char* home) {
    if (!given.empty()) return given;
    if (xdgDataHome && xdgDataHome[0] == '/') return std::string(xdgDataHome) + "/islekeep";
    // Without the empty check, a blank home would give "/.local/share/islekeep", at the filesystem
    // root.
    if (home && home[0] != '\0') return std::string(home) + "/.local/share/islekeep";
    return {};
}

std::string DefaultDataFolder(const std::string& given) {
    return DataFolderFor(given, std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}
} // namespace isle
