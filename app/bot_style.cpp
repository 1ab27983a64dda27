/*
 * Maps the exact, case-sensitive names "full" and "careless" to styles; others, even empty, give
 * nullopt.
 */
#include "app/bot_style.h"

namespace isle::app {
std::optional<BotStyle> ParseBotStyle(std::string_view name) {
    if (name == "full") return BotStyle::Full;
    if (name == "careless") return BotStyle::Careless;
    return std::nullopt;
}
} // namespace isle::app
