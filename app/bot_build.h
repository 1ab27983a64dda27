#pragma once
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "app/bot.h"
#include "game/core/resource_type.h"
#include "platform/core/handle.h"

namespace isle {
class Engine;
class SceneObject;
} // namespace isle

namespace isle {
class GroundCell;
class BuildingProccess;
} // namespace isle

namespace isle::app {
// Building: takes the nearest island cell or construction site that is offered, gathers
// what it still needs, walks into its zone and stands there until it has handed over what
// it carries; then the next one.
class BuildGoals : public BotGoals {
public:
    // How many more of each raw kind (Wood, Apple, Stone, Ore) are wanted.
    using RawNeeds = std::function<std::array<int, 4>(Engine&)>;
    // Makes the goals that gather towards the given needs.
    using Gatherer = std::function<std::unique_ptr<BotGoals>(RawNeeds)>;
    explicit BuildGoals(const Gatherer& gatherer);
    // Sites the bot leaves alone while this says so (asked when it picks its next project).
    using PassOver = std::function<bool(const BuildingProccess&)>;
    void SetPassOver(PassOver passOver) { passOver_ = std::move(passOver); }
    std::optional<Vec3> NextTarget(Engine& engine, Vec3 from) override;
    bool Busy() const override { return busy_; }

    // The offered owner of the zone the bot works for now, if any.
    SceneObject* Project(Engine& engine) const;
    // What the current project still needs beyond what the bot carries.
    std::array<int, 4> Needs(Engine& engine) const;

private:
    struct Want {
        ResourceType type;
        int missing; // not delivered yet
    };
    // A cell or site on offer. Its wants are read from it when asked, so looking through
    // the offers every frame builds no lists.
    struct Offer {
        SceneObject* owner;
        SceneObject* zone;
        const GroundCell* cell = nullptr;
        const BuildingProccess* site = nullptr;
        template <class F> void ForEachWant(F&& take) const;
        template <class F> bool AllWants(F&& test) const;
    };
    template <class F> static void ForEachOffer(Engine& engine, F&& take);
    std::optional<Offer> Current(Engine& engine) const;
    void Choose(Engine& engine, Vec3 from);
    std::optional<Vec3> Gather(Engine& engine, Vec3 from);

    std::unique_ptr<BotGoals> gather_;
    PassOver passOver_;
    ObjectHandle project_;
    bool busy_ = false;
    // A project it could not reach is left alone for a while.
    ObjectHandle skipped_;
    double skippedUntil_ = 0;
    int walksToZone_ = 0;
    // When the bot last got more of what the project needs; long without, it hands over
    // what it has.
    double lastGain_ = 0;
    int lastCarried_ = 0;
};

// The bot's goals on the island: building with what it gathers through `gatherer`,
// passing over the sites `passOver` names.
std::unique_ptr<BotGoals> MakeBuildingBotGoals(Engine& engine, const BuildGoals::Gatherer& gatherer,
                                               BuildGoals::PassOver passOver = {});
} // namespace isle::app
