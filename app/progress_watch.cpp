/*
 * Samples how far the island has come and logs one line when nothing has moved for long enough.
 * Check reduces the game to a Mark of four numbers and compares it with the last one kept: a
 * difference restarts the quiet period, an equal mark lets it run on. Past the limit, the line is
 * built from the mark and from what the cells and sites on offer still wait for.
 */
#include "app/progress_watch.h"

#include <string>

#include "game/core/game_controller.h"
#include "game/core/island_kept_panel.h"
#include "game/island/building_proccess.h"
#include "game/island/ground_cell.h"
#include "game/island/ground_controller.h"
#include "game/tutorial/tutorial_arrows_holder.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/support/log.h"

namespace isle::app {
namespace {
// In seconds of the engine's clock; a stall is noticed at the first look at or past the limit, not
// to the second.
constexpr double kLookInterval = 5;

// Slots that need nothing are left out, and a slot missing from delivered counts as 0: {2, 0}
// against {5, 0, 3} gives "2/5,0/3".
std::string Amounts(const std::vector<int>& delivered, const std::vector<int>& required) {
    std::string out;
    for (size_t i = 0; i < required.size(); ++i) {
        if (required[i] <= 0) continue;
        if (!out.empty()) out += ",";
        out += std::to_string(i < delivered.size() ? delivered[i] : 0) + "/" + std::to_string(required[i]);
    }
    return out;
}
} // namespace

void ProgressWatch::Check(Engine& engine) {
    const double now = engine.Clock();
    if (now < nextLook_) return;
    nextLook_ = now + kLookInterval;

    Mark mark;
    const GameController* game = GameController::Instance;
    if (game) mark.wave = game->Data.Wave;
    const TutorialArrowsHolder* guide = TutorialArrowsHolder::Instance;
    // -2 means a guide that is there but not active; with no guide at all the step keeps its -1,
    // which is not taken for done below.
    if (guide) mark.step = guide->IsTutorialActive() ? guide->CurrentStep() : -2;
    mark.cellsOpen = 0;
    const GroundController* ground = GroundController::Instance;
    if (ground)
        for (const GroundCell* cell : ground->GroundCellsList)
            mark.cellsOpen += cell->Data.IsOpen ? 1 : 0;
    mark.sitesDone = 0;
    const auto sites = engine.GetScene().FindAll<BuildingProccess>();
    for (const BuildingProccess* site : sites)
        mark.sitesDone += site->IsDone() ? 1 : 0;

    // The first look always differs, because last_ starts with -1 open cells and the count here is
    // at least 0. That starts the quiet period at the current clock.
    if (!(mark == last_)) {
        last_ = mark;
        since_ = now;
        told_ = false;
        return;
    }
    if (told_ || now - since_ < quietSeconds_) return;
    // Set before the finished-island return below, so a finished island is not gone through again
    // at every look.
    told_ = true;

    std::string line = "bot: no progress for " + std::to_string(static_cast<int>(now - since_)) +
                       " s: wave " + std::to_string(mark.wave);
    line += mark.step == -2 ? ", guide done" : ", guide step " + std::to_string(mark.step);
    if (game && game->IsWarActive) line += ", war on";
    line +=
        ", cells open " + std::to_string(mark.cellsOpen) + ", sites built " + std::to_string(mark.sitesDone);
    std::string offered;
    if (ground)
        for (const GroundCell* cell : ground->GroundCellsList)
            if (!cell->Data.IsOpen && cell->IsOffered()) {
                const int n = cell->RequirementCount();
                const auto& have = cell->Data.currentResources;
                offered +=
                    " " + cell->Object().name + " " +
                    Amounts(std::vector<int>(have.begin(), have.begin() + n),
                            std::vector<int>(cell->_totalCounts.begin(), cell->_totalCounts.begin() + n));
            }
    for (const BuildingProccess* site : sites)
        if (site->IsOffered() && !site->IsDone())
            offered += " " + site->Object().name + " " + Amounts(site->CurrentCounts(), site->_totalCounts);
    // The last wave won, the guide done and nothing left to build: the island is finished,
    // standing still is all there is to do.
    if (offered.empty() && mark.step == -2 && mark.wave >= IslandKeptPanel::kWaveCount) return;
    line += offered.empty() ? "; nothing offered" : "; offered:" + offered;
    Log(line);
}
} // namespace isle::app
