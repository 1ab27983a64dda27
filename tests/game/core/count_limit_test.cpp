#include <gtest/gtest.h>

#include <functional>

#include "content/shop.h"
#include "content/wave_panels.h"
#include "game/combat/wave_win_panel.h"
#include "game/core/records.h"
#include "game/resources/sell_panel.h"
#include "game/resources/shop_panel.h"
#include "tests/game/buildings/buildings_fixture.h"
#include "tests/game/resources/resources_fixture.h"

// Every way the game adds to the inventory stops at the largest count: a count read from an
// edited record can sit right at it, and the next sale, prize or product must not wrap it.
namespace isle {
namespace {
using RT = ResourceType;

// Sells one stone for `price` coins with `coins` in hand; the coins after the sale.
int CoinsAfterASale(int coins, int price) {
    resources_test::Island island;
    island.scene.BeginBuild("Shop");
    content::BuildShop(island.scene, *island.scene.CreateObject("Island"));
    island.scene.EndBuild();
    island.Count(RT::Stone) = 1;
    island.Count(RT::Coin) = coins;
    ShopPanel::Instance->Open({RT::Stone}, {1}, {1}, {price});
    for (SellPanel* row : ShopPanel::Instance->Rows())
        if (row->Type() == RT::Stone) row->SellButtonClick();
    return island.Count(RT::Coin);
}

// Collects the first wave's chest (coins among its prizes) with `coins` in hand.
int CoinsAfterTheFirstChest(int coins) {
    resources_test::Island island;
    island.scene.BeginBuild("Panels");
    WaveWinPanel* win = content::BuildWavePanels(island.scene).win;
    island.scene.EndBuild();
    island.Count(RT::Coin) = coins;
    island.controller->IsWarActive = true;
    win->ShowWinPanel();
    win->GetButtonClick();
    return island.Count(RT::Coin);
}

// One cycle of the sawmill with `planks` in store.
int PlanksAfterACycle(int planks) {
    buildings_test::BuildingScene s("sawmill");
    s.OpenAndSettle();
    s.Inventory(RT::Wood) = 3;
    s.Inventory(RT::Plank) = planks;
    s.building->DeployButtonPressed(false);
    s.Run(4.05f);
    return s.Inventory(RT::Plank);
}

TEST(InventoryCounts, ASaleAPrizeAndAProductStopAtTheLargestCount) {
    struct Case {
        const char* name;
        std::function<int(int)> add; // the count after adding, from the count before
        int before, after;
    };
    const Case cases[] = {
        {"a sale with room", [](int c) { return CoinsAfterASale(c, 7); }, 10, 17},
        {"a sale one short of the limit", [](int c) { return CoinsAfterASale(c, 7); }, kMaxCount - 1,
         kMaxCount},
        {"a sale at the limit", [](int c) { return CoinsAfterASale(c, 7); }, kMaxCount, kMaxCount},
        {"a sale priced past the limit", [](int c) { return CoinsAfterASale(c, kMaxCount); }, 5, kMaxCount},
        // With room the chest adds its prize on top of what was there.
        {"a chest with room", [](int c) { return CoinsAfterTheFirstChest(c) - CoinsAfterTheFirstChest(0); },
         7, 7},
        {"a chest one short of the limit", CoinsAfterTheFirstChest, kMaxCount - 1, kMaxCount},
        {"a chest at the limit", CoinsAfterTheFirstChest, kMaxCount, kMaxCount},
        {"a product with room", PlanksAfterACycle, 4, 5},
        {"a product at the limit", PlanksAfterACycle, kMaxCount, kMaxCount},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.add(c.before), c.after) << c.name;
}
} // namespace
} // namespace isle
