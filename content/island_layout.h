#pragma once
#include <span>

namespace isle::content {
// The island is a grid of square cells standing in the sea. Cell (0, 0) is centred on the
// world origin; columns run along +x, rows along +z (away from the camera).
inline constexpr float kCellSize = 10.0f;
// Each cell has 5 x 5 places 2 units apart; a place holds one thing.
inline constexpr int kPlacesPerSide = 5;
inline constexpr float kPlaceSpacing = 2.0f;

// What a place holds:
//   T tree (Wood)     A apple tree (Apple)   S stone (Stone)   O ore rock (Ore)
//   b bush            f flowers              g grass tuft      . nothing
struct CellLayout {
    int column, row;
    bool openFromStart;
    // Rows of places from the far side (+z) to the near side, each from -x to +x.
    const char* places[kPlacesPerSide];
};

std::span<const CellLayout> StarterIsland();
} // namespace isle::content
