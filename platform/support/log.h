#pragma once
#include <functional>
#include <string_view>

namespace isle {
// Plain UTF-8 lines to stderr and, once a file is set, to that file too. No levels.
void Log(std::string_view line);
bool SetLogFile(const char* path);
void SetLogToStderr(bool on);
// When set, each line written to the file starts with the game clock, "[123.45] ", so a
// play-through can time what it logs. Empty to stop.
void SetLogClock(std::function<double()> clock);
} // namespace isle
