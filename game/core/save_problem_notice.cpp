/*
 * Hides the notice plate on the first frame, then after a delay asks the file store which records
 * it holds back and, if there are any, lists them on the plate until a timed routine hides it.
 */
#include "game/core/save_problem_notice.h"

#include "game/motion/vesk_library.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/ui/ui_text.h"

namespace isle {
namespace {
// After the savers' first frames, which load their records.
constexpr float kCheckDelay = 1;
} // namespace

void SaveProblemNotice::OnFirstFrame() {
    if (_panel) _panel->SetActive(false);
    INVOKE(ShowIfRecordsAreHeld, kCheckDelay);
}

void SaveProblemNotice::ShowIfRecordsAreHeld() {
    const auto& held = GetEngine().GetStorage().Files().Held();
    if (held.empty() || !_panel || !_text) return;
    std::string names;
    // The separator goes in from the second name on, giving "a, b".
    for (const std::string& name : held)
        names += (names.empty() ? "" : ", ") + name;
    _text->text = "Saved progress could not be read (" + names + ").\nPlaying on without saving over it.";
    _panel->SetActive(true);
    StartRoutine(VeskLibrary::Deactivate(_panel, _shownFor));
}
} // namespace isle
