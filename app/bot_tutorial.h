#pragma once
#include <memory>
#include <optional>

#include "app/bot.h"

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
    // The wrapped goals' buttons.
    std::optional<Vec2> NextTap(Engine& engine) override { return inner_->NextTap(engine); }

private:
    std::unique_ptr<BotGoals> inner_;
    std::unique_ptr<BotGoals> gather_;
};
} // namespace isle::app
