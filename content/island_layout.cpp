#include "content/island_layout.h"

namespace isle::content {
namespace {
// The starting island: six open cells in the middle, closed ones around them that the
// player opens later with resources.
constexpr CellLayout kStarterIsland[] = {
    // Open from the start.
    {-1, 0, true, {"T.g.T", ".f...", "g..A.", "T.b..", ".g..T"}},
    {0, 0, true, {".g.A.", "g....", "..f..", "....g", "f.g.."}},
    {1, 0, true, {"S...g", ".g.f.", "..S..", "g....", ".f.S."}},
    {-1, 1, true, {"T.T.T", ".T.g.", "g.b.T", ".f...", "T.g.b"}},
    {0, 1, true, {"..A..", "A...g", ".f..A", "g....", ".A.f."}},
    {1, 1, true, {"O..g.", "..S..", "g...O", ".f.g.", "S..b."}},
    // Closed: waiting to be opened.
    {-1, 2, false, {"T.T..", ".g.T.", "T...g", ".b.T.", "T.g.."}},
    {1, 2, false, {"O.g.O", "..f..", "g.O..", "..g.S", "O...."}},
    {-2, 1, false, {"T.g.A", "..T..", "A..b.", ".g..T", "b.A.."}},
    {2, 1, false, {"S.g.S", ".O...", "g..S.", "..f.O", "S.g.."}},
    {0, -1, false, {".g.f.", "A...g", "..b..", "g...A", ".f.g."}},
    // The second ring.
    {-2, 2, false, {"T.T.g", ".g..T", "T.b..", "..T.g", "g.T.T"}},
    {2, 2, false, {"S..O.", ".g..S", "O.f..", "..S.g", "S...O"}},
    {1, -1, false, {"..S.g", "g.O..", ".f..S", "O...g", ".g.O."}},
    {2, 0, false, {"..O..", "g...S", ".f...", "O..g.", "..S.f"}},
    {-2, 3, false, {".A.T.", "T...S", "..O..", "S.g.T", ".T.A."}},
};
} // namespace

std::span<const CellLayout> StarterIsland() {
    return kStarterIsland;
}
} // namespace isle::content
