#pragma once
#include <memory>
#include <optional>

#include "app/bot.h"
#include "app/bot_build.h"
#include "app/bot_style.h"
#include "game/core/resource_type.h"
#include "platform/core/handle.h"

namespace isle {
class Engine;
class SceneObject;
} // namespace isle

namespace isle::app {
// Running the buildings, around the building goals it wraps: when an offered site or cell
// needs made goods (planks, bricks, iron) the bot does not carry, it gathers the raw input,
// walks into the building that makes them and taps its deploy buttons on the screen; it
// keeps a few troops in training once their building stands, and spends coins at the
// university (a careless player does neither). Otherwise it builds as the wrapped goals say.
class DeployGoals : public BotGoals {
public:
    // Troops of each kind the bot keeps trained (living and queued), below the maximum.
    static constexpr int kTroopsWanted = 4;

    // `build` plays whenever no building needs running.
    DeployGoals(std::unique_ptr<BotGoals> build, const BuildGoals::Gatherer& gatherer, SharedManner manner);
    std::optional<Vec3> NextTarget(Engine& engine, Vec3 from) override;
    std::optional<Vec2> NextTap(Engine& engine) override;
    bool Busy() const override { return busy_; }

    // The building it is running an errand to, if any.
    SceneObject* ErrandBuilding(Engine& engine) const;

private:
    struct Errand {
        ObjectHandle building; // a conversion building or the university
        ResourceType input = ResourceType::Coin;
        int amount = 0; // of the input, to carry in
        double until = 0;
    };
    std::optional<Errand> Choose(Engine& engine) const;
    bool Done(Engine& engine) const;
    SceneObject* Zone(Engine& engine) const;
    bool StandsInZone(Engine& engine) const;
    std::optional<Vec3> Delegate(BotGoals& goals, Engine& engine, Vec3 from);

    std::unique_ptr<BotGoals> build_;
    std::unique_ptr<BotGoals> gather_;
    SharedManner manner_;
    std::optional<Errand> errand_;
    double lastTap_ = -10;
    double inZoneSince_ = -1;
    int tapsThisVisit_ = 0;
    bool stepOut_ = false;
    bool busy_ = false;
};
} // namespace isle::app
