#include <gtest/gtest.h>

#include "content/scenes.h"
#include "game/core/game_controller.h"
#include "game/island/ground_cell.h"
#include "game/island/ground_controller.h"
#include "game/player/player.h"
#include "platform/core/engine.h"
#include "platform/navigation/navigation_system.h"

namespace isle {
namespace {
// The real island, the character steered with the thumb on the screen as a person would.
class IslandGroundTest : public ::testing::Test {
protected:
    IslandGroundTest() {
        content::RegisterScenes(engine);
        engine.LoadScene(content::kGameScene);
        GameController::Instance->Data.Wave = 1; // the first ring is offered from the first won wave
        Run(0.6f);                               // the island's first check of its cells
    }
    void Run(float seconds) {
        for (int i = 0, n = static_cast<int>(seconds * 60 + 0.5f); i < n; ++i)
            engine.Frame(1.0f / 60.0f);
    }
    Vec3 At() const { return Player::Instance->GetTransform().Position(); }
    // Drags from the middle of the screen towards `target` (re-aimed every frame) until the
    // character is there or `seconds` ran out. The joystick's up is the world's +z.
    Vec3 WalkTo(Vec3 target, float seconds) {
        const Vec2 middle = engine.ScreenSize() * 0.5f;
        engine.Pointer().Press(middle);
        Run(0.05f);
        for (int i = 0, n = static_cast<int>(seconds * 60); i < n; ++i) {
            const Vec2 way{target.x - At().x, target.z - At().z};
            if (glm::length(way) < 0.2f) break;
            engine.Pointer().Move(middle + glm::normalize(way) * 150.0f);
            Run(1.0f / 60.0f);
        }
        engine.Pointer().Release();
        Run(0.5f);
        return At();
    }
    GroundCell* Cell(const std::string& name) {
        for (GroundCell* c : GroundController::Instance->GroundCellsList)
            if (c->Object().name == name) return c;
        return nullptr;
    }
    Engine engine;
};

constexpr float kRadius = 0.35f; // the character's

TEST_F(IslandGroundTest, ClosedCellsAndTheShoreStopTheCharacterAndAnOpenedCellLetsItOn) {
    GroundCell* south = Cell("Cell 0,-1");
    ASSERT_TRUE(south && south->IsOffered());
    NavigationSystem& nav = engine.Navigation();
    nav.Refresh();
    EXPECT_TRUE(nav.Walkable({0, 0, 0}));
    EXPECT_FALSE(nav.Walkable({0, 0, -10})) << "a closed cell is sea";

    // North: the closed cell (0, 2) begins at z = 15.
    const Vec3 north = WalkTo({0, 0, 20}, 6);
    EXPECT_LT(north.z, 15.0f - kRadius + 0.05f);
    EXPECT_GT(north.z, 14.0f);
    // West: no cell past x = -15, only sea.
    const Vec3 west = WalkTo({-20, 0, 12}, 5);
    EXPECT_LT(west.x, -14.0f);
    EXPECT_GT(west.x, -15.0f + kRadius - 0.05f);
    // Back to the middle, then south into the closed cell's zone with nothing to hand over.
    WalkTo({0, 0, 0}, 8);
    const Vec3 atZone = WalkTo({0, 0, -10}, 3);
    EXPECT_GT(atZone.z, -5.0f + kRadius - 0.05f) << "the closed cell keeps the character off";
    EXPECT_LT(atZone.z, -4.0f);
    EXPECT_FALSE(south->Data.IsOpen);

    // With the resources at hand, standing in the zone opens it.
    GameController::Instance->Data.ResourceCountList.fill(20);
    Run(2);
    EXPECT_TRUE(south->Data.IsOpen);
    Run(1.5f); // its piece rises
    nav.Refresh();
    EXPECT_TRUE(nav.Walkable({0, 0, -10}));
    const Vec3 onIt = WalkTo({0, 0, -20}, 4);
    EXPECT_LT(onIt.z, -14.0f) << "the opened cell is ground now";
    EXPECT_GT(onIt.z, -15.0f + kRadius - 0.05f) << "and the shore behind it holds";
}
} // namespace
} // namespace isle
