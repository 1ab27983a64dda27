#pragma once
#include <map>
#include <memory>
#include <optional>

#include "app/bot.h"
#include "app/bot_build.h"
#include "app/bot_style.h"

namespace isle::app {
// The war cycle, played as a person would: it trains the troops the next wave asks for
// (paying the troop building, gathering what that costs), makes the planks, bricks or
// iron a waiting site needs in the building that makes them, walks into the call zone and
// taps the call button, walks into the enemies during the war (the character strikes what
// it walks into), walks into the opened chest, taps the collect button, and after a
// defeat taps the revive; after the last wave it taps on past the closing board. Everything
// else is the building goals it wraps.
class WarGoals : public BotGoals {
public:
    WarGoals(std::unique_ptr<BotGoals> build, const BuildGoals::Gatherer& gatherer, SharedManner manner);
    std::optional<Vec3> NextTarget(Engine& engine, Vec3 from) override;
    std::optional<Vec2> NextTap(Engine& engine) override;

private:
    // What a target answers for one job: a point to walk to, standing still on purpose,
    // or not this job's turn (the next job is asked).
    struct Step {
        bool mine = false;
        std::optional<Vec3> target;
    };
    static Step Walk(std::optional<Vec3> to) { return {true, to}; }
    static Step StandStill() { return {true, std::nullopt}; }
    // During a war: the chest, a retreat when hurt, else into the nearest raider.
    Step FightTarget(Engine& engine, Vec3 from);
    // Paying the building that trains the wave's troops or makes what a site waits for.
    Step PayTarget(Engine& engine, Vec3 from);
    // Into the call zone once the army stands ready.
    Step CallTarget(Engine& engine, Vec3 from);
    // In the tide, a full player builds the towers and walls on offer (those the last war
    // took come back to their sites) before calling the next wave; for a while, not for ever.
    bool RebuildsFirst(Engine& engine);

    // A screen point that stayed put since the last look (a sliding panel has settled).
    std::optional<Vec2> Settled(std::optional<Vec2> point);

    std::unique_ptr<BotGoals> build_;
    SharedManner manner_;
    std::unique_ptr<BotGoals> gather_;
    // The raw kind the gathering goes for while the bot pays a building; -1: none.
    int gatherFor_ = -1;
    // Troops beyond what the call zone asks for, two of each kind per loss of this wave,
    // up to what the troop buildings can hold.
    int ExtraTroops() const;
    std::map<int, int> lossesAt_;
    std::optional<Vec2> lastPoint_;
    double nextTapAt_ = 0;
    // When a tower's or wall's site was first seen offered since the last war; -1: none.
    double rebuildSince_ = -1;
};
} // namespace isle::app
