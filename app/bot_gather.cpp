#include "app/bot_gather.h"

#include <algorithm>

#include "game/core/game_controller.h"
#include "game/player/player.h"
#include "game/resources/resource_object.h"
#include "platform/core/engine.h"
#include "platform/navigation/navigation_system.h"

namespace isle::app {
namespace {
// Where the character stands to gather: beside the trunk or the rock, still well inside
// the source's trigger, facing it.
constexpr float kStandOff = 1.0f;
// Without a character to ask, this close to a source's middle counts as inside.
constexpr float kInsideDistance = 1.2f;
// Walks that end short of the source before the bot gives it up for a while.
constexpr int kWalksBeforeGivingUp = 3;
constexpr int kCornersBeforeGivingUp = 20;
constexpr double kSkipSeconds = 30;
// A swing lands every 1.2 s; this long inside without one and the source is left alone.
constexpr double kNoHitSeconds = 6;

Vec3 StandingPoint(const ResourceObject& source, Vec3 from) {
    const Vec3 at = source.GetTransform().Position();
    const Vec3 away{from.x - at.x, 0, from.z - at.z};
    const float length = glm::length(away);
    return length > kStandOff ? at + away * (kStandOff / length) : at;
}

bool IsHitTarget(const ResourceObject& source, Vec3 from) {
    if (!Player::Instance) return FlatDistance(source.GetTransform().Position(), from) < kInsideDistance;
    const auto& targets = Player::Instance->ActiveHitObjects();
    return std::find(targets.begin(), targets.end(), &source.Object()) != targets.end();
}

// The next turn of the walkable way to `goal`, or nothing when the way ahead is straight.
std::optional<Vec3> CornerOnTheWay(Engine& engine, Vec3 from, Vec3 goal) {
    const NavPath path = engine.Navigation().FindPath(from, goal, kCharacterRadius);
    for (size_t i = 0; i + 1 < path.corners.size(); ++i)
        if (FlatDistance(path.corners[i], from) > kCornerReached) return path.corners[i];
    return std::nullopt;
}

} // namespace

std::array<int, 4> EvenNeeds(Engine&) {
    std::array<int, 4> needs{};
    if (!GameController::Instance) return {1, 1, 1, 1};
    const auto& counts = GameController::Instance->Data.ResourceCountList;
    const int most = *std::max_element(counts.begin(), counts.begin() + 4);
    for (size_t i = 0; i < needs.size(); ++i)
        needs[i] = most - counts[i] + 1;
    return needs;
}

GatherGoals::GatherGoals(Needs needs) : needs_(needs ? std::move(needs) : Needs(EvenNeeds)) {}

ResourceObject* GatherGoals::Current(Engine& engine) const {
    SceneObject* o = engine.GetScene().Resolve(current_);
    return o ? o->GetComponent<ResourceObject>() : nullptr;
}

ResourceObject* GatherGoals::Choose(Engine& engine, Vec3 from) const {
    const std::array<int, 4> needs = needs_(engine);
    // Most needed first, ties in kind order: an insertion sort (std::stable_sort takes a
    // buffer from the heap).
    std::array<int, 4> order{0, 1, 2, 3};
    for (size_t i = 1; i < order.size(); ++i)
        for (size_t j = i; j > 0 && needs[order[j]] > needs[order[j - 1]]; --j)
            std::swap(order[j], order[j - 1]);
    const auto sources = engine.GetScene().All<ResourceObject>();
    const bool skipping = engine.Clock() < skippedUntil_;
    for (int kind : order) {
        if (needs[static_cast<size_t>(kind)] <= 0) break;
        ResourceObject* best = nullptr;
        float bestDistance = 0;
        for (ResourceObject* s : sources) {
            if (Index(s->_resourceType) != kind || !s->Object().ActiveInHierarchy() || !s->IsAlive())
                continue;
            if (skipping && s->Object().Handle() == skipped_) continue;
            const float d = FlatDistance(s->GetTransform().Position(), from);
            if (!best || d < bestDistance) {
                best = s;
                bestDistance = d;
            }
        }
        if (best) return best;
    }
    return nullptr;
}

std::optional<Vec3> GatherGoals::NextTarget(Engine& engine, Vec3 from) {
    busy_ = false;
    ResourceObject* current = Current(engine);
    // A source of a kind no longer wanted is left, even half gathered.
    if (current && needs_(engine)[static_cast<size_t>(Index(current->_resourceType))] <= 0) current = nullptr;
    if (current && current->IsAlive()) {
        if (IsHitTarget(*current, from)) {
            walksToCurrent_ = 0;
            const double now = engine.Clock();
            if (!inside_ || current->CurrentHealth() != lastHealth_) {
                inside_ = true;
                lastHealth_ = current->CurrentHealth();
                lastHitAt_ = now;
            }
            if (now - lastHitAt_ <= kNoHitSeconds) {
                // A step towards the middle turns the character to it.
                if (!CharacterFaces(current->GetTransform().Position(), from))
                    return current->GetTransform().Position();
                busy_ = true; // in its trigger and facing it: the tool does the rest
                return std::nullopt;
            }
            skipped_ = current_;
            skippedUntil_ = now + kSkipSeconds;
            current_ = {};
            return std::nullopt;
        }
        inside_ = false;
        // Around what stands in the way; only the last, straight leg counts as a walk. The
        // first walk ended short of the trigger: straight to the middle this time.
        const Vec3 goal =
            walksToCurrent_ == 0 ? StandingPoint(*current, from) : current->GetTransform().Position();
        const std::optional<Vec3> corner = CornerOnTheWay(engine, from, goal);
        if (corner && ++cornersToCurrent_ <= kCornersBeforeGivingUp) return corner;
        if (!corner && ++walksToCurrent_ <= kWalksBeforeGivingUp) return goal;
        skipped_ = current_;
        skippedUntil_ = engine.Clock() + kSkipSeconds;
    }
    current_ = {};
    ResourceObject* next = Choose(engine, from);
    if (!next) return std::nullopt;
    current_ = next->Object().Handle();
    walksToCurrent_ = 0;
    cornersToCurrent_ = 0;
    inside_ = false;
    const Vec3 goal = StandingPoint(*next, from);
    if (std::optional<Vec3> corner = CornerOnTheWay(engine, from, goal)) {
        cornersToCurrent_ = 1;
        return corner;
    }
    walksToCurrent_ = 1;
    return goal;
}

std::unique_ptr<BotGoals> MakeGatheringBotGoals(Engine&) {
    return std::make_unique<GatherGoals>();
}
} // namespace isle::app
