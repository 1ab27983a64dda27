#include "app/bot_gather.h"

#include <algorithm>

#include "game/core/game_controller.h"
#include "game/resources/resource_object.h"
#include "platform/core/engine.h"

namespace isle::app {
namespace {
// Standing this close to a source's middle, the character is inside its trigger.
constexpr float kInsideDistance = 1.2f;
// Walks that end short of the source before the bot gives it up for a while.
constexpr int kWalksBeforeGivingUp = 3;
constexpr double kSkipSeconds = 30;

float FlatDistance(Vec3 a, Vec3 b) {
    return glm::length(Vec2{a.x - b.x, a.z - b.z});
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
        const Vec3 at = current->GetTransform().Position();
        if (FlatDistance(at, from) < kInsideDistance) {
            walksToCurrent_ = 0;
            return std::nullopt; // in its trigger: the tool does the rest
        }
        if (++walksToCurrent_ <= kWalksBeforeGivingUp) return at;
        skipped_ = current_;
        skippedUntil_ = engine.Clock() + kSkipSeconds;
    }
    current_ = {};
    ResourceObject* next = Choose(engine, from);
    if (!next) return std::nullopt;
    current_ = next->Object().Handle();
    walksToCurrent_ = 1;
    return next->GetTransform().Position();
}

std::unique_ptr<BotGoals> MakeGatheringBotGoals(Engine&) {
    return std::make_unique<GatherGoals>();
}
} // namespace isle::app
