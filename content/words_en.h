#pragma once
#include <span>

#include "platform/ui/words.h"

namespace isle::content {
// Every text the game's screens and signs show, in English. A second language is a second
// table with the same keys, handed to the engine's Words instead of this one.
std::span<const Word> EnglishWords();
} // namespace isle::content
