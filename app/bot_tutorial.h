#pragma once
#include <memory>
#include <optional>

#include "app/bot.h"

namespace isle {
class ConversionBuilding;
class OpenableBuilding;
} // namespace isle

namespace isle::app {
// Following the guide: while a step is on show the bot does what it asks. A step that
// counts a raw kind has the bot gather that kind and nothing else until the guide moves
// on. Everything else (building, opening cells, making things) the wrapped goals already
// do; when they have nothing to do the bot walks under the arrow. Without a guide on show
// it plays the wrapped goals alone.
class TutorialGoals : public BotGoals {
public:
    explicit TutorialGoals(std::unique_ptr<BotGoals> inner);
    std::optional<Vec3> NextTarget(Engine& engine, Vec3 from) override;
    // The wrapped goals' buttons, none while the guide counts.
    std::optional<Vec2> NextTap(Engine& engine) override;
    bool Busy() const override { return busy_; }

private:
    std::unique_ptr<BotGoals> inner_;
    std::unique_ptr<BotGoals> gather_;
    bool busy_ = false;
};

// While the guide counts a raw kind the bot spends nothing and makes nothing: a plank made
// before the sawmill's step is on show lets the soldier building stand too early, and the
// guide then waits for good at that step.
bool GuideHoldsSpending();

// The building the step on show wants making something, while it stands idle: the bot
// carries it one batch.
ConversionBuilding* GuideWantsProducing();

// The building the step on show waits to see built, if it waits for one.
const OpenableBuilding* GuideWaitsToSeeBuilt();

// Whether a wave may be called now: at any time without a guide on show, otherwise only
// when its step asks for the war. A wave called ahead of the guide leaves it waiting for a
// countdown that, after the last wave, never comes.
bool GuideAllowsWaveCall();
} // namespace isle::app
