#include "app/bot_gather.h"

#include <algorithm>

#include "game/core/game_controller.h"
#include "game/player/player.h"
#include "game/resources/resource_object.h"
#include "platform/core/engine.h"

namespace isle::app {
namespace {
// Where the character stands to gather: beside the trunk or the rock, still well inside
// the source's trigger, facing it.
constexpr float kStandOff = 1.0f;
// Without a character to ask, this close to a source's middle counts as inside.
constexpr float kInsideDistance = 1.2f;
// Walks that end short of the source before the bot gives it up for a while.
constexpr int kWalksBeforeGivingUp = 3;
constexpr double kSkipSeconds = 30;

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
    std::array<int, 4> order{0, 1, 2, 3};
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return needs[a] > needs[b]; });
    const std::vector<ResourceObject*> sources = engine.GetScene().FindAll<ResourceObject>();
    const bool skipping = engine.Clock() < skippedUntil_;
    for (int kind : order) {
        if (needs[static_cast<size_t>(kind)] <= 0) break;
        ResourceObject* best = nullptr;
        float bestDistance = 0;
        for (ResourceObject* s : sources) {
            if (Index(s->_resourceType) != kind || !s->IsAlive()) continue;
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
    if (ResourceObject* current = Current(engine); current && current->IsAlive()) {
        if (IsHitTarget(*current, from)) {
            walksToCurrent_ = 0;
            return std::nullopt; // in its trigger: the tool does the rest
        }
        // The first walk ended short of the trigger: straight to the middle this time.
        if (++walksToCurrent_ <= kWalksBeforeGivingUp) return current->GetTransform().Position();
        skipped_ = current_;
        skippedUntil_ = engine.Clock() + kSkipSeconds;
    }
    current_ = {};
    ResourceObject* next = Choose(engine, from);
    if (!next) return std::nullopt;
    current_ = next->Object().Handle();
    walksToCurrent_ = 1;
    return StandingPoint(*next, from);
}

std::unique_ptr<BotGoals> MakeGatheringBotGoals(Engine&) {
    return std::make_unique<GatherGoals>();
}
} // namespace isle::app
