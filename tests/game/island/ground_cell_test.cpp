/*
 * Follows ground cells from closed to open: when a cell is offered, how it takes resources, how
 * its piece rises, and what is saved and restored. TwoCells sets an open cell beside a closed one,
 * and a test may change links, buildings or inventory before Start lets the first check run. After
 * that a cell changes through deliveries on the clock, through explicit re-checks, or through the
 * enemy calls, which need no resources. Expected times add up from three delays: 0.15 s per
 * delivery step, 1 s from the last step to the rise, and 0.5 s from there to the next check.
 * Writes of the island record are counted, because a missing or an extra save is a failure too.
 */
#include <gtest/gtest.h>

#include "game/core/save_store.h"
#include "tests/game/island/island_fixture.h"

namespace isle {
namespace {
using namespace island_test;
using RT = ResourceType;

// An open cell "A" at the origin and a closed cell "B" beside it that opens from A's side.
struct TwoCells {
    // The two pointers come before f because constructing f runs the callback that sets them;
    // declared after it, they would be reset to null again.
    GroundCell* a = nullptr;
    GroundCell* b = nullptr;
    IslandFixture f;

    // Without a data argument the player holds the default inventory, which suits tests that only
    // look at the offer and deliver nothing.
    explicit TwoCells(CellSpec closed, bool testMode = false, PlayerData data = {},
                      std::function<void(IslandFixture&)> extra = {})
        : f(
              [&](IslandFixture& f) {
                  a = f.AddCell({.name = "A", .openFromStart = true});
                  b = f.AddCell(closed);
                  b->ReadyToOpenLinkedCells = {a};
                  // ReadyToOpenLinkedCells decides whether B may be offered; this field decides on
                  // which side its zone and panels stand.
                  b->DirectionOpenCell = a;
                  if (extra) extra(f);
              },
              testMode, data) {}
    // Past the controller's first check.
    void Start() { f.Run(0.55f); }
};

// Ten units along x puts B directly beside A at the origin. A test that needs another side
// overwrites the position.
CellSpec ClosedB(std::vector<RT> types, std::vector<int> counts) {
    return {.name = "B", .position = {10, 0, 0}, .types = std::move(types), .counts = std::move(counts)};
}

PlayerData Inventory(std::initializer_list<std::pair<RT, int>> counts) {
    PlayerData d;
    // Kinds that are not listed keep the default of PlayerData, and a kind listed twice ends with
    // its last number.
    for (auto [type, n] : counts)
        d.ResourceCountList[Index(type)] = n;
    return d;
}

TEST(GroundCell, EachStepMovesOneOfEveryKindAndSkipsAKindThePlayerLacks) {
    TwoCells t(ClosedB({RT::Wood, RT::Stone}, {5, 5}), false, Inventory({{RT::Wood, 10}, {RT::Stone, 2}}));
    t.Start();
    ASSERT_TRUE(t.b->IsOffered());
    t.b->StartGettingResourcesFromPlayer();
    t.f.Run(0.1f);
    EXPECT_EQ(Delivered(*t.b), (std::vector<int>{0, 0})) << "the first step comes 0.15 s after entering";
    t.f.Run(0.1f);
    EXPECT_EQ(Delivered(*t.b), (std::vector<int>{1, 1}));
    EXPECT_EQ(t.f.spawned.size(), 2u) << "two parts fly per step";
    t.f.Run(0.15f);
    EXPECT_EQ(Delivered(*t.b), (std::vector<int>{2, 2}));
    // The total is now 0.7 s, so steps have come at 0.15, 0.30, 0.45 and 0.60 s. Wood moved in all
    // four and stone in the first two, which makes 2 + 2 + 1 + 1 = 6 parts.
    t.f.Run(0.35f);
    EXPECT_EQ(Delivered(*t.b), (std::vector<int>{4, 2})) << "wood goes on while the stone is out";
    EXPECT_EQ(t.f.Inventory(RT::Wood), 6);
    EXPECT_EQ(t.f.Inventory(RT::Stone), 0);
    EXPECT_EQ(t.f.spawned.size(), 6u);
    const auto& panels = t.b->RequirementPanels();
    EXPECT_EQ(panels[0]->_currentCountText->text, "4");
    EXPECT_EQ(panels[1]->_currentCountText->text, "2");
    EXPECT_EQ(panels[1]->_totalCountText->text, "/5");
    EXPECT_FALSE(t.b->Data.IsOpen);
}

TEST(GroundCell, PartsFlyFromAboveThePlayerIntoTheCellAndGoBackToThePool) {
    // With a single wood in stock only one part can fly, although the cell asks for five, so
    // spawned[0] is the one to follow.
    TwoCells t(ClosedB({RT::Wood}, {5}), false, Inventory({{RT::Wood, 1}}));
    t.f.player->transform.SetPosition({3, 0, 4});
    t.Start();
    t.b->StartGettingResourcesFromPlayer();
    t.f.Run(0.2f);
    ASSERT_EQ(t.f.spawned.size(), 1u);
    PartTracker* part = t.f.spawned[0];
    EXPECT_EQ(part->start, (Vec3{3, 1.8f, 4}));
    // The part left at 0.15 s, so at 1.15 s it has flown for one second and lies at its goal. It
    // is still out of the pool here and goes back within the next 0.1 s.
    t.f.Run(0.95f);
    const Vec3 landed = part->GetTransform().Position();
    EXPECT_NEAR(landed.x, 10, 0.05f);
    EXPECT_NEAR(landed.y, -2.5f, 0.05f);
    EXPECT_NEAR(part->peak, ArcPeak(1.8f, -2.5f, 2), 0.01f) << "an arc 2 high";
    EXPECT_TRUE(t.f.engine.GetPool().IsOut(&part->Object()));
    t.f.Run(0.1f);
    EXPECT_FALSE(t.f.engine.GetPool().IsOut(&part->Object()));
}

TEST(GroundCell, TheLastStepSavesAtOnceThePieceRisesASecondLaterAndTheNextRingHalfASecondAfter) {
    GroundCell* c = nullptr;
    TwoCells t(ClosedB({RT::Wood}, {2}), false, Inventory({{RT::Wood, 9}}), [&](IslandFixture& f) {
        c = f.AddCell({.name = "C", .position = {20, 0, 0}, .types = {RT::Wood}, .counts = {3}});
    });
    // The links to B are set here because the callback receives only the fixture. They must be in
    // place before the first check.
    c->ReadyToOpenLinkedCells = {t.b};
    c->DirectionOpenCell = t.b;
    t.Start();
    ASSERT_FALSE(c->IsOffered());
    const int savesBefore = t.f.Writes("GroundController");
    t.b->StartGettingResourcesFromPlayer();
    int frames = 0;
    // Single frames find the exact one in which the cell opens; the frame counts below start from
    // it. The limit of 60 keeps a cell that never opens from hanging the test.
    while (!t.b->Data.IsOpen && frames++ < 60)
        t.f.Frames(1);
    ASSERT_TRUE(t.b->Data.IsOpen);
    EXPECT_FALSE(t.b->InTakeResourceMode());
    EXPECT_EQ(t.f.Writes("GroundController"), savesBefore + 1);
    // Reads the record back from storage. The indices follow the order in which the cells were
    // added: A, B, C.
    const GroundCellsData saved =
        Load(t.f.engine.GetStorage().Files(), "GroundController", GroundCellsData{});
    EXPECT_TRUE(saved.CellIsOpen[0]);
    EXPECT_TRUE(saved.CellIsOpen[1]);
    EXPECT_FALSE(saved.CellIsOpen[2]);

    SceneObject* piece = t.b->_islandCell;
    // Frame 59 is the last one before the full second, and the next frame must show the piece.
    // Together the two checks pin the delay to one frame.
    t.f.Frames(59);
    EXPECT_FALSE(piece->ActiveSelf()) << "not before a second has passed";
    EXPECT_EQ(t.f.Inventory(RT::Wood), 7) << "waiting, the cell takes nothing more";
    t.f.Frames(1);
    EXPECT_TRUE(piece->ActiveSelf());
    EXPECT_FALSE(t.b->_islandMeshBlocker->ActiveSelf()) << "walkers may step onto it";
    EXPECT_LT(piece->transform.LocalPosition().y, -3) << "it starts below its place";
    EXPECT_FALSE(t.b->_resourceContainer->ActiveSelf());
    // The same bracket for the half second: 29 frames after the rise began C is still hidden, and
    // frame 30 offers it.
    t.f.Frames(29);
    EXPECT_FALSE(c->IsOffered());
    t.f.Frames(1);
    EXPECT_TRUE(c->IsOffered()) << "the next ring half a second after the rise began";
    EXPECT_TRUE(t.b->_resourceContainer->ActiveSelf());
    EXPECT_FALSE(t.b->_takeResourceZone->ActiveSelf());
    t.f.Run(0.2f);
    EXPECT_NEAR(piece->transform.LocalPosition().y, 0, 0.01f);
    EXPECT_FLOAT_EQ(piece->transform.LocalScale().x, 1);
    EXPECT_EQ(t.f.Writes("GroundController"), savesBefore + 1) << "the rise saves nothing more";
}

TEST(GroundCell, TheZoneAndPanelsStandOnTheSideTheCellIsOpenedFrom) {
    struct Case {
        Vec3 neighbour;
        Vec3 zone, panel;
    };
    // The zone picks one side, 5.2 from the centre. The panel instead mirrors x and z separately,
    // so in the diagonal case {-10, 0, 10} the zone moves along z while the panel still has its x
    // turned to -1.
    const Case cases[] = {
        {{-10, 0, 0}, {-5.2f, 0.01f, 0}, {-1, 1, 1}},
        {{10, 0, 0}, {5.2f, 0.01f, 0}, {1, 1, 1}},
        {{0, 0, 10}, {0, 0.01f, 5.2f}, {1, 1, 1}},
        {{0, 0, -10}, {0, 0.01f, -5.2f}, {1, 1, -1}},
        // Diagonal: the z side wins.
        {{-10, 0, 10}, {0, 0.01f, 5.2f}, {-1, 1, 1}},
        {{10, 0, -10}, {0, 0.01f, -5.2f}, {1, 1, -1}},
    };
    for (const Case& c : cases) {
        CellSpec spec = ClosedB({RT::Wood}, {1});
        // A stays at the origin, so B moves the opposite way: for a neighbour at {-10, 0, 0} B
        // stands at {10, 0, 0} and sees A on its negative x side.
        spec.position = Vec3{0} - c.neighbour;
        TwoCells t(spec);
        t.Start();
        ASSERT_TRUE(t.b->IsOffered());
        EXPECT_EQ(t.b->_takeResourceZone->transform.LocalPosition(), c.zone)
            << c.neighbour.x << "," << c.neighbour.z;
        EXPECT_EQ(t.b->_resourcePanel->transform.LocalPosition(), c.panel)
            << c.neighbour.x << "," << c.neighbour.z;
    }
}

TEST(GroundCell, ThreeRequirementsMakeAColumnOfThreePanelsOnce) {
    TwoCells t(ClosedB({RT::Wood, RT::Stone, RT::Ore}, {4, 5, 6}));
    // Shifted before the first check lays out the column, to show that the copies keep the x of
    // the base panel and differ from it in height alone.
    t.b->_baseReqPanel->GetTransform().SetLocalPosition({0.5f, 0, 0});
    t.Start();
    const auto& panels = t.b->RequirementPanels();
    ASSERT_EQ(panels.size(), 3u);
    EXPECT_EQ(panels[0], t.b->_baseReqPanel);
    const char* icons[] = {"icon.wood", "icon.stone", "icon.ore"};
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(panels[k]->GetTransform().LocalPosition(), (Vec3{0.5f, static_cast<float>(k), 0}));
        EXPECT_EQ(panels[k]->GetTransform().Parent(), &t.b->_resourcePanel->transform);
        EXPECT_EQ(panels[k]->_resourceSprite->sprite, icons[k]);
        EXPECT_EQ(panels[k]->_currentCountText->text, "0");
        EXPECT_EQ(panels[k]->_totalCountText->text, "/" + std::to_string(4 + k));
    }
    // Counts all objects of the scene, so a copy that was created but left out of
    // RequirementPanels would be noticed as well.
    const size_t objects = t.f.scene.ObjectCount();
    t.f.ground->CheckIslandCellsToEnableOpenMode();
    t.f.ground->CheckIslandCellsToEnableOpenMode();
    EXPECT_EQ(t.b->RequirementPanels().size(), 3u);
    EXPECT_EQ(t.f.scene.ObjectCount(), objects) << "no panel copies added";
}

TEST(GroundCell, LeavingKeepsTheAmountsAndTheTimerRemainder) {
    TwoCells t(ClosedB({RT::Wood}, {10}), false, Inventory({{RT::Wood, 10}}));
    t.Start();
    t.b->StartGettingResourcesFromPlayer();
    t.f.Run(0.2f); // one step, then 0.05 s of the next
    t.b->StopGettingResourcesFromPlayer();
    t.f.Run(2);
    EXPECT_EQ(Delivered(*t.b), std::vector<int>{1});
    t.f.ground->CheckIslandCellsToEnableOpenMode();
    EXPECT_EQ(t.b->RequirementPanels()[0]->_currentCountText->text, "1")
        << "a re-check shows what was handed over";
    t.b->StartGettingResourcesFromPlayer();
    // The kept 0.05 s and this 0.09 s make 0.14 s, just short of a step; the next 0.05 s pass 0.15
    // s. A timer reset on leaving would not have reached the step by then.
    t.f.Run(0.09f);
    EXPECT_EQ(Delivered(*t.b), std::vector<int>{1});
    t.f.Run(0.05f);
    EXPECT_EQ(Delivered(*t.b), std::vector<int>{2}) << "the step came when the remainder ran out";
}

TEST(GroundCell, InTestModeEveryRequirementIsOne) {
    TwoCells t(ClosedB({RT::Wood, RT::Stone}, {30, 12}), true, Inventory({{RT::Wood, 5}, {RT::Stone, 5}}));
    t.Start();
    EXPECT_EQ(t.b->_totalCounts, (std::vector<int>{1, 1}));
    EXPECT_EQ(t.b->RequirementPanels()[1]->_totalCountText->text, "/1");
    t.b->StartGettingResourcesFromPlayer();
    t.f.Run(0.2f);
    EXPECT_TRUE(t.b->Data.IsOpen);
    // The step that completes the cell takes one wood, the reduced requirement, and not the 30 of
    // the spec.
    EXPECT_EQ(t.f.Inventory(RT::Wood), 4);
}

TEST(GroundCell, IsOfferedOnlyWhenNeighboursBuildingsAndWaveAllAllowIt) {
    struct Case {
        const char* what;
        bool linkNone, linkClosed, buildingClosed, buildingNoRecord;
        int wave;
        bool offered;
    };
    // Each blocked case breaks one condition of the first. A building without its record blocks a
    // cell, whereas a building site passes over such an entry.
    const Case cases[] = {
        {"all met", false, false, false, false, 2, true},
        {"no linked cells", true, false, false, false, 2, false},
        {"a linked cell closed", false, true, false, false, 2, false},
        {"a building closed", false, false, true, false, 2, false},
        {"a building without its record", false, false, false, true, 2, false},
        {"wave 1 of 2", false, false, false, false, 1, false},
    };
    for (const Case& c : cases) {
        FakeBuilding* building = nullptr;
        GroundCell* closedNeighbour = nullptr;
        CellSpec spec = ClosedB({RT::Wood}, {1});
        spec.minWave = 2;
        PlayerData data;
        data.Wave = c.wave;
        TwoCells t(spec, false, data, [&](IslandFixture& f) {
            building = f.AddBuilding("Sawmill");
            building->open = !c.buildingClosed;
            building->hasRecord = !c.buildingNoRecord;
            closedNeighbour =
                f.AddCell({.name = "D", .position = {0, 0, 10}, .types = {RT::Wood}, .counts = {1}});
        });
        t.b->OpenedBuildings = {building};
        if (c.linkNone) t.b->ReadyToOpenLinkedCells.clear();
        // Added next to the open A, so this case shows that one open neighbour is not enough and
        // that every linked cell has to be open.
        if (c.linkClosed) t.b->ReadyToOpenLinkedCells.push_back(closedNeighbour);
        t.Start();
        EXPECT_EQ(t.b->IsOffered(), c.offered) << c.what;
        EXPECT_EQ(t.b->_resourcePanel->ActiveSelf(), c.offered) << c.what;
        // The piece and its container stay hidden even when the cell is offered; they belong to an
        // open cell.
        EXPECT_FALSE(t.b->_islandCell->ActiveSelf()) << c.what;
        EXPECT_FALSE(t.b->_resourceContainer->ActiveSelf()) << c.what;
    }
}

TEST(GroundCell, AWaveMinimumIsMetByTheCheckAfterTheSecondWonWave) {
    CellSpec spec = ClosedB({RT::Wood}, {1});
    spec.minWave = 2;
    TwoCells t(spec);
    t.Start();
    EXPECT_FALSE(t.b->IsOffered());
    t.f.game->Data.Wave = 1;
    // The wave is written straight into Data, so each change is followed by a check made by hand.
    // With a minimum of 2, wave 1 still falls short and 2 is enough.
    t.f.ground->CheckIslandCellsToEnableOpenMode();
    EXPECT_FALSE(t.b->IsOffered());
    t.f.game->Data.Wave = 2;
    t.f.ground->CheckIslandCellsToEnableOpenMode();
    EXPECT_TRUE(t.b->IsOffered());
}

TEST(GroundCell, EnemyCellsOpenWithoutSavingAndCloseAtOnce) {
    TwoCells t(ClosedB({RT::Wood}, {50}));
    t.Start();
    const int saves = t.f.Writes("GroundController");
    // Opening works through delayed calls, so an unchanged number of pending ones shows that
    // nothing was scheduled for a cell already open.
    const size_t pending = t.f.engine.Invocations().Count();
    t.a->OpenEnemyCell();
    EXPECT_EQ(t.f.engine.Invocations().Count(), pending) << "an open cell does nothing";

    t.b->OpenEnemyCell();
    EXPECT_TRUE(t.b->Data.IsOpen);
    // Just past the second after which the piece rises. The container follows half a second later,
    // within the next run.
    t.f.Run(1.05f);
    EXPECT_TRUE(t.b->_islandCell->ActiveSelf());
    t.f.Run(1);
    EXPECT_TRUE(t.b->_resourceContainer->ActiveSelf());
    EXPECT_EQ(t.f.Writes("GroundController"), saves);

    // No frame runs between this call and the checks below: closing takes effect within the call,
    // unlike opening.
    t.b->CloseEnemyCell();
    EXPECT_FALSE(t.b->Data.IsOpen);
    EXPECT_FALSE(t.b->_islandCell->ActiveSelf());
    EXPECT_TRUE(t.b->_islandMeshBlocker->ActiveSelf());
    EXPECT_FALSE(t.b->_resourceContainer->ActiveSelf());
    EXPECT_EQ(t.f.Writes("GroundController"), saves) << "the caller saves";
}

TEST(GroundController, RestoresSavedCellsAndAResetStoresThemClosed) {
    for (const bool reset : {false, true}) {
        GroundCell* b = nullptr;
        IslandFixture f([&](IslandFixture& f) {
            f.game->ResetData = reset;
            GroundCellsData saved;
            saved.CellIsOpen[1] = true;
            // Written while the scene is being set up, so the controller finds the record when it
            // starts. Index 1 is B, the second cell added.
            Save(f.engine.GetStorage().Files(), "GroundController", saved);
            GroundCell* a = f.AddCell({.name = "A", .openFromStart = true});
            b = f.AddCell(ClosedB({RT::Wood}, {3}));
            b->ReadyToOpenLinkedCells = {a};
            // Hidden beforehand, so a piece that is visible later was shown by the restore and not
            // left that way by the setup.
            b->_islandCell->SetActive(false);
        });
        f.Run(0.55f);
        EXPECT_EQ(b->Data.IsOpen, !reset);
        EXPECT_EQ(b->_islandCell->ActiveSelf(), !reset) << "a cell saved as open shows its piece";
        EXPECT_EQ(b->_islandMeshBlocker->ActiveSelf(), reset);
        EXPECT_EQ(b->_resourceContainer->ActiveSelf(), !reset);
        // After a reset B is closed again beside the open A, and with nothing else to wait for it
        // is offered at the first check.
        EXPECT_EQ(b->IsOffered(), reset);
        const GroundCellsData now =
            Load(f.engine.GetStorage().Files(), "GroundController", GroundCellsData{});
        // The record held true at the start, so false after a reset proves that the closed state
        // was written back and not merely kept in memory.
        EXPECT_EQ(now.CellIsOpen[1], !reset);
        EXPECT_FALSE(now.CellIsOpen[0]) << "open-from-start cells are saved once a save comes";
    }
}
} // namespace
} // namespace isle
