/*
 * Runs the island shop from the zone to the coin count: moving the player's body into the stand's
 * zone opens the panel, and its rows turn stock into coins. ShopIsland builds a new scene for each
 * test or table case, and the tests change the shared inventory counts, run frames and read back
 * counts, rows and scales. Whatever a moved body, a press or a timed animation causes can be
 * checked only after its frames have run.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "content/resource_sources.h"
#include "content/shop.h"
#include "game/player/haptic_manager.h"
#include "game/player/sound_manager.h"
#include "game/resources/resource_ui.h"
#include "game/resources/sell_panel.h"
#include "game/resources/shop_building.h"
#include "game/resources/shop_closed_sign.h"
#include "game/resources/shop_panel.h"
#include "platform/audio/audio_source.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_layout.h"
#include "platform/ui/ui_text.h"
#include "tests/game/resources/resources_fixture.h"

namespace isle {
namespace {
using namespace resources_test;
using RT = ResourceType;

// The island's own shop stand and panel, with a stand-in for the character that walks in
// and out of the stand's zone.
struct ShopIsland : Island {
    ShopBuilding* shop = nullptr;
    ShopPanel* panel = nullptr;
    AudioSource* sound = nullptr;
    SceneObject* player = nullptr;
    std::vector<Collider*> playerColliders;
    Vec3 zone;

    ShopIsland() {
        scene.BeginBuild("Shop");
        SceneObject* feedback = scene.CreateObject("Feedback");
        feedback->AddComponent<HapticManager>();
        sound = feedback->AddComponent<AudioSource>();
        feedback->AddComponent<SoundManager>()->_buttonClick = "click";
        content::BuildResourceDisplay(scene);
        shop = &content::BuildShop(scene, *scene.CreateObject("Island"));
        zone = shop->GetTransform().Position();
        player = scene.CreateObject("Player");
        player->tag = "Player";
        player->transform.SetPosition({0, 0, -20});
        player->AddComponent<RigidBody>()->useGravity = false;
        // The 0.35 sphere is solid and the 0.6 one is a trigger, as only a radius above 0.5 sets
        // isTrigger. The zone can therefore meet two colliders in what must count as one visit.
        for (float radius : {0.35f, 0.6f}) {
            auto* c = player->AddComponent<Collider>();
            c->shape = Collider::Shape::Sphere;
            c->radius = radius;
            c->center = {0, 0.8f, 0};
            c->isTrigger = radius > 0.5f;
            playerColliders.push_back(c);
        }
        scene.EndBuild();
        panel = ShopPanel::Instance;
        RunUntil(1.0); // past the haptic gate's first half second
    }

    // Jumps straight to the spot. The three frames let the zone notice the change, so callers can
    // check the panel as soon as this returns.
    void Walk(Vec3 to) {
        player->transform.SetPosition(to);
        Frames(3);
    }
    void WalkIn() { Walk(zone); }
    void WalkOut() { Walk({zone.x, 0, zone.z + 6}); }

    // Searches the panel's present rows and gives null if the type is not among them. After a new
    // visit, look the row up again instead of keeping the pointer.
    SellPanel* Row(RT type) {
        for (SellPanel* row : panel->Rows())
            if (row->Type() == type) return row;
        return nullptr;
    }
    // A tap through the pointer, as a finger would.
    void Tap(const SceneObject& target, Vec2 size) {
        // The aim is taken from the layout at this moment, so a test must let the panel finish
        // growing before it taps something on it.
        const Vec2 at = ScreenRect(target, size, engine.ScreenSize()).centre;
        engine.Pointer().Press(at);
        Frames(1);
        engine.Pointer().Release();
        Frames(1);
    }
    void TapButton(UIButton* button) { Tap(button->Object(), button->size); }
    int Clicks() const { return static_cast<int>(sound->queued.size()); }
};

TEST(ShopPanel, HidesWhenCreatedAndOpensAtItsPlaceWhenThePlayerWalksIn) {
    ShopIsland island;
    // A hidden panel is parked 1000 units below its place, so the expected open position has to be
    // worked out before the player walks in.
    const Vec3 place = island.panel->GetTransform().LocalPosition() + Vec3{0, 1000, 0};
    EXPECT_FALSE(island.panel->Object().ActiveSelf());
    EXPECT_EQ(ShopPanel::Instance, island.panel);

    island.Count(RT::Wood) = 23;
    island.WalkIn();
    ASSERT_TRUE(island.panel->IsOpen());
    EXPECT_TRUE(island.panel->Object().ActiveSelf());
    EXPECT_EQ(island.panel->GetTransform().LocalPosition(), place);
    // The rows follow the stand's offer, in order, with the inventory of the moment.
    ASSERT_EQ(island.panel->Rows().size(), island.shop->TypesToExchange.size());
    for (size_t i = 0; i < island.panel->Rows().size(); ++i) {
        EXPECT_EQ(island.panel->Rows()[i]->Type(), island.shop->TypesToExchange[i]);
        EXPECT_EQ(island.panel->Rows()[i]->Number(), static_cast<int>(i));
    }
    // Integer division comes first: 23 wood make 2 whole lots of ten, worth 2 * 3 = 6 coins, and
    // the other 3 units earn nothing.
    EXPECT_EQ(island.Row(RT::Wood)->TotalPrice(), 23 / 10 * 3);
    // The inner panel grows in after 0.3 s.
    EXPECT_EQ(island.panel->_shopPanel->LocalScale(), Vec3{0});
    island.Run(0.7);
    EXPECT_EQ(island.panel->_shopPanel->LocalScale(), Vec3{1});

    island.WalkOut();
    EXPECT_FALSE(island.panel->IsOpen());
    island.Run(0.3);
    EXPECT_EQ(island.panel->_shopPanel->LocalScale(), Vec3{0});
    EXPECT_TRUE(island.panel->Object().ActiveSelf()) << "deactivated only 0.4 s after the close";
    island.Run(0.2);
    EXPECT_FALSE(island.panel->Object().ActiveSelf());
}

TEST(SellPanel, PaysForWholeLotsOnlyAndTakesThemOutOfTheInventory) {
    constexpr int kMax = std::numeric_limits<int>::max();
    // offered is the price of a single sale, even when the sale is doubled. paid is the coin count
    // afterwards, including coins held before: 7 + 3 = 10 for exactly one lot.
    struct Case {
        const char* name;
        int stock, rate, price, coins;
        bool doubled;
        int offered, paid, stockLeft;
    };
    // The first case gives 23 / 5 = 4 lots, 4 * 3 = 12 coins and 23 - 20 = 3 units left. A rate of
    // zero must not reach the division, and a negative price must not take coins away. In the last
    // case kMax lots at 2 coins do not fit an int, so the offer stops at kMax and the coins at
    // kMaxCount.
    const Case cases[] = {
        {"four lots of five", 23, 5, 3, 0, false, 12, 12, 3},
        {"sold for double", 23, 5, 3, 0, true, 12, 24, 3},
        {"exactly one lot", 5, 5, 3, 7, false, 3, 10, 0},
        {"short of one lot", 4, 5, 3, 0, false, 0, 0, 4},
        {"a lot of zero units", 23, 0, 3, 0, false, 0, 0, 23},
        {"a price of nothing", 23, 5, 0, 0, false, 0, 0, 23},
        {"a negative price", 23, 5, -3, 5, false, 0, 5, 23},
        {"coins stop at the largest count", kMax, 1, 2, kMax - 1, true, kMax, kMaxCount, 0},
    };
    for (const Case& c : cases) {
        ShopIsland island;
        island.Count(RT::Stone) = c.stock;
        island.Count(RT::Coin) = c.coins;
        island.panel->Open({RT::Stone}, {c.rate}, {c.stock}, {c.price});
        SellPanel* row = island.Row(RT::Stone);
        ASSERT_NE(row, nullptr) << c.name;
        EXPECT_EQ(row->TotalPrice(), c.offered) << c.name;
        EXPECT_EQ(row->CanSell(), c.offered > 0) << c.name;
        EXPECT_EQ(row->_emptyResourceHolder->ActiveSelf(), c.offered == 0) << c.name;
        EXPECT_EQ(row->_totalPriceText->text, std::to_string(c.offered)) << c.name;
        EXPECT_EQ(row->_resourceCountText->text, std::to_string(c.rate)) << c.name;
        EXPECT_EQ(row->_priceCountText->text, std::to_string(c.price)) << c.name;
        // The handlers are called directly, also on rows with nothing to offer, so the refusal has
        // to sit in the handler and not only in the button.
        c.doubled ? row->SellX2ButtonClick() : row->SellButtonClick();
        EXPECT_EQ(island.Count(RT::Coin), c.paid) << c.name;
        EXPECT_EQ(island.Count(RT::Stone), c.stockLeft) << c.name;
        EXPECT_FALSE(row->CanSell()) << c.name;
    }
}

TEST(SellPanel, ARowSellsOnceAndTheSameStockCannotBeSoldAgainAtTheNextVisit) {
    ShopIsland island;
    island.Count(RT::Wood) = 35;
    // RunUntil takes a point in time, not a duration: the constructor already ran to 1.0, so this
    // adds 0.2 s.
    island.RunUntil(1.2); // the resource display has its counts
    island.WalkIn();
    island.Run(0.7);
    SellPanel* wood = island.Row(RT::Wood);
    // 35 wood are 3 lots of ten at 3 coins, so 9; the double button pays 18 and leaves 5 units.
    ASSERT_EQ(wood->TotalPrice(), 9);
    const int clicksBefore = island.Clicks();
    const unsigned tapsBefore = island.engine.GetHaptics().Taps();
    island.TapButton(wood->_sellX2Button);
    EXPECT_EQ(island.Count(RT::Coin), 18);
    EXPECT_EQ(island.Count(RT::Wood), 5);
    EXPECT_EQ(island.Clicks(), clicksBefore + 1);
    EXPECT_EQ(island.engine.GetHaptics().Taps(), tapsBefore + 1);
    // The display shows what the sale left.
    EXPECT_EQ(ResourceUI::Instance->_resourceCountersText[Index(RT::Wood)]->text, "5");
    EXPECT_EQ(ResourceUI::Instance->_resourceCountersText[Index(RT::Coin)]->text, "18");

    // A spent row ignores further taps on either button.
    island.TapButton(wood->_sellButton);
    wood->SellX2ButtonClick();
    EXPECT_EQ(island.Count(RT::Coin), 18);

    island.WalkOut();
    island.Run(0.5);
    island.WalkIn();
    EXPECT_EQ(island.Row(RT::Wood)->TotalPrice(), 0) << "five units left: less than one lot";
    EXPECT_FALSE(island.Row(RT::Wood)->CanSell());
}

TEST(SellPanel, SellsOnlyWhatTheInventoryStillHoldsWhenTheStockShrankMeanwhile) {
    ShopIsland island;
    island.Count(RT::Iron) = 9;
    island.WalkIn();
    island.Count(RT::Iron) = 4; // spent elsewhere while the panel stood open
    // The sale counts the stock anew instead of relying on the 9 units present at opening: 4 units
    // hold one lot of 3, which pays 10 and leaves 1.
    island.Row(RT::Iron)->SellButtonClick();
    EXPECT_EQ(island.Count(RT::Iron), 1);
    EXPECT_EQ(island.Count(RT::Coin), 10);
}

TEST(ShopPanel, InitStartsFromAnEmptyGridAndShowsTheShortestListsRows) {
    ShopIsland island;
    island.panel->Init({RT::Wood, RT::Stone, RT::Ore}, {5, 5, 5}, {10, 10, 10}, {1, 1, 1});
    island.panel->Init({RT::Ore, RT::Wood}, {5, 5}, {10, 10}, {1, 1});
    // The second Init must replace the first one's rows, as appending would give five. The grid's
    // children are counted after a frame has passed.
    island.Frames(1);
    ASSERT_EQ(island.panel->Rows().size(), 2u);
    EXPECT_EQ(island.panel->_sellGridPanel->Children().size(), 2u);
    EXPECT_EQ(island.panel->Rows()[0]->Type(), RT::Ore);
    EXPECT_FALSE(island.panel->Object().ActiveSelf()) << "Init alone leaves the panel hidden";

    // The rate list has one entry, so only the first type has a full set of values and the second
    // gets no row.
    island.panel->Init({RT::Wood, RT::Stone}, {5}, {10, 10}, {1, 1});
    EXPECT_EQ(island.panel->Rows().size(), 1u);
}

TEST(ShopPanel, ClosesByItsButtonOrAWalkOutAndOnlyAFreshWalkInOpensItAgain) {
    ShopIsland island;
    island.WalkIn();
    island.Run(0.7);
    // The character has two colliders in the zone: one leaving is not the character leaving.
    island.playerColliders[0]->SetEnabled(false);
    island.Frames(2);
    EXPECT_TRUE(island.panel->IsOpen());
    island.playerColliders[0]->SetEnabled(true);
    island.Frames(2);

    const int clicks = island.Clicks();
    SceneObject* close = island.scene.FindObject("ShopCloseButton");
    island.TapButton(close->GetComponent<UIButton>());
    EXPECT_FALSE(island.panel->IsOpen());
    EXPECT_EQ(island.Clicks(), clicks + 1);
    island.Run(0.5);
    EXPECT_FALSE(island.panel->Object().ActiveSelf());
    island.Run(1.0);
    EXPECT_FALSE(island.panel->IsOpen()) << "standing on in the zone does not reopen it";

    // Walking back in while the panel is still shrinking away keeps it open.
    island.WalkOut();
    island.WalkIn();
    island.WalkOut();
    island.Run(0.1);
    island.WalkIn();
    // One second runs past the 0.4 s at which the interrupted close would have switched the panel
    // off, so a leftover timer would show here.
    island.Run(1.0);
    EXPECT_TRUE(island.panel->IsOpen());
    EXPECT_TRUE(island.panel->Object().ActiveSelf());
    EXPECT_EQ(island.panel->_shopPanel->LocalScale(), Vec3{1});
}

TEST(ShopBuilding, StaysShutDuringAWarAndAWarTakesAnOpenPanelDown) {
    ShopIsland island;
    const SceneObject& closed = *island.scene.Find<ShopClosedSign>()->_sign;
    EXPECT_FALSE(closed.ActiveSelf()) << "open for trade";
    island.controller->IsWarActive = true;
    island.WalkIn();
    EXPECT_FALSE(island.panel->IsOpen());
    EXPECT_TRUE(closed.ActiveSelf()) << "the stall says why it is shut";
    island.WalkOut();

    island.controller->IsWarActive = false;
    island.WalkIn();
    EXPECT_TRUE(island.panel->IsOpen());
    EXPECT_FALSE(closed.ActiveSelf());
    island.controller->IsWarActive = true;
    // The player has not moved: the war alone must close the panel, and within a single frame.
    island.Frames(1);
    EXPECT_FALSE(island.panel->IsOpen());
    EXPECT_TRUE(closed.ActiveSelf());
}

TEST(ShopPanel, APressOnThePanelBelongsToItAndTheScreenMiddleStaysFree) {
    ShopIsland island;
    island.WalkIn();
    island.Run(0.7);
    const SceneObject& title = *island.scene.FindObject("Title");
    island.engine.Pointer().Press(ScreenRect(title, {10, 10}, island.engine.ScreenSize()).centre);
    island.Frames(1);
    EXPECT_TRUE(island.engine.PointerNow().takenByUI) << "a press on the board";
    // Released first, so that the press in the middle of the screen is a new one and not a drag
    // from the board.
    island.engine.Pointer().Release();
    island.Frames(1);

    // The character stands in the middle of the screen; a thumb there still walks it away.
    island.engine.Pointer().Press(island.engine.ScreenSize() * 0.5f);
    island.Frames(1);
    EXPECT_FALSE(island.engine.PointerNow().takenByUI);
    island.engine.Pointer().Release();
    island.Frames(1);
}
} // namespace
} // namespace isle
