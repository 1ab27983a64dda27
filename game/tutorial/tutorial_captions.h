#pragma once
#include <string_view>

namespace isle {
class Words;

// The line the guide shows at the top of the screen for a step (short: it fits one chip on
// the narrowest phone); empty past the last step. Once the raiders are coming (the
// countdown or the war runs), the step that waits for them to be beaten says so.
std::string_view TutorialCaption(const Words& words, int step, bool raidersComing = false);
} // namespace isle
