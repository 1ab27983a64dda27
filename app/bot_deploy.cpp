/*
 * Carries input to a conversion building or coins to a university and taps the buttons there, one
 * errand at a time. NextTarget drops a finished errand, picks the next through Choose, and then
 * gathers, walks or stands in the zone; NextTap answers only while the player stands in that zone.
 * Both share the errand and the time and number of taps, from which Done tells whether a
 * conversion building was paid. With no errand, or no active zone for it, the wrapped building
 * goals decide and their busy state is passed on.
 */
#include "app/bot_deploy.h"

#include <algorithm>
#include <array>

#include "app/bot_tutorial.h"
#include "app/screen_point.h"
#include "game/buildings/army_link.h"
#include "game/buildings/converse_resource_button.h"
#include "game/buildings/conversion_building.h"
#include "game/buildings/resource_deploying_canvas.h"
#include "game/buildings/university.h"
#include "game/buildings/upgrade_button.h"
#include "game/buildings/upgrade_canvas.h"
#include "game/island/building_proccess.h"
#include "game/island/ground_cell.h"
#include "game/island/resource_delivery.h"
#include "game/player/player.h"
#include "platform/core/engine.h"
#include "platform/navigation/navigation_system.h"

namespace isle::app {
namespace {
constexpr int kRawKinds = 4;
// Batches carried in at one visit, at the most.
constexpr int kBatchesPerVisit = 4;
// Long enough to gather, walk over and tap; then the building goals get their turn.
constexpr double kErrandSeconds = 90;
// The buttons pop in over 0.4 s; a tap waits for that and for the one before it.
constexpr double kTapPause = 0.6;
// In the zone without buttons this long: it walks out and in again to be offered anew.
constexpr double kButtonWait = 1.5;

bool IsRaw(ResourceType type) {
    return Index(type) >= 0 && Index(type) < kRawKinds;
}
bool IsMade(ResourceType type) {
    return type == ResourceType::Plank || type == ResourceType::Brick || type == ResourceType::Iron;
}

struct Want {
    ResourceType type;
    int missing;
};

// What every offered cell and site still waits for.
std::vector<Want> OfferedWants(Engine& engine) {
    // Sites come before cells, and Choose takes the first want it can serve, so goods for sites
    // win. Entries already satisfied stay in the list with a missing count of zero or less, so the
    // caller must filter them.
    std::vector<Want> wants;
    for (BuildingProccess* site : engine.GetScene().FindAll<BuildingProccess>()) {
        if (!site->IsOffered()) continue;
        const std::vector<int>& delivered = site->CurrentCounts();
        for (size_t i = 0; i < site->_reqTypes.size() && i < site->_totalCounts.size(); ++i)
            wants.push_back(
                {site->_reqTypes[i], site->_totalCounts[i] - (i < delivered.size() ? delivered[i] : 0)});
    }
    for (GroundCell* cell : engine.GetScene().FindAll<GroundCell>()) {
        if (!cell->IsOffered()) continue;
        for (int i = 0; i < cell->RequirementCount(); ++i)
            wants.push_back({cell->_reqTypes[i], cell->_totalCounts[i] - cell->Data.currentResources[i]});
    }
    return wants;
}

// The cheapest next level the coins at hand pay for; none when nothing is affordable.
UpgradeButton* AffordableUpgrade(const University& university) {
    if (!university._upgradeCanvas) return nullptr;
    UpgradeButton* best = nullptr;
    int bestPrice = 0;
    for (UpgradeButton* button : university._upgradeCanvas->_upgradeButtons) {
        int price = 0;
        if (!university.NextPrice(button->UpgradeAbility, price) ||
            price > InventoryCount(ResourceType::Coin))
            continue;
        // On equal prices the earlier button stays, so repeated calls with the same coins pick the
        // same upgrade.
        if (!best || price < bestPrice) {
            best = button;
            bestPrice = price;
        }
    }
    return best;
}

// Null both when the object is gone and when it lacks the component. Callers use the second case
// to tell a conversion building from a university.
template <class T> T* ComponentOn(Engine& engine, ObjectHandle handle) {
    SceneObject* o = engine.GetScene().Resolve(handle);
    return o ? o->GetComponent<T>() : nullptr;
}

} // namespace

DeployGoals::DeployGoals(std::unique_ptr<BotGoals> build, const BuildGoals::Gatherer& gatherer,
                         SharedManner manner)
    : build_(std::move(build)), gather_(gatherer([this](Engine&) {
          std::array<int, 4> needs{};
          // Only the errand's own raw input is asked for: an amount of 12 with 5 in hand leaves 7
          // to gather. Without an errand, or for made goods and coins, all four needs stay 0.
          if (errand_ && IsRaw(errand_->input))
              needs[static_cast<size_t>(Index(errand_->input))] =
                  errand_->amount - InventoryCount(errand_->input);
          return needs;
      })),
      manner_(std::move(manner)) {}

std::optional<DeployGoals::Errand> DeployGoals::Choose(Engine& engine) const {
    // Checked before all other choices, so no errand begins while the guide holds spending back;
    // NextTap makes the same check for an errand already under way.
    if (GuideHoldsSpending()) return std::nullopt;
    const double until = engine.Clock() + kErrandSeconds;
    // What the guide asks to see working comes first.
    if (ConversionBuilding* b = GuideWantsProducing())
        return Errand{b->Object().Handle(), b->_fromType, b->_fromCount, until};
    const std::vector<ConversionBuilding*> buildings = engine.GetScene().FindAll<ConversionBuilding>();
    // Made goods that an offer waits for come first: the island grows on them.
    for (const Want& want : OfferedWants(engine)) {
        if (!IsMade(want.type) || want.missing <= 0) continue;
        for (ConversionBuilding* b : buildings) {
            if (!b->IsOpen() || !b->_isResourceBuilding || b->_toType != want.type) continue;
            // Counts each batch as one product and subtracts what is in hand or queued. With 6
            // missing, 1 in hand and 2 queued, 3 batches remain; at 2 input each the errand
            // carries 6. Zero or less means enough is on its way, and the search goes on.
            const int batches =
                std::min(want.missing - InventoryCount(want.type) - b->QueuedBatches(), kBatchesPerVisit);
            if (batches > 0)
                return Errand{b->Object().Handle(), b->_fromType, batches * b->_fromCount, until};
        }
    }
    // A careless player stops here, so troop training and upgrades are left out; without a manner
    // the full list applies.
    if (manner_ && manner_->Careless()) return std::nullopt;
    // A few troops of each kind in training.
    for (ConversionBuilding* b : buildings) {
        if (!b->IsOpen() || b->_isResourceBuilding) continue;
        // Queued batches count as troops already, so the same shortage is not ordered twice. One
        // errand brings input for two batches at most: three short still gives two.
        const int have = LivingTroops(b->_toType) + b->QueuedBatches();
        const int wanted = std::min(kTroopsWanted, b->_maxResourceCount);
        if (have < wanted && LivingTroops(b->_toType) < b->_maxResourceCount)
            return Errand{b->Object().Handle(), b->_fromType, std::min(2, wanted - have) * b->_fromCount,
                          until};
    }
    for (University* u : engine.GetScene().FindAll<University>()) {
        if (!u->IsOpen()) continue;
        if (UpgradeButton* button = AffordableUpgrade(*u)) {
            int price = 0;
            // Asked again because AffordableUpgrade returns only the button. The coins for this
            // price are already in hand, so the errand starts with the walk, not with collecting.
            u->NextPrice(button->UpgradeAbility, price);
            return Errand{u->Object().Handle(), ResourceType::Coin, price, until};
        }
    }
    return std::nullopt;
}

SceneObject* DeployGoals::ErrandBuilding(Engine& engine) const {
    return errand_ ? engine.GetScene().Resolve(errand_->building) : nullptr;
}

SceneObject* DeployGoals::Zone(Engine& engine) const {
    if (!errand_) return nullptr;
    if (auto* b = ComponentOn<ConversionBuilding>(engine, errand_->building))
        return b->_buildingInteractionZone;
    if (auto* u = ComponentOn<University>(engine, errand_->building)) return u->_buildingInteractionZone;
    return nullptr;
}

bool DeployGoals::StandsInZone(Engine& engine) const {
    const SceneObject* zone = Zone(engine);
    const Player* player = Player::Instance;
    if (!zone || !player) return false;
    const auto& list = player->BuildInteractions();
    return std::find(list.begin(), list.end(), zone) != list.end();
}

bool DeployGoals::Done(Engine& engine) const {
    // The deadline ends an errand of either kind, even one that never reached its zone.
    if (!errand_ || engine.Clock() > errand_->until) return true;
    if (auto* b = ComponentOn<ConversionBuilding>(engine, errand_->building)) {
        if (!b->IsOpen()) return true;
        // Paid for: the input went into the building, and the panel closed or has nothing
        // more to offer.
        return tapsThisVisit_ > 0 && engine.Clock() - lastTap_ > kTapPause &&
               (!b->DeployButtonsShown() || InventoryCount(errand_->input) < b->_fromCount);
    }
    // No tap count is needed here: each purchase uses up coins, and the errand goes on while
    // another level is affordable.
    if (auto* u = ComponentOn<University>(engine, errand_->building))
        return !u->IsOpen() || !AffordableUpgrade(*u);
    // The building is gone or is of neither kind, so the errand cannot be completed and is
    // dropped.
    return true;
}

std::optional<Vec3> DeployGoals::NextTarget(Engine& engine, Vec3 from) {
    busy_ = false;
    // Done runs before the choice, so one call can close an errand and begin the next without an
    // idle answer between them.
    if (errand_ && Done(engine)) errand_.reset();
    if (!errand_) {
        errand_ = Choose(engine);
        // The tap count covers the whole errand; leaving the zone and coming back does not reset
        // it.
        tapsThisVisit_ = 0;
        inZoneSince_ = -1;
    }
    SceneObject* zone = Zone(engine);
    if (!errand_ || !zone || !zone->ActiveInHierarchy()) return Delegate(*build_, engine, from);

    const Vec3 zoneAt = zone->transform.Position();
    // Set by an earlier call from inside the zone. It is used up by one answer, a point 3 units
    // away; once outside, the normal walk below leads back in.
    if (stepOut_) {
        stepOut_ = false;
        return StepOutOf(engine, zoneAt, 3);
    }
    if (StandsInZone(engine)) {
        const double now = engine.Clock();
        // A negative value means the bot was not in the zone at the last look, so the wait is
        // timed from the first call inside.
        if (inZoneSince_ < 0) inZoneSince_ = now;
        // Offered nothing on the way in (it came in short, or the panel closed): out and in.
        if (tapsThisVisit_ == 0 && now - inZoneSince_ > kButtonWait) {
            // This call still answers with standing still; the next one gives the way out.
            // Clearing the time makes the wait start anew on return.
            stepOut_ = true;
            inZoneSince_ = -1;
        }
        busy_ = true; // the buttons are tapped from here
        return std::nullopt;
    }
    inZoneSince_ = -1;
    if (InventoryCount(errand_->input) < errand_->amount) {
        if (!IsRaw(errand_->input)) {
            // Made goods and coins cannot be gathered, so an errand that has run short of them is
            // given up and the building goals use this turn.
            errand_.reset();
            return Delegate(*build_, engine, from);
        }
        return Delegate(*gather_, engine, from);
    }
    return WalkTowards(engine, from, zoneAt);
}

std::optional<Vec3> DeployGoals::Delegate(BotGoals& goals, Engine& engine, Vec3 from) {
    std::optional<Vec3> target = goals.NextTarget(engine, from);
    busy_ = goals.Busy();
    return target;
}

std::optional<Vec2> DeployGoals::NextTap(Engine& engine) {
    // Standing in the zone is required because the buttons are offered there, and the pause keeps
    // a second tap from landing before the first has taken effect.
    if (!errand_ || !StandsInZone(engine) || engine.Clock() - lastTap_ < kTapPause || GuideHoldsSpending())
        return std::nullopt;
    Transform* button = nullptr;
    if (auto* b = ComponentOn<ConversionBuilding>(engine, errand_->building)) {
        if (!b->_deployingCanvas) return std::nullopt;
        // The button for everything is preferred, as it needs fewer taps; the single one serves
        // when the other is hidden or cannot be paid in full.
        ConverseResourceButton* all = b->_deployingCanvas->_buttonAll;
        ConverseResourceButton* one = b->_deployingCanvas->_buttonOne;
        // A greyed button only shows the price: a tap on it pays nothing.
        if (all && all->IsShown() && all->Missing() == 0)
            button = &all->GetTransform();
        else if (one && one->IsShown() && one->Missing() == 0)
            button = &one->GetTransform();
    } else if (auto* u = ComponentOn<University>(engine, errand_->building)) {
        // Chosen afresh for each tap, because the coins and the next prices may have changed since
        // the errand was made.
        UpgradeButton* upgrade = AffordableUpgrade(*u);
        if (upgrade && upgrade->IsShown()) button = &upgrade->GetTransform();
    }
    if (!button) return std::nullopt;
    const std::optional<Vec2> at = ScreenPointOf(engine, button->Position());
    // Leaves without recording a tap, so the next call may try again at once and Done does not
    // take the building as paid.
    if (!at) return std::nullopt;
    lastTap_ = engine.Clock();
    ++tapsThisVisit_;
    return at;
}

} // namespace isle::app
