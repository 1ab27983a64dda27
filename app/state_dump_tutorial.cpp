/*
 * Records where the tutorial stands under the single key "tutorial", which is null when no guide
 * exists, and combines the guide's own state with the caption text and the screen-edge pointer's
 * flag.
 */
#include "app/state_dump.h"
#include "game/tutorial/guide_caption.h"
#include "game/tutorial/help_arrow.h"
#include "game/tutorial/tutorial_arrows_holder.h"
#include "game/tutorial/tutorial_captions.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"

namespace isle::app {
void DumpTutorial(nlohmann::json& out) {
    const TutorialArrowsHolder* guide = TutorialArrowsHolder::Instance;
    if (!guide) {
        out["tutorial"] = nullptr;
        return;
    }
    nlohmann::json arrow = nullptr;
    // A current arrow that is switched off counts as none, so "arrow" stays null unless one is
    // active.
    if (const SceneObject* current = guide->CurrentArrow(); current && current->ActiveSelf()) {
        const Vec3 p = current->transform.Position();
        arrow = {p.x, p.y, p.z};
    }
    // The caption is looked up only while the tutorial is active; otherwise it is an empty string,
    // though "step" is still reported.
    out["tutorial"] = {
        {"active", guide->IsTutorialActive()},
        {"step", guide->CurrentStep()},
        {"caption", guide->IsTutorialActive()
                        ? std::string(TutorialCaption(guide->Object().GetScene().GetEngine().GetWords(),
                                                      guide->CurrentStep(), RaidersComing()))
                        : std::string()},
        {"arrow", std::move(arrow)},
        {"pointer", HelpArrow::Instance && HelpArrow::Instance->IsActiveArrow}};
}
} // namespace isle::app
