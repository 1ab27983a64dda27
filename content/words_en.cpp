#include "content/words_en.h"

#include <array>

namespace isle::content {
namespace {
// Keys name the screen, then the text's job there; "{0}", "{1}" ... are the values put in.
constexpr std::array kEnglish{
    // The settings behind the cog, and starting over.
    Word{"settings.title", "Settings"},
    Word{"settings.version", "Islekeep {0}"},
    Word{"settings.start_over", "Start over"},
    Word{"settings.back", "Back to the game"},
    Word{"start_over.title", "Start over?"},
    Word{"start_over.warning", "The island, its buildings, the army,\nthe resources and every wave won\ngo "
                               "back to the very beginning."},
    Word{"start_over.yes", "Yes, start over"},
    Word{"start_over.no", "No, keep playing"},
    // The restart panel after a lost wave.
    Word{"restart.title", "Start again?"},
    Word{"restart.retry", "Retry"},
};
} // namespace

std::span<const Word> EnglishWords() {
    return kEnglish;
}
} // namespace isle::content
