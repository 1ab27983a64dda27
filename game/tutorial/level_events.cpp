/*
 * Formats a level number as text padded with zeros to four characters, so 7 becomes "0007" and
 * 12345 keeps its five digits.
 */
#include "game/tutorial/level_events.h"

#include <cstdio>

#include "platform/core/engine.h"

namespace isle {
std::string LevelIdentifier(int level) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d", level);
    return text;
}

void LevelEvents::LevelStart(int) {}
void LevelEvents::LevelFinished(int) {}
void LevelEvents::ProgressionStart(int) {}
void LevelEvents::ProgressionComplete(int) {}
void LevelEvents::AllContentConsumed() {}
} // namespace isle
