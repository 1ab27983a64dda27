/*
 * Checks the university's upgrade panel: what a level costs, what each button reads, when a
 * purchase is refused, and how the open state is saved. OpenUniversity builds a scene with a
 * chosen price list and leaves the panel shown and settled, so a test can go straight to setting
 * coins or levels. Purchases go either through UpgradeButtonClick, whose result tells whether it
 * sold, or through a pointer tap. Coins and levels live in the scene's game data, while the button
 * texts follow them only after a purchase, a new ShowUpgradeMenu or a frame.
 */
#include <gtest/gtest.h>

#include "game/buildings/upgrade_button.h"
#include "game/buildings/upgrade_canvas.h"
#include "game/core/save_store.h"
#include "platform/render/text3d.h"
#include "tests/game/buildings/buildings_fixture.h"
#include "tests/support/log_capture.h"

namespace isle {
namespace {
using namespace buildings_test;
using UA = UpgradePlayerAbilities;

// The university, open, with the given price list and its panel shown.
struct OpenUniversity {
    BuildingScene s;
    // The prices are captured by value and set in the setup callback, so they are in place before
    // the building opens and the panel reads them.
    explicit OpenUniversity(std::vector<int> prices)
        : s("university", [prices](BuildingScene& s) { s.university->_prices = prices; }) {
        s.OpenAndSettle();
        s.university->ShowUpgradeMenu();
        // Half a second lets the buttons finish growing; scales and tap positions are taken from
        // the settled panel.
        s.Run(0.5f);
    }
    UpgradeButton& Button(UA ability) {
        return *s.university->_upgradeCanvas->_upgradeButtons[Index(ability)];
    }
    std::string Price(UA ability) { return Button(ability)._priceText->text; }
    // Returns a reference, so tests set the purse by assigning to it.
    int& Coins() { return s.Inventory(ResourceType::Coin); }
    int Level(UA ability) { return s.game->Data.PlayerLevels[Index(ability)]; }
};

TEST(University, ALevelCostsItsPriceAndTheButtonShowsTheNext) {
    testing::LogCapture log;
    OpenUniversity u({10, 20});
    EXPECT_EQ(u.Price(UA::Axe), "10");
    // Exactly the price is enough: 10 coins buy the level priced 10 and leave 0.
    u.Coins() = 10;
    EXPECT_TRUE(u.s.university->UpgradeButtonClick(u.Button(UA::Axe)));
    EXPECT_EQ(u.Coins(), 0);
    EXPECT_EQ(u.Level(UA::Axe), 1);
    EXPECT_EQ(u.Price(UA::Axe), "20");
    EXPECT_EQ(u.Price(UA::Pickaxe), "10") << "each ability has its own level";
    EXPECT_TRUE(log.Has("Улучшаем параметр Axe"));
    // One coin short of the second price, 20. A refusal must leave both the coins and the level as
    // they were.
    u.Coins() = 19;
    EXPECT_FALSE(u.s.university->UpgradeButtonClick(u.Button(UA::Axe)));
    EXPECT_EQ(u.Coins(), 19);
    EXPECT_EQ(u.Level(UA::Axe), 1);
}

TEST(University, AtTheEndOfThePriceListAnAbilityReadsMaxAndBuysNothing) {
    OpenUniversity u({10, 20});
    // Levels index the price list, so with two prices level 2 is past the last index, 1. It is
    // written straight into the game data, and the panel has to be shown again to pick it up.
    u.s.game->Data.PlayerLevels[Index(UA::Sword)] = 2;
    u.s.university->ShowUpgradeMenu();
    EXPECT_EQ(u.Price(UA::Sword), "MAX");
    // Far more than either price, so the refusal can only come from the list having ended.
    u.Coins() = 1000;
    EXPECT_FALSE(u.s.university->UpgradeButtonClick(u.Button(UA::Sword)));
    EXPECT_EQ(u.Coins(), 1000);
    EXPECT_EQ(u.Level(UA::Sword), 2);
}

TEST(University, UpgradeButtonsAreTappedThroughThePointerAndOnlyAPurchaseIsFelt) {
    OpenUniversity u({10, 20});
    u.Coins() = 5;
    // The tap itself reports true even though the purchase is refused; the refusal shows in the
    // level and the counter.
    ASSERT_TRUE(u.s.TapAt(u.Button(UA::Hand).GetTransform().Position()));
    EXPECT_EQ(u.Level(UA::Hand), 0);
    EXPECT_EQ(u.s.engine.GetHaptics().Taps(), 0u) << "a refusal is seen and heard, not felt";
    EXPECT_EQ(u.Button(UA::Hand).Refusals(), 1);
    // 15 coins less the price of 10 leave 5. The haptic count runs on from the refused tap, so 1
    // at the end belongs to the purchase alone.
    u.Coins() = 15;
    ASSERT_TRUE(u.s.TapAt(u.Button(UA::Hand).GetTransform().Position()));
    EXPECT_EQ(u.Level(UA::Hand), 1);
    EXPECT_EQ(u.Coins(), 5);
    EXPECT_EQ(u.s.engine.GetHaptics().Taps(), 1u);
}

// Each button reads its level and the next level's effect, is lit while the coins reach its
// price and dimmed with the price in red while they do not; a refused tap shakes it.
TEST(University, ButtonsLightUpWithTheCoinsAndARefusalShakes) {
    OpenUniversity u({10, 20});
    UpgradeButton& axe = u.Button(UA::Axe);
    UpgradeButton& sword = u.Button(UA::Sword);
    struct Case {
        int coins;
        bool lit;
    };
    // The amounts go back and forth over the price of 10, with 9 and 10 at its edge, so the button
    // has to dim again as well as light up. One frame per case is enough, with no click or new
    // show. The last case leaves 500 coins for the purchase below.
    for (const Case& c : {Case{5, false}, Case{10, true}, Case{9, false}, Case{500, true}}) {
        u.Coins() = c.coins;
        u.s.Run(kFrame);
        EXPECT_EQ(axe.Affordable(), c.lit) << c.coins;
        EXPECT_EQ(axe._plate->color, c.lit ? axe._plateColor : axe._dimPlateColor) << c.coins;
        EXPECT_EQ(axe._priceText->color, c.lit ? axe._priceColor : axe._shortPriceColor) << c.coins;
    }
    // The label is one above the stored level, so an ability at level 0 reads "Lv 1".
    EXPECT_EQ(axe._levelText->text, "Lv 1");
    EXPECT_EQ(axe._effectText->text, "chop 1\u21922");
    EXPECT_EQ(sword._effectText->text, "hit 1\u21922") << "the character's own damage, plus the level";
    ASSERT_TRUE(u.s.university->UpgradeButtonClick(axe));
    u.s.Run(kFrame);
    EXPECT_EQ(axe._levelText->text, "Lv 2");
    EXPECT_EQ(axe._effectText->text, "chop 2\u21923");

    u.Coins() = 0;
    ASSERT_TRUE(u.s.TapAt(sword.GetTransform().Position()));
    EXPECT_EQ(sword.Refusals(), 1);
    EXPECT_EQ(u.Level(UA::Sword), 0);
    // The shake moves the face inside the button, not the button's own transform, and is read
    // before any further time is run.
    EXPECT_NE(sword._face->LocalPosition(), Vec3{0}) << "shaking";
    u.s.Run(0.4f);
    EXPECT_EQ(sword._face->LocalPosition(), Vec3{0}) << "settled back";
    EXPECT_EQ(axe.Refusals(), 0);
}

TEST(University, ShowingTwiceRefreshesThePricesAndAHideRightAfterAShowLetsTheButtonsGrow) {
    OpenUniversity u({10, 20});
    UpgradeButton& axe = u.Button(UA::Axe);
    // The resting scale, taken after the opening growth has ended.
    const Vec3 rest = axe.GetTransform().LocalScale();
    u.s.game->Data.PlayerLevels[Index(UA::Axe)] = 1;
    u.s.university->ShowUpgradeMenu();
    EXPECT_EQ(u.Price(UA::Axe), "20");
    // Little more than a frame: a growth started again by the second show would still be visible
    // in the scale.
    u.s.Run(0.02f);
    EXPECT_EQ(axe.GetTransform().LocalScale(), rest) << "no second pop";

    u.s.university->HideUpgradeMenu();
    u.s.Run(0.5f);
    EXPECT_FALSE(axe.IsShown());
    // No frame runs between this show and the hide, unlike the hide above, which met fully grown
    // buttons and did put them away.
    u.s.university->ShowUpgradeMenu();
    u.s.university->HideUpgradeMenu(); // still too small to be hidden
    u.s.Run(0.5f);
    EXPECT_TRUE(axe.IsShown());
}

TEST(University, ItsRecordKeepsItOpenAcrossLaunches) {
    BuildingScene first("university");
    first.OpenAndSettle();
    EXPECT_TRUE(first.university->_buildingInteractionZone->ActiveSelf());
    const UniversityData saved = Load(first.engine.GetStorage().Files(), "university", UniversityData{});
    EXPECT_TRUE(saved.IsOpen);

    // The second scene has storage of its own, so the record is written in its setup, before the
    // building reads it. Nothing calls OpenAndSettle here; the record alone has to open the
    // university.
    BuildingScene again("university", [](BuildingScene& s) {
        Save(s.engine.GetStorage().Files(), "university", UniversityData{.IsOpen = true});
    });
    again.Run(0.1f);
    EXPECT_TRUE(again.university->IsOpen());
    EXPECT_TRUE(again.university->_buildingModel->ActiveSelf());
    EXPECT_TRUE(again.site->IsDone());
}
} // namespace
} // namespace isle
