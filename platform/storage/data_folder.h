#pragma once
#include <string>

namespace isle {
// The data folder: the one given on the command line, else $XDG_DATA_HOME/islekeep (only
// when that is an absolute path, as the XDG rules say), else ~/.local/share/islekeep.
// Empty when there is no home to put it in.
std::string DataFolderFor(const std::string& given, const char* xdgDataHome, const char* home);
// The same, read from this process's environment.
std::string DefaultDataFolder(const std::string& given);
} // namespace isle
