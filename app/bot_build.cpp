/*
 * Works on one building project at a time, a cell or a construction site, remembered as a handle.
 * Each NextTarget call looks the project up again among the current offers, chooses a new one if
 * it is gone, and then gathers, walks to the zone or stands in it to hand over. The gathering
 * goals call back into Needs, so they follow whichever project is current. Progress in carried
 * goods and the number of walks to the zone decide when to deliver early or set a project aside.
 */
#include "app/bot_build.h"

#include <algorithm>

#include "game/island/building_proccess.h"
#include "game/island/ground_cell.h"
#include "game/island/resource_delivery.h"
#include "game/player/player.h"
#include "platform/core/engine.h"
#include "platform/navigation/navigation_system.h"

namespace isle::app {
namespace {
// The raw kinds are the resource types with index 0 to 3, which also serve as positions in the
// four-slot needs arrays.
constexpr int kRawKinds = 4;
// Long without getting more of what the project needs: hand over what it has.
constexpr double kPatienceSeconds = 25;
// Path corners walked towards a zone before the bot gives it up for a while.
constexpr int kWalksBeforeGivingUp = 12;
constexpr double kSkipSeconds = 30;

bool IsRaw(ResourceType type) {
    return Index(type) >= 0 && Index(type) < kRawKinds;
}

bool StandsIn(const SceneObject* zone) {
    const Player* player = Player::Instance;
    if (!player || !zone) return false;
    for (const auto* list : {&player->ActiveIslandProccesses(), &player->ActiveBuildingProccesses()})
        if (std::find(list->begin(), list->end(), zone) != list->end()) return true;
    return false;
}
} // namespace

// The gathering goals get a callback, not a snapshot, so they see the needs of the current
// project. It holds `this`, so the object must stay at its address, and gather_ is initialised
// before the project fields, so the gatherer may store the callback but not call it yet.
BuildGoals::BuildGoals(const Gatherer& gatherer)
    : gather_(gatherer([this](Engine& engine) { return Needs(engine); })) {}

template <class F> void BuildGoals::Offer::ForEachWant(F&& take) const {
    if (cell)
        for (int i = 0; i < cell->RequirementCount(); ++i)
            take(Want{cell->_reqTypes[i], cell->_totalCounts[i] - cell->Data.currentResources[i]});
    if (site) {
        // The delivered list may be shorter than the requirements; an absent entry counts as 0, so
        // a total of 5 is then 5 missing.
        const std::vector<int>& delivered = site->CurrentCounts();
        for (size_t i = 0; i < site->_reqTypes.size() && i < site->_totalCounts.size(); ++i)
            take(Want{site->_reqTypes[i], site->_totalCounts[i] - (i < delivered.size() ? delivered[i] : 0)});
    }
}

template <class F> bool BuildGoals::Offer::AllWants(F&& test) const {
    // With no wants the answer is true, and after the first failure the test is not called again.
    bool all = true;
    ForEachWant([&](const Want& w) { all = all && test(w); });
    return all;
}

template <class F> void BuildGoals::ForEachOffer(Engine& engine, F&& take) {
    // Walked in place: the cells first, then the building sites, in creation order.
    for (GroundCell* cell : engine.GetScene().All<GroundCell>())
        if (cell->Object().ActiveInHierarchy() && cell->IsOffered())
            take(Offer{&cell->Object(), cell->_takeResourceZone, cell, nullptr});
    for (BuildingProccess* site : engine.GetScene().All<BuildingProccess>())
        if (site->Object().ActiveInHierarchy() && site->IsOffered())
            take(Offer{&site->Object(), site->_takeResourceZone, nullptr, site});
}

// An owner that still exists but is no longer offered gives nothing too, which is how a completed
// project is let go.
std::optional<BuildGoals::Offer> BuildGoals::Current(Engine& engine) const {
    const SceneObject* owner = engine.GetScene().Resolve(project_);
    if (!owner) return std::nullopt;
    std::optional<Offer> found;
    ForEachOffer(engine, [&](const Offer& offer) {
        if (!found && offer.owner == owner) found = offer;
    });
    return found;
}

SceneObject* BuildGoals::Project(Engine& engine) const {
    const std::optional<Offer> offer = Current(engine);
    return offer ? offer->owner : nullptr;
}

std::array<int, 4> BuildGoals::Needs(Engine& engine) const {
    std::array<int, 4> needs{};
    const std::optional<Offer> offer = Current(engine);
    if (!offer) return needs;
    offer->ForEachWant([&](const Want& want) {
        if (IsRaw(want.type)) needs[static_cast<size_t>(Index(want.type))] += want.missing;
    });
    // A result below zero is a surplus: 6 Wood missing with 8 in hand gives -2. Callers therefore
    // test for <= 0, not for 0.
    for (int kind = 0; kind < kRawKinds; ++kind)
        needs[static_cast<size_t>(kind)] -= InventoryCount(static_cast<ResourceType>(kind));
    return needs;
}

void BuildGoals::Choose(Engine& engine, Vec3 from) {
    project_ = {};
    walksToZone_ = 0;
    const bool skipping = engine.Clock() < skippedUntil_;
    float best = 0;
    ForEachOffer(engine, [&](const Offer& offer) {
        if (skipping && offer.owner->Handle() == skipped_) return;
        if (offer.site && passOver_ && passOver_(*offer.site)) return;
        // What cannot be gathered must be at hand already.
        const bool possible = offer.AllWants([](const Want& w) {
            return w.missing <= 0 || IsRaw(w.type) || InventoryCount(w.type) >= w.missing;
        });
        if (!possible) return;
        const float d = FlatDistance(offer.zone->transform.Position(), from);
        // The empty handle means nothing is chosen yet, so `best` counts only after the first
        // candidate. On equal distance the earlier offer stays.
        if (project_ == ObjectHandle{} || d < best) {
            project_ = offer.owner->Handle();
            best = d;
        }
    });
    // Restarts the patience clock, so a new project does not inherit the old one's waiting time.
    lastGain_ = engine.Clock();
    lastCarried_ = 0;
}

std::optional<Vec3> BuildGoals::NextTarget(Engine& engine, Vec3 from) {
    busy_ = false;
    std::optional<Offer> offer = Current(engine);
    if (!offer) {
        Choose(engine, from);
        offer = Current(engine);
    }
    if (!offer) return Gather(engine, from);

    int carried = 0;
    // Counts only what the project can take: with 4 missing and 7 in hand it adds 4. A negative
    // missing count adds nothing.
    offer->ForEachWant(
        [&](const Want& want) { carried += std::min(std::max(want.missing, 0), InventoryCount(want.type)); });
    const double now = engine.Clock();
    if (carried > lastCarried_) lastGain_ = now;
    // Stored even when it falls after a delivery, so the next item picked up counts as a gain
    // again.
    lastCarried_ = carried;

    if (StandsIn(offer->zone)) {
        walksToZone_ = 0;
        if (carried > 0) {
            busy_ = true; // the zone takes it step by step
            return std::nullopt;
        }
    } else {
        // Only raw kinds are checked here, as Choose accepts a project only if its other wants are
        // already in hand.
        const std::array<int, 4> needs = Needs(engine);
        const bool hasAll = std::all_of(needs.begin(), needs.end(), [](int n) { return n <= 0; });
        if (hasAll || (carried > 0 && now - lastGain_ > kPatienceSeconds)) {
            // Counts the answers that send the bot to the zone; arriving or going back to
            // gathering resets it. After 12 of them the 13th sets the project aside for 30
            // seconds, and the following call chooses another.
            if (++walksToZone_ > kWalksBeforeGivingUp) {
                skipped_ = project_;
                skippedUntil_ = now + kSkipSeconds;
                project_ = {};
                return std::nullopt;
            }
            return WalkTowards(engine, from, offer->zone->transform.Position());
        }
    }
    walksToZone_ = 0;
    return Gather(engine, from);
}

std::optional<Vec3> BuildGoals::Gather(Engine& engine, Vec3 from) {
    std::optional<Vec3> target = gather_->NextTarget(engine, from);
    // Read after NextTarget, because Busy describes the goals' last answer.
    busy_ = gather_->Busy();
    return target;
}

std::unique_ptr<BotGoals> MakeBuildingBotGoals(Engine&, const BuildGoals::Gatherer& gatherer,
                                               BuildGoals::PassOver passOver) {
    auto goals = std::make_unique<BuildGoals>(gatherer);
    goals->SetPassOver(std::move(passOver));
    return goals;
}
} // namespace isle::app
