/*
 * Checks that a pile of blocks mirrors the resources the game holds. StackScene builds a
 * controller and a four-block pile; a test writes the held counts directly into the game's data,
 * runs frames so the stack can react, then compares what the stack reports with the blocks that
 * are really active. Standing and flying blocks are counted apart, as a block on its way off is
 * still visible.
 */
#include <gtest/gtest.h>

#include "game/core/game_controller.h"
#include "game/core/resource_type.h"
#include "game/player/carried_stack.h"
#include "platform/core/engine.h"
#include "platform/render/mesh_renderer.h"

namespace isle {
namespace {
constexpr float kFrame = 1.0f / 60.0f;
using RT = ResourceType;

struct StackScene {
    Engine engine;
    GameController* game = nullptr;
    CarriedStack* stack = nullptr;
    StackScene() {
        // The builder captures this object and fills in game and stack, which stay null until the
        // scene is loaded below. The object must therefore stay where it was constructed.
        engine.RegisterScene("Stack", [&](Scene& scene) {
            game = scene.CreateObject("GameController")->AddComponent<GameController>();
            SceneObject* pile = scene.CreateObject("Pile");
            stack = pile->AddComponent<CarriedStack>();
            stack->_unitsPerBlock = 3;
            for (int i = 0; i < 4; ++i) {
                SceneObject* block = scene.CreateObject("Block", &pile->transform);
                block->transform.SetLocalPosition({0, 0.2f * static_cast<float>(i), 0});
                stack->_blocks.push_back(block->AddComponent<MeshRenderer>());
            }
            // Each kind gets its own red value, so a block's colour tells which resource it stands
            // for.
            for (size_t k = 0; k < stack->_kindColors.size(); ++k)
                stack->_kindColors[k] = {static_cast<float>(k) / 10, 0, 0, 1};
        });
        engine.LoadScene("Stack");
        engine.Frame(kFrame);
    }
    int& Held(RT type) { return game->Data.ResourceCountList[Index(type)]; }
    int Shown() const {
        int n = 0;
        for (const MeshRenderer* b : stack->_blocks)
            n += b->Object().ActiveSelf() ? 1 : 0;
        return n;
    }
    void Run(float seconds) {
        // The added half rounds to the nearest frame: 0.5 s gives 30 frames. Without it, float
        // error could cut a single kFrame down to no frame at all.
        for (int i = 0, n = static_cast<int>(seconds * 60 + 0.5f); i < n; ++i)
            engine.Frame(kFrame);
    }
};

// One block for every three units (a part-filled one counts), coins left out, no more
// blocks than there are.
TEST(CarriedStack, TheStackFollowsWhatIsCarried) {
    StackScene s;
    struct Case {
        int wood, stone, coins;
        int blocks;
    };
    // Each kind is rounded up by itself: 4 wood need 2 blocks and 2 stone need 1, which makes 3,
    // where 6 units pooled would need only 2. 30 wood would need 10 and stop at the 4 there are.
    for (const Case& c : {Case{0, 0, 50, 0}, Case{1, 0, 0, 1}, Case{3, 0, 0, 1}, Case{4, 2, 0, 3},
                          Case{30, 0, 0, 4}, Case{2, 0, 9, 1}}) {
        s.Held(RT::Wood) = c.wood;
        s.Held(RT::Stone) = c.stone;
        s.Held(RT::Coin) = c.coins;
        s.Run(0.5f);
        EXPECT_EQ(s.stack->Standing(), c.blocks) << c.wood << " wood " << c.stone << " stone";
        EXPECT_EQ(s.Shown(), c.blocks) << c.wood << " wood " << c.stone << " stone";
    }
    // Three wood fill block 0 exactly, so the single stone starts block 1.
    s.Held(RT::Wood) = 3;
    s.Held(RT::Stone) = 1;
    s.Run(kFrame);
    EXPECT_EQ(s.stack->_blocks[0]->MainMaterial().color, s.stack->_kindColors[Index(RT::Wood)]);
    EXPECT_EQ(s.stack->_blocks[1]->MainMaterial().color, s.stack->_kindColors[Index(RT::Stone)]);
}

// Handing resources over sends the top blocks flying off; they are gone once they land.
TEST(CarriedStack, BlocksThatAreHandedOverFlyOff) {
    StackScene s;
    s.Held(RT::Wood) = 12;
    s.Run(kFrame);
    ASSERT_EQ(s.stack->Standing(), 4);
    const Vec3 top = s.stack->_blocks[3]->GetTransform().LocalPosition();
    // 5 wood still need 2 blocks, so the upper 2 of the 4 leave.
    s.Held(RT::Wood) = 5;
    s.Run(s.stack->_flyTime / 2);
    EXPECT_EQ(s.stack->Standing(), 2);
    EXPECT_EQ(s.stack->Leaving(), 2);
    EXPECT_EQ(s.Shown(), 4) << "still in the air";
    EXPECT_GT(s.stack->_blocks[3]->GetTransform().LocalPosition().y, top.y);
    // One and a half flight times since the handover, so both blocks have landed.
    s.Run(s.stack->_flyTime);
    EXPECT_EQ(s.stack->Leaving(), 0);
    EXPECT_EQ(s.Shown(), 2);
    s.Held(RT::Wood) = 12;
    s.Run(kFrame);
    EXPECT_EQ(s.Shown(), 4);
    EXPECT_EQ(s.stack->_blocks[3]->GetTransform().LocalPosition(), top) << "back in its place";
}
} // namespace
} // namespace isle
