/*
 * Looks at the file store every few seconds and shows the player a message for a kind of save
 * problem not yet told. OnFirstFrame hides the panel and starts the checks, and each check books
 * the next. The flags in _told last as long as the component, so a problem that persists is not
 * announced again.
 */
#include "game/core/save_problem_notice.h"

#include "game/motion/vesk_library.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/ui/ui_text.h"

namespace isle {
namespace {
// After the savers' first frames, which load their records.
constexpr float kFirstCheck = 1;
// Often enough that a device filling up during play is told about while it matters.
constexpr float kCheckInterval = 2;
} // namespace

void SaveProblemNotice::OnFirstFrame() {
    if (_panel) _panel->SetActive(false);
    INVOKE(CheckForSaveProblems, kFirstCheck);
}

const char* SaveProblemNotice::MessageKey(Problem problem) {
    switch (problem) {
    case Problem::Unreadable:
        return "save_problem.unreadable";
    case Problem::Damaged:
        return "save_problem.damaged";
    case Problem::Unwritable:
        return "save_problem.unwritable";
    }
    return "";
}

bool SaveProblemNotice::HasProblem(Problem problem) const {
    FileStore& files = GetEngine().GetStorage().Files();
    switch (problem) {
    case Problem::Unreadable:
        return !files.Held().empty();
    case Problem::Damaged:
        return !files.MovedAside().empty();
    case Problem::Unwritable:
        return files.Queue().failed > 0;
    }
    return false;
}

void SaveProblemNotice::CheckForSaveProblems() {
    // Booked before the early returns below, so a message on screen or a missing panel does not
    // end the checks.
    INVOKE(CheckForSaveProblems, kCheckInterval);
    if (!_panel || !_text || _panel->ActiveSelf()) return; // one message at a time
    for (int i = 0; i < kProblemCount; ++i) {
        const auto problem = static_cast<Problem>(i);
        // The order of the enum decides which goes first; another problem waits for a check that
        // finds the panel hidden.
        if (_told[i] || !HasProblem(problem)) continue;
        _told[i] = true;
        _text->text = GetEngine().GetWords().Get(MessageKey(problem));
        _panel->SetActive(true);
        StartRoutine(VeskLibrary::Deactivate(_panel, _shownFor));
        return;
    }
}
} // namespace isle
