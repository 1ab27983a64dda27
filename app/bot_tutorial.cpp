#include "app/bot_tutorial.h"

#include "app/bot_gather.h"
#include "game/buildings/conversion_building.h"
#include "game/core/game_controller.h"
#include "game/tutorial/tutorial_arrows_holder.h"
#include "platform/core/engine.h"

namespace isle::app {
namespace {
// Standing this close under the arrow is being there.
constexpr float kUnderTheArrow = 1.5f;
constexpr int kRawKinds = 4;

const TutorialStep* StepOnShow() {
    const TutorialArrowsHolder* guide = TutorialArrowsHolder::Instance;
    if (!guide || !guide->IsTutorialActive()) return nullptr;
    const auto steps = TutorialSteps();
    const int step = guide->CurrentStep();
    return step >= 0 && step < static_cast<int>(steps.size()) ? &steps[step] : nullptr;
}

// What the current step still wants gathered: only its own kind, up to its count.
std::array<int, 4> StepNeeds(Engine&) {
    std::array<int, 4> needs{};
    const TutorialStep* step = StepOnShow();
    const GameController* game = GameController::Instance;
    if (!step || !game || step->waits != StepWaits::ResourceCount) return needs;
    const int kind = Index(step->resource);
    if (kind < 0 || kind >= kRawKinds) return needs;
    needs[static_cast<size_t>(kind)] = step->amount - game->Data.ResourceCountList[kind];
    return needs;
}

bool CountsRawKind(const TutorialStep& step) {
    return step.waits == StepWaits::ResourceCount && Index(step.resource) < kRawKinds;
}
} // namespace

bool GuideHoldsSpending() {
    const TutorialStep* step = StepOnShow();
    return step && CountsRawKind(*step);
}

ConversionBuilding* GuideWantsProducing() {
    const TutorialStep* step = StepOnShow();
    const TutorialArrowsHolder* guide = TutorialArrowsHolder::Instance;
    if (!step) return nullptr;
    ConversionBuilding* b = nullptr;
    switch (step->waits) {
    case StepWaits::BuildingProducing:
        b = dynamic_cast<ConversionBuilding*>(guide->Building(step->building));
        break;
    case StepWaits::SawmillBeforeSoldiers:
        b = guide->_sawmillBuilding;
        break;
    case StepWaits::TroopsTraining:
        b = guide->_soldierBuilding;
        break;
    default:
        return nullptr;
    }
    return b && b->IsOpen() && !b->ProducingIsActive ? b : nullptr;
}

const OpenableBuilding* GuideWaitsToSeeBuilt() {
    const TutorialStep* step = StepOnShow();
    if (!step || step->waits != StepWaits::BuildingOpen) return nullptr;
    return TutorialArrowsHolder::Instance->Building(step->building);
}

bool GuideAllowsWaveCall() {
    const TutorialStep* step = StepOnShow();
    return !step || step->waits == StepWaits::WaveTimer || step->waits == StepWaits::EnemiesBeaten ||
           step->waits == StepWaits::WaveWon;
}

std::optional<Vec2> TutorialGoals::NextTap(Engine& engine) {
    if (GuideHoldsSpending()) return std::nullopt;
    return inner_->NextTap(engine);
}

TutorialGoals::TutorialGoals(std::unique_ptr<BotGoals> inner)
    : inner_(std::move(inner)), gather_(std::make_unique<GatherGoals>(StepNeeds)) {}

std::optional<Vec3> TutorialGoals::NextTarget(Engine& engine, Vec3 from) {
    busy_ = false;
    const TutorialStep* step = StepOnShow();
    if (!step) {
        std::optional<Vec3> target = inner_->NextTarget(engine, from);
        busy_ = inner_->Busy();
        return target;
    }
    if (CountsRawKind(*step)) {
        // Only what the step counts, and nothing spent on the way: handing it over or
        // making something first could pass a later step before the guide gets there
        // (the sawmill's planks must be made while its step is on show).
        const std::array<int, 4> needs = StepNeeds(engine);
        if (needs[static_cast<size_t>(Index(step->resource))] > 0) {
            std::optional<Vec3> target = gather_->NextTarget(engine, from);
            busy_ = gather_->Busy();
            return target;
        }
        busy_ = true; // the next poll moves on
        return std::nullopt;
    }
    if (std::optional<Vec3> target = inner_->NextTarget(engine, from)) return target;
    busy_ = inner_->Busy();
    if (busy_) return std::nullopt;
    // Nothing else to do: wait under the arrow, where the step happens.
    const SceneObject* arrow = TutorialArrowsHolder::Instance->CurrentArrow();
    if (!arrow || !arrow->ActiveSelf()) return std::nullopt;
    const Vec3 under = TutorialArrowsHolder::Instance->GetCurrentArrowPosition();
    if (FlatDistance(under, from) < kUnderTheArrow) return std::nullopt;
    return under;
}
} // namespace isle::app
