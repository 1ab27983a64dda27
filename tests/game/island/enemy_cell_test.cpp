#include <gtest/gtest.h>

#include "platform/animation/animator.h"
#include "platform/navigation/blocker.h"
#include "platform/navigation/nav_surface.h"
#include "tests/game/island/island_fixture.h"

namespace isle::island_test {
namespace {
// An open shore cell at the origin and an enemy cell docked next to it along +z.
struct Dock {
    GroundCell* shore = nullptr;
    GroundCell* raft = nullptr;
    IslandFixture f{[this](IslandFixture& f) {
        shore = f.AddCell({.name = "Shore", .position = {0, 0, 0}, .openFromStart = true});
        raft = f.AddCell({.name = "Raft", .position = {0, 0, 10}});
        for (GroundCell* cell : {shore, raft})
            cell->_islandCell->AddComponent<NavSurface>();
        AddBlocker(*raft->_islandMeshBlocker, {0, 1, 0}, {10, 4, 10});
    }};
    Dock() { f.Run(0.6f); }
    Transform& Character() { return f.player->transform; }
};

TEST(EnemyCell, ARaftWithoutAFloatingAnimationStillSails) {
    Dock d;
    d.raft->EnableFloating(3); // no animator: nothing to float, nothing to fail
    SceneObject* floating = d.f.scene.CreateObject("Floating", &d.raft->GetTransform());
    floating->transform.SetLocalPosition({0, 0.4f, 0});
    d.raft->_cellAnimator = floating->AddComponent<Animator>();
    d.raft->_cellAnimator->enabled = false;
    d.raft->EnableFloating(2);
    EXPECT_TRUE(d.raft->_cellAnimator->enabled);
    d.f.Run(2.1f);
    EXPECT_FALSE(d.raft->_cellAnimator->enabled);
    d.f.Run(0.5f);
    EXPECT_EQ(floating->transform.LocalPosition(), Vec3{0});
}

TEST(EnemyCell, ClosingUnderTheCharacterPutsItOnTheNearestOpenGround) {
    Dock d;
    d.raft->OpenEnemyCell();
    d.f.Run(2);
    for (const Vec3 at : {Vec3{0, 0, 12}, Vec3{-3, 0, 6}}) {
        SCOPED_TRACE(at.z);
        d.Character().SetPosition(at);
        d.raft->CloseEnemyCell();
        const Vec3 now = d.Character().Position();
        EXPECT_LT(now.z, 5.01f); // back on the shore
        EXPECT_GT(now.z, 3.5f);  // the nearest of it
        EXPECT_NEAR(now.x, at.x, 0.5f);
        d.raft->Data.IsOpen = false;
        d.raft->OpenEnemyCell();
        d.f.Run(2);
    }
    // Standing on the shore, it stays where it is.
    d.Character().SetPosition({2, 0, -1});
    d.raft->CloseEnemyCell();
    EXPECT_EQ(d.Character().Position(), (Vec3{2, 0, -1}));
}
} // namespace
} // namespace isle::island_test
