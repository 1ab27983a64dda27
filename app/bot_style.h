#pragma once
#include <memory>
#include <optional>
#include <string_view>

namespace isle::app {
// How the --bot player plays the war. Full: spare troops in training, coins spent at the
// university, the towers and walls built. Careless: none of that; only the troops the call
// zone asks for, each wave called as soon as they stand, and no tower or wall the guide
// does not stand waiting for. A careless player who lost a war has learned: from the
// revive on it plays full.
enum class BotStyle { Full, Careless };

inline std::optional<BotStyle> ParseBotStyle(std::string_view name) {
    if (name == "full") return BotStyle::Full;
    if (name == "careless") return BotStyle::Careless;
    return std::nullopt;
}

// The one manner the goals of one bot share: the revive tells it a war was lost.
class BotManner {
public:
    explicit BotManner(BotStyle style) : style_(style) {}
    bool Careless() const { return style_ == BotStyle::Careless && !learned_; }
    void WarLost() { learned_ = true; }

private:
    BotStyle style_;
    bool learned_ = false;
};
using SharedManner = std::shared_ptr<BotManner>;
} // namespace isle::app
