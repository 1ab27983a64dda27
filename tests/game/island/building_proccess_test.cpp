/*
 * Checks the life of a building site: when it is offered, how it takes resources from the player
 * step by step, what its last step sets off, and how it vanishes and comes back. OneSite builds an
 * island with one site and a fake building for it to open, and a test can add cells, walls or
 * further buildings through a callback before time starts. The test then moves the fixture's clock
 * and reads counts, panels, inventory and object scales. Deliveries come 0.15 s apart, the first
 * one a full step after entering, so a run of 0.2 s holds exactly one.
 */
#include <gtest/gtest.h>

#include "tests/game/island/island_fixture.h"

namespace isle {
namespace {
using namespace island_test;
using RT = ResourceType;

PlayerData Plenty() {
    PlayerData d;
    // Fifty of each kind outlasts every requirement delivered in these tests, so no step stalls
    // for lack of stock.
    d.ResourceCountList.fill(50);
    return d;
}

struct OneSite {
    // Both pointers must stay above f. Building f runs the callback that fills them, and if f came
    // first their nullptr initialisers would run afterwards and wipe them.
    BuildingProccess* site = nullptr;
    FakeBuilding* building = nullptr;
    IslandFixture f;

    // The setup lambda captures the arguments by reference, so it relies on being run before this
    // constructor returns. The extra callback comes last and finds site and building already
    // connected.
    explicit OneSite(SiteSpec spec, PlayerData data = Plenty(), bool testMode = false,
                     std::function<void(IslandFixture&, OneSite&)> extra = {})
        : f(
              [&](IslandFixture& f) {
                  site = f.AddSite(spec);
                  building = f.AddBuilding("Sawmill");
                  site->_openedBuilding = building;
                  if (extra) extra(f, *this);
              },
              testMode, data) {}
    // Past the first launch check.
    void Start() { f.Run(0.25f); }
};

SiteSpec Sawmill(std::vector<RT> types, std::vector<int> counts, int minWave = 0) {
    return {.name = "SawmillSite",
            .position = {0, 0.8f, 6},
            .types = std::move(types),
            .counts = std::move(counts),
            .minWave = minWave};
}

TEST(BuildingProccess, ThreeRequirementsLaunchStackedPartsOnGrowingArcs) {
    OneSite s(Sawmill({RT::Wood, RT::Stone, RT::Ore}, {5, 5, 5}));
    s.Start();
    ASSERT_TRUE(s.site->IsOffered());
    const auto& panels = s.site->RequirementPanels();
    ASSERT_EQ(panels.size(), 3u);
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(panels[k]->GetTransform().LocalPosition(), (Vec3{0, static_cast<float>(k), 0}));
    s.site->StartGettingResourcesFromPlayer();
    // The step at 0.15 s falls into this run and the one at 0.30 s does not: one unit of each of
    // three kinds, three parts.
    s.f.Run(0.2f);
    ASSERT_EQ(s.f.spawned.size(), 3u);
    EXPECT_EQ(s.site->CurrentCounts(), (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(s.f.Inventory(RT::Ore), 49);
    s.site->StopGettingResourcesFromPlayer();
    // Gives the parts time to pass the top of their arcs, since their peaks are read below.
    s.f.Run(1);
    for (int i = 0; i < 3; ++i) {
        const PartTracker* part = s.f.spawned[i];
        // Parts of one step start 0.2 apart and each arc is 1 higher than the last: part 2 starts
        // at 2.2 and flies an arc 4 high.
        const float startY = 1.8f + 0.2f * i;
        EXPECT_NEAR(part->start.y, startY, 1e-5f) << i;
        EXPECT_NEAR(part->peak, ArcPeak(startY, 0, 2.0f + i), 0.01f) << "arc of part " << i;
    }
}

TEST(BuildingProccess, TheCompletingStepOpensTheBuildingThenEverythingWaitingForItShows) {
    GroundCell* cell = nullptr;
    BuildingProccess* next = nullptr;
    OneSite s(Sawmill({RT::Wood, RT::Stone}, {2, 1}), Plenty(), false, [&](IslandFixture& f, OneSite& s) {
        GroundCell* a = f.AddCell({.name = "A", .openFromStart = true});
        cell = f.AddCell({.name = "B", .position = {10, 0, 0}, .types = {RT::Wood}, .counts = {4}});
        cell->ReadyToOpenLinkedCells = {a};
        cell->OpenedBuildings = {s.building};
        next = f.AddSite({.name = "Next", .types = {RT::Wood}, .counts = {3}});
        // This site and the cell above wait for the same building, so one completed delivery has
        // to reveal both.
        next->_buildingsWhatLaunchProcess = {s.building};
    });
    s.building->open = false;
    // Long enough for the cells' first check as well, so what is hidden now is held back by the
    // closed building and not by timing.
    s.f.Run(0.6f);
    ASSERT_FALSE(cell->IsOffered());
    ASSERT_FALSE(next->IsOffered());
    s.site->StartGettingResourcesFromPlayer();
    int frames = 0;
    // Wood needs two steps and stone one, so the second wood completes the site. Going frame by
    // frame stops in that very frame, and the limit of 60 ends the loop if no delivery comes.
    while (s.site->CurrentCounts()[0] < 2 && frames++ < 60)
        s.f.Frames(1);
    EXPECT_EQ(s.building->openedAt, static_cast<int>(s.f.engine.FrameCount()))
        << "opened in the completing step";
    EXPECT_TRUE(s.site->IsDone());
    EXPECT_TRUE(cell->IsOffered());
    EXPECT_TRUE(next->IsOffered());
    EXPECT_EQ(s.site->RequirementPanels()[0]->_currentCountText->text, "2")
        << "the panels show the final amounts";

    s.f.Frames(3);
    EXPECT_GT(s.site->_takeResourceZone->transform.LocalScale().x, 1) << "a last pulse before shrinking";
    s.f.Run(0.35f);
    for (SceneObject* part :
         {s.site->_takeResourceZone, s.site->_buildingContourZone, s.site->_resourcePanel}) {
        EXPECT_FALSE(part->ActiveSelf()) << part->name;
        EXPECT_EQ(part->transform.LocalScale(), Vec3{0}) << part->name;
    }
    // The player never left the zone, as StopGettingResourcesFromPlayer was not called, so an
    // unchanged count shows that the finished site itself refuses more.
    const int wood = s.f.Inventory(RT::Wood);
    s.f.game->CheckToOpenNextBuildings();
    s.f.Run(0.5f);
    EXPECT_FALSE(s.site->IsOffered()) << "done, it stays at zero size";
    EXPECT_EQ(s.f.Inventory(RT::Wood), wood) << "nothing more is taken";
}

TEST(BuildingProccess, OnlyTheFirstBuildingSetIsOpened) {
    FakeBuilding* tower = nullptr;
    // OneSite has already set _openedBuilding, so the site now has two candidates and its single
    // step must open the building alone.
    OneSite s(Sawmill({RT::Wood}, {1}), Plenty(), false,
              [&](IslandFixture& f, OneSite& s) { s.site->_openedTower = tower = f.AddBuilding("Tower"); });
    s.Start();
    s.site->StartGettingResourcesFromPlayer();
    s.f.Run(0.2f);
    EXPECT_TRUE(s.building->open);
    EXPECT_FALSE(tower->open);
}

TEST(BuildingProccess, ShowsOnlyWhenTheWaveAndEverythingItWaitsForAllow) {
    struct Case {
        const char* what;
        int wave, minWave;
        // A missing entry or record counts differently by list: among the buildings it is passed
        // over, while for a university it keeps the site hidden.
        bool emptyBuilding, buildingWithoutRecord, closedBuilding, emptyUniversity, universityWithoutRecord,
            closedCell, closedWall;
        bool shown;
    };
    const Case cases[] = {
        {"nothing to wait for", 0, 0, false, false, false, false, false, false, false, true},
        {"wave 0 of 1", 0, 1, false, false, false, false, false, false, false, false},
        {"wave 1 of 1", 1, 1, false, false, false, false, false, false, false, true},
        {"an empty building entry is ignored", 0, 0, true, false, false, false, false, false, false, true},
        {"a building without its record is skipped", 0, 0, false, true, false, false, false, false, false,
         true},
        {"a closed building", 0, 0, false, false, true, false, false, false, false, false},
        {"an empty university entry", 0, 0, false, false, false, true, false, false, false, false},
        {"a university without its record", 0, 0, false, false, false, false, true, false, false, false},
        {"a closed cell", 0, 0, false, false, false, false, false, true, false, false},
        {"a closed wall", 0, 0, false, false, false, false, false, false, true, false},
    };
    for (const Case& c : cases) {
        PlayerData data;
        data.Wave = c.wave;
        OneSite s(Sawmill({RT::Wood}, {3}, c.minWave), data, false, [&](IslandFixture& f, OneSite& s) {
            FakeBuilding* needed = f.AddBuilding("Needed");
            // The flags name obstacles, so a case with all of them false has everything open and
            // recorded.
            needed->open = !c.closedBuilding;
            needed->hasRecord = !c.buildingWithoutRecord;
            s.site->_buildingsWhatLaunchProcess = {needed};
            if (c.emptyBuilding) s.site->_buildingsWhatLaunchProcess.push_back(nullptr);
            FakeBuilding* university = f.AddBuilding("University");
            university->open = true;
            university->hasRecord = !c.universityWithoutRecord;
            s.site->_universityWhatLaunchProcess = {university};
            if (c.emptyUniversity) s.site->_universityWhatLaunchProcess.push_back(nullptr);
            FakeBuilding* wall = f.AddBuilding("Wall");
            wall->open = !c.closedWall;
            s.site->_wallsWhatLaunchProcess = {wall};
            GroundCell* cell = f.AddCell({.name = "Cell", .openFromStart = !c.closedCell});
            s.site->_cellsWhatLaunchProcess = {cell};
        });
        // Cells initialise after the site's first check; the next check sees them.
        s.f.Run(0.6f);
        s.f.game->CheckToOpenNextBuildings();
        // Zone, contour and panel have to agree; a site is never half shown.
        for (SceneObject* part :
             {s.site->_takeResourceZone, s.site->_buildingContourZone, s.site->_resourcePanel})
            EXPECT_EQ(part->ActiveSelf(), c.shown) << c.what << ": " << part->name;
    }
}

TEST(BuildingProccess, ASiteWaitingForTheLastCellToOpenShowsWhenItOpens) {
    OneSite s(Sawmill({RT::Wood}, {3}), Plenty(), false, [](IslandFixture& f, OneSite& s) {
        GroundCell* home = f.AddCell({.name = "Home", .openFromStart = true});
        // This is the only closed cell. Once it opens the ground has nothing left to offer, yet
        // the re-check must still reach the site.
        GroundCell* last =
            f.AddCell({.name = "Last", .position = {10, 0, 0}, .types = {RT::Wood}, .counts = {1}});
        last->ReadyToOpenLinkedCells = {home};
        last->DirectionOpenCell = home;
        s.site->_cellsWhatLaunchProcess = {last};
    });
    s.f.Run(0.6f);
    GroundCell* last = s.site->_cellsWhatLaunchProcess[0];
    ASSERT_TRUE(last->IsOffered());
    ASSERT_FALSE(s.site->IsOffered());
    last->StartGettingResourcesFromPlayer();
    // One wood is required, so the step at 0.15 s already opens the cell.
    s.f.Run(0.2f);
    ASSERT_TRUE(last->Data.IsOpen);
    // It rises 1 s later and re-checks 0.5 s after that; no closed cell is left to offer.
    s.f.Run(1.6f);
    EXPECT_TRUE(s.site->IsOffered());
}

TEST(BuildingProccess, InTestModeEveryRequirementIsOne) {
    OneSite s(Sawmill({RT::Wood, RT::Ore}, {40, 25}), Plenty(), true);
    s.Start();
    // Both 40 and 25 become 1 in the totals the site counts against, not just in the text of the
    // panels.
    EXPECT_EQ(s.site->_totalCounts, (std::vector<int>{1, 1}));
    EXPECT_EQ(s.site->RequirementPanels()[1]->_totalCountText->text, "/1");
}

TEST(BuildingProccess, LeavingKeepsTheAmountsAndAHiddenSiteComesBackFromZeroWhenDestroyed) {
    OneSite s(Sawmill({RT::Wood}, {3}));
    s.Start();
    s.site->StartGettingResourcesFromPlayer();
    s.f.Run(0.2f);
    s.site->StopGettingResourcesFromPlayer();
    // More than six steps would fit into this second, so the count of 1 shows that leaving really
    // stops the timer.
    s.f.Run(1);
    EXPECT_EQ(s.site->CurrentCounts(), std::vector<int>{1});

    s.site->HideBuildingProccess(); // as its building does when it loads as open
    s.f.Run(0.4f);
    EXPECT_FALSE(s.site->_takeResourceZone->ActiveSelf());
    // Count and text drop to 0 within the call, before a frame runs; only growing back to full
    // size takes time.
    s.site->BuildingWasDestroyed();
    EXPECT_EQ(s.site->CurrentCounts(), std::vector<int>{0});
    EXPECT_EQ(s.site->RequirementPanels()[0]->_currentCountText->text, "0");
    s.f.Run(0.35f);
    EXPECT_TRUE(s.site->IsOffered());
    EXPECT_EQ(s.site->_resourcePanel->transform.LocalScale(), Vec3{1});
}
} // namespace
} // namespace isle
