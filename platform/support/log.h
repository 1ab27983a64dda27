#pragma once
#include <string_view>

namespace isle {
// Plain UTF-8 lines to stderr and, once a file is set, to that file too. No levels.
void Log(std::string_view line);
bool SetLogFile(const char* path);
void SetLogToStderr(bool on);
} // namespace isle
