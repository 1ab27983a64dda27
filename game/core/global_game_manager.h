#pragma once
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/component_instance.h"

namespace isle {
// Lives in the start scene and outlives every later scene load: it initialises the
// analytics package once per run and, on its first frame, loads the game scene by name.
//
// The scene is picked by Level, counted from 1 and wrapping round the list; a Level below 1
// (it starts at 0 and nothing raises it) picks the first name.
class GlobalGameManager : public ComponentOf<GlobalGameManager>, public InstanceOf<GlobalGameManager> {
public:
    GlobalGameManager() = default;
    GlobalGameManager(const GlobalGameManager&) = default;

    // Set in the scene.
    std::vector<std::string> _sceneNames;

    int Level = 0;
    // Kept for the game's own use; nothing reads them yet.
    int Money = 0;
    bool Vibrate = false;

    void OnCreated() override;
    void OnFirstFrame() override;

    // Replaces the current scene with the one Level picks; with no names, nothing.
    void LoadNextScene();
    // Empty when there are no names.
    std::string GetNextSceneName() const;
};
} // namespace isle
