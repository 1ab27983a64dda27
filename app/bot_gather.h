#pragma once
#include <array>
#include <functional>
#include <memory>
#include <optional>

#include "app/bot.h"
#include "platform/core/handle.h"

namespace isle {
class Engine;
class ResourceObject;
} // namespace isle

namespace isle::app {
// Gathering: walks into a source's trigger and stays there until the source is used up,
// then picks the next one. What it gathers next is what it needs most: by default the
// raw kind it holds the fewest of.
class GatherGoals : public BotGoals {
public:
    // How many more of each raw kind (Wood, Apple, Stone, Ore) the bot wants; the kind
    // with the highest want goes first, kinds wanting 0 or less are not gathered.
    using Needs = std::function<std::array<int, 4>(Engine&)>;
    explicit GatherGoals(Needs needs = {});
    std::optional<Vec3> NextTarget(Engine& engine, Vec3 from) override;
    bool Busy() const override { return busy_; }

    // The source being gathered now, if any.
    ResourceObject* Current(Engine& engine) const;

private:
    ResourceObject* Choose(Engine& engine, Vec3 from) const;

    Needs needs_;
    bool busy_ = false;
    ObjectHandle current_;
    int walksToCurrent_ = 0;
    int cornersToCurrent_ = 0;
    // When a swing last took something off the current source (or the bot came in).
    bool inside_ = false;
    int lastHealth_ = 0;
    double lastHitAt_ = 0;
    // A source the bot could not reach is left alone for a while.
    ObjectHandle skipped_;
    double skippedUntil_ = 0;
};

// Needs for when nothing else says what to gather: every raw kind alike, fewest first.
std::array<int, 4> EvenNeeds(Engine& engine);

// The bot's goals on the island: gathering what it needs.
std::unique_ptr<BotGoals> MakeGatheringBotGoals(Engine& engine);
} // namespace isle::app
