#pragma once
#include "platform/core/component.h"

namespace isle {
class SceneObject;
class UIText;

// Tells the player, once, when a saved record was there but could not be read: the game
// plays on and keeps that file as it is, so progress made now is not saved over it.
// Checked a moment after start, once every record has been loaded.
class SaveProblemNotice : public ComponentOf<SaveProblemNotice> {
public:
    // Set in the scene: the plate on screen, hidden until there is something to say, and
    // its text.
    SceneObject* _panel = nullptr;
    UIText* _text = nullptr;
    float _shownFor = 12;

    void OnFirstFrame() override;
    void ShowIfRecordsAreHeld();
};
} // namespace isle
