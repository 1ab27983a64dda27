#include <gtest/gtest.h>

#include <cerrno>

#include "game/core/save_store.h"
#include "game/island/delivered_record.h"
#include "game/island/resource_delivery.h"
#include "tests/game/island/island_fixture.h"
#include "tests/support/temp_folder.h"

// What the player hands to unfinished cells and sites left the inventory, so it is kept
// like the inventory: across a restart, and on disk from the same moment as the inventory.
namespace isle {
namespace {
using namespace island_test;
using RT = ResourceType;

PlayerData Holding(int wood, int stone) {
    PlayerData d;
    d.ResourceCountList[Index(RT::Wood)] = wood;
    d.ResourceCountList[Index(RT::Stone)] = stone;
    return d;
}

// An open cell "A", a closed cell "B" beside it (5 wood, 3 stone) and a site (4 wood). The
// store starts with `files` (identifier, bytes), as a device keeps them between launches.
struct Island {
    GroundCell* b = nullptr;
    BuildingProccess* site = nullptr;
    IslandFixture f;

    explicit Island(const std::vector<std::pair<std::string, std::string>>& files = {},
                    PlayerData data = Holding(20, 20))
        : f(
              [&](IslandFixture& f) {
                  for (const auto& [id, bytes] : files)
                      f.engine.GetStorage().Files().Write(id, bytes);
                  GroundCell* a = f.AddCell({.name = "A", .openFromStart = true});
                  b = f.AddCell({.name = "B",
                                 .position = {10, 0, 0},
                                 .types = {RT::Wood, RT::Stone},
                                 .counts = {5, 3}});
                  b->ReadyToOpenLinkedCells = {a};
                  b->DirectionOpenCell = a;
                  site = f.AddSite(
                      {.name = "SawmillSite", .position = {0, 0.8f, 6}, .types = {RT::Wood}, .counts = {4}});
                  site->_openedBuilding = f.AddBuilding("Sawmill");
              },
              false, data) {
        f.Run(0.55f);
    }
    std::string Bytes(const std::string& id) { return f.engine.GetStorage().Files().Read(id).bytes; }
    // Stands in a zone for `steps` delivery steps.
    template <class Zone> void Deliver(Zone* zone, int steps) {
        zone->StartGettingResourcesFromPlayer();
        f.Run(steps * kDeliveryStep + 0.1f);
        zone->StopGettingResourcesFromPlayer();
    }
};

TEST(DeliveredAmounts, WhatWasHandedToAnUnfinishedCellOrSiteSurvivesARestart) {
    std::vector<std::pair<std::string, std::string>> kept;
    {
        Island first;
        first.Deliver(first.b, 2);
        first.Deliver(first.site, 3);
        ASSERT_EQ(Delivered(*first.b), (std::vector<int>{2, 2}));
        ASSERT_EQ(first.site->CurrentCounts(), std::vector<int>{3});
        first.f.engine.GetStorage().SaveAll(); // the game closes
        for (const char* id : {"GameController", "GroundController", kDeliveredIdentifier})
            kept.emplace_back(id, first.Bytes(id));
        EXPECT_NE(kept[0].second.find("[15,0,18,"), std::string::npos) << kept[0].second;
    }
    Island second(kept);
    EXPECT_EQ(Delivered(*second.b), (std::vector<int>{2, 2}));
    EXPECT_EQ(second.b->RequirementPanels()[0]->CurrentCount(), 2) << "the panels show it too";
    EXPECT_EQ(second.site->CurrentCounts(), std::vector<int>{3});
    EXPECT_EQ(second.site->RequirementPanels()[0]->CurrentCount(), 3);

    // The rest of the requirement finishes the cell.
    second.Deliver(second.b, 3);
    EXPECT_TRUE(second.b->Data.IsOpen);
    EXPECT_EQ(second.f.Inventory(RT::Wood), 17);
}

TEST(DeliveredAmounts, AHostileFileCannotHandOverMoreThanIsRequired) {
    const std::string bom = std::string(kByteOrderMark);
    const struct {
        const char* json;
        std::vector<int> cell;
        std::vector<int> site;
    } cases[] = {
        {R"({"Cells":[[],[999,-4]],"Sites":{"SawmillSite":[2147483647]}})", {5, 0}, {4}},
        {R"({"Cells":[[],[1.0,"x",7]],"Sites":{"SawmillSite":"lots","Other":[1]}})", {1, 0}, {0}},
        {R"({"Cells":{"1":[3,3]}})", {0, 0}, {0}},
        {R"([1,2])", {0, 0}, {0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        Island island({{kDeliveredIdentifier, bom + c.json}});
        EXPECT_EQ(Delivered(*island.b), c.cell);
        EXPECT_EQ(island.site->CurrentCounts(), c.site);
    }
}

TEST(DeliveredAmounts, AFinishedCellOrSiteSavesTheIslandTheAmountsAndTheInventoryTogether) {
    Island island({}, Holding(9, 3));
    island.f.writes.clear();
    island.Deliver(island.b, 5);
    ASSERT_TRUE(island.b->Data.IsOpen);
    EXPECT_EQ(island.f.writes,
              (std::vector<std::string>{"GroundController", kDeliveredIdentifier, "GameController"}));
    EXPECT_NE(island.Bytes("GameController").find("[4,0,0,"), std::string::npos)
        << "the record on disk no longer holds what the cell took: " << island.Bytes("GameController");

    island.f.writes.clear();
    island.Deliver(island.site, 4);
    ASSERT_TRUE(island.site->IsDone());
    EXPECT_EQ(island.f.Writes("GameController"), 1);
    EXPECT_EQ(island.f.Writes(kDeliveredIdentifier), 1);
    EXPECT_NE(island.Bytes("GameController").find("[0,0,0,"), std::string::npos);
    EXPECT_EQ(island.Bytes(kDeliveredIdentifier), std::string(kByteOrderMark) + R"({"Cells":[],"Sites":{}})");

    // In a war the player record stays as it was before it: a lost wave reloads it.
    island.f.writes.clear();
    island.f.game->IsWarActive = true;
    GroundController::Instance->SaveData();
    EXPECT_EQ(island.f.Writes("GameController"), 0);
}
// A lost war reloads the player record from before it; what the cells and sites took in the
// meantime stays with them, so it must not come back into the inventory as well.
TEST(DeliveredAmounts, ALostWarNeitherPaysTwiceNorTakesFromTheFallenCharacter) {
    Island island({}, Holding(20, 20));
    GameController& game = *island.f.game;
    game.SaveData();             // the last save: 20 wood, 20 stone
    island.Deliver(island.b, 1); // after it, before the war
    game.StartWar();
    island.Deliver(island.site, 2);
    island.b->StartGettingResourcesFromPlayer();
    island.f.Run(2 * kDeliveryStep + 0.1f);
    island.f.player->GetComponent<Player>()->GetDamage(1000); // falls where it stands
    const std::vector<int> cellAtDeath = Delivered(*island.b);
    ASSERT_EQ(cellAtDeath, (std::vector<int>{3, 3}));
    island.f.Run(1);
    EXPECT_EQ(Delivered(*island.b), cellAtDeath) << "the fallen hand nothing over";

    game.ReviveToNormalGameDelay();
    island.f.Run(0.6f);
    ASSERT_FALSE(game.IsWarActive);
    // What the cell and site hold and what the inventory holds add up to the save's 20.
    EXPECT_EQ(island.f.Inventory(RT::Wood) + Delivered(*island.b)[0] + island.site->CurrentCounts()[0], 20);
    EXPECT_EQ(island.f.Inventory(RT::Stone) + Delivered(*island.b)[1], 20);
    EXPECT_EQ(island.f.Inventory(RT::Wood), 15);
    // On disk as well, at once: the cells were saved with what they took.
    EXPECT_EQ(Load(island.f.engine.GetStorage().Files(), "GameController", PlayerData{}), game.Data);
}

// A record written only when it changes is written again by the next autosave once the
// disk has room, so the island on disk catches up with the island in memory.
TEST(DeliveredAmounts, AnIslandSaveThatFailedIsWrittenByTheNextAutosave) {
    testing::TempFolder temp;
    bool full = false;
    GroundCell* b = nullptr;
    IslandFixture f(
        [&](IslandFixture& f) {
            f.engine.GetStorage().Open(temp.Path());
            f.engine.GetStorage().Files().SetFaultErrors(
                [&](WriteStep s) { return full && s == WriteStep::Write ? ENOSPC : 0; });
            GroundCell* a = f.AddCell({.name = "A", .openFromStart = true});
            b = f.AddCell({.name = "B", .position = {10, 0, 0}, .types = {RT::Wood}, .counts = {2}});
            b->ReadyToOpenLinkedCells = {a};
            b->DirectionOpenCell = a;
        },
        false, Holding(5, 0));
    f.Run(0.55f);
    full = true;
    b->StartGettingResourcesFromPlayer();
    f.Run(0.5f);
    ASSERT_TRUE(b->Data.IsOpen);
    EXPECT_EQ(testing::ReadBytes(temp / "GroundController").find("true,true"), std::string::npos)
        << "the full disk kept the old file";
    full = false;
    f.Run(5);
    EXPECT_NE(testing::ReadBytes(temp / "GroundController").find("true,true"), std::string::npos)
        << testing::ReadBytes(temp / "GroundController");
    EXPECT_NE(testing::ReadBytes(temp / "GameController").find("[3,0,"), std::string::npos);
}
} // namespace
} // namespace isle
