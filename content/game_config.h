#pragma once

namespace isle::content {
// What the command line sets in the game scene, as a scene editor's fields would.
struct GameConfig {
    bool resetData = false; // GameController.ResetData
    bool testMode = false;  // GameController.TestMode
};
} // namespace isle::content
