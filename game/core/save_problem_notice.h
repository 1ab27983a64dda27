#pragma once
#include <array>

#include "platform/core/component.h"

namespace isle {
class SceneObject;
class UIText;

// Tells the player on screen, once for each kind, when saving goes wrong: a saved file was
// there but could not be opened (it is kept as it was and nothing is saved over it), a
// damaged one was put aside and started afresh, or the game cannot save at all (a full or
// read-only device). The first look comes once every record has been loaded; later ones
// catch a device that fills up during play. One message at a time.
class SaveProblemNotice : public ComponentOf<SaveProblemNotice> {
public:
    enum class Problem { Unreadable, Damaged, Unwritable };
    static constexpr int kProblemCount = 3;

    // Set in the scene: the plate on screen, hidden until there is something to say, and
    // its text.
    SceneObject* _panel = nullptr;
    UIText* _text = nullptr;
    float _shownFor = 10;

    void OnFirstFrame() override;
    void CheckForSaveProblems();
    // The key of the words the player reads for each problem.
    static const char* MessageKey(Problem problem);

private:
    bool HasProblem(Problem problem) const;

    std::array<bool, kProblemCount> _told{};
};
} // namespace isle
