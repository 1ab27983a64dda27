#pragma once
#include <string>

namespace isle::app {
// The IndexedDB-backed folder the browser build mounts for records and preferences.
inline constexpr const char* kWebDataFolder = "/data";

// The per-user data folder: the --data-dir override when given; otherwise
// $XDG_DATA_HOME/islekeep (default ~/.local/share/islekeep) natively, and the mounted
// IndexedDB folder in the browser.
std::string DataFolder(const std::string& override);
} // namespace isle::app
