#pragma once
#include <functional>

namespace isle::content {
// What the command line sets in the game scene, as a scene editor's fields would.
struct GameConfig {
    bool resetData = false; // GameController.ResetData
    bool testMode = false;  // GameController.TestMode
    // Start over from the settings: the game scene again, every record back to its default.
    std::function<void()> startOver;
};
} // namespace isle::content
