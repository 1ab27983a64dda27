/*
 * Drives the panels of a conversion building more directly than through presses: the progress bar,
 * the deploy buttons, the army counter and the sign that says what is missing. Most steps call the
 * canvas or a button themselves and run a few frames, so what is checked is how the drawing
 * follows those calls and, in the last test, the inventory.
 */
#include <gtest/gtest.h>

#include "game/buildings/world_fill.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text3d.h"
#include "tests/game/buildings/buildings_fixture.h"

namespace isle {
namespace {
using namespace buildings_test;
using RT = ResourceType;

TEST(ConversionPanels, TheCycleBarIsFullJustBeforeTheCycleEnds) {
    BuildingScene s("sawmill");
    s.OpenAndSettle();
    ResourceConversionCanvas& progress = *s.building->_conversionCanvas;
    // Started by hand with a 10 s cycle, so no batch has to be paid. The bar becomes full
    // somewhere between 9.3 and 9.6 s, before the cycle is over.
    progress.StartResourceProccess(3, 10);
    EXPECT_EQ(progress._resourceCounterText->text, "3");
    EXPECT_EQ(progress._resourceCounterTextShadow->text, "3");
    s.Run(9.3f);
    EXPECT_LT(progress._resourceProccessFiller->FillAmount(), 1.0f);
    s.Run(0.3f);
    EXPECT_FLOAT_EQ(progress._resourceProccessFiller->FillAmount(), 1.0f);
}

TEST(ConversionPanels, TheArmyCounterShowsWithTheAllButtonAndOnlyWithASignedOneButton) {
    BuildingScene s("warriors");
    s.OpenAndSettle();
    ResourceDeployingCanvas& panel = s.Deploy();
    panel.UpdateCounter(4, 10);
    EXPECT_EQ(panel._fighterCounter->text, "") << "stored, not drawn";
    // The last argument decides whether the one button brings the max sign and the counter with
    // it; the all button brings both by itself.
    panel.ShowButtonOne(RT::Apple, 5, RT::Warrior, 1, false);
    EXPECT_FALSE(panel._maxSign->ActiveSelf());
    EXPECT_EQ(panel._fighterCounter->text, "");
    panel.ShowButtonAll(RT::Apple, 10, RT::Warrior, 2);
    EXPECT_TRUE(panel._maxSign->ActiveSelf());
    EXPECT_EQ(panel._fighterCounter->text, "4/10");
    panel.HideButtons();
    EXPECT_FALSE(panel._maxSign->ActiveSelf());
    EXPECT_EQ(panel._fighterCounter->text, "");
}

TEST(ConversionPanels, ButtonsPopOnlyFromHiddenAndHideOnlyWhenShown) {
    BuildingScene s("sawmill");
    s.OpenAndSettle();
    ConverseResourceButton& one = s.One();
    const Vec3 rest = one.defaultScale;
    EXPECT_FALSE(one.IsShown());
    one.HideConverseButton();
    s.Run(0.5f);
    EXPECT_EQ(one.GetTransform().LocalScale(), Vec3{0}) << "hiding a hidden button does nothing";
    one.ShowConverseButton();
    s.Run(0.45f);
    EXPECT_EQ(one.GetTransform().LocalScale(), rest);
    one.Initialize(RT::Wood, RT::Plank, 9, 3);
    // A second pop would still be under way 0.05 s later, and the scale would be off its rest
    // value.
    one.ShowConverseButton();
    s.Run(0.05f);
    EXPECT_EQ(one.GetTransform().LocalScale(), rest) << "shown already: only the texts change";
    EXPECT_EQ(one._resourceFromText->text, "9");
    EXPECT_EQ(one._resourceToImage->sprite, "icon.plank");
}

TEST(ConversionPanels, HidingWhileTheBackgroundFadesInFadesOutFromFull) {
    BuildingScene s("sawmill");
    s.OpenAndSettle();
    ResourceDeployingCanvas& panel = s.Deploy();
    panel.ShowButtonOne(RT::Wood, 3, RT::Plank, 1, false);
    s.Run(0.1f);
    // Makes sure the fade has not got far, or the jump to full at HideButtons would prove nothing.
    ASSERT_LT(panel._resourceBackground->color.a, 0.9f);
    panel.HideButtons();
    EXPECT_GT(panel._resourceBackground->color.a, 0.9f) << "from full, one frame into the fade";
    s.Run(0.5f);
    EXPECT_FLOAT_EQ(panel._resourceBackground->color.a, 0.0f);
}
// A button the inventory can no longer pay turns grey with what is missing in place of its
// numbers; a panel left with no button says what the next batch needs. Both follow the
// inventory as it changes.
TEST(ConversionPanels, WhatIsMissingFollowsTheInventory) {
    BuildingScene s("sawmill");
    s.OpenAndSettle();
    ConverseResourceButton& one = s.One();
    ResourceDeployingCanvas& panel = s.Deploy();
    auto dimmed = [&] { return one._plate->color == one._dimPlateColor; };
    s.Inventory(RT::Wood) = 4;
    s.building->CheckToShowDeployButtons();
    s.Run(0.5f);
    ASSERT_TRUE(one.IsShown());
    EXPECT_FALSE(dimmed());
    EXPECT_FALSE(one._needText->Object().ActiveSelf());
    EXPECT_EQ(one._resourceFromText->text, "3");

    struct Step {
        int wood;
        bool dimmed;
        const char* need;
    };
    // A batch costs 3 wood, so with 1 held 2 are missing and with none 3. One frame is enough for
    // the button to change, with no new call to the building.
    for (const Step& step : {Step{1, true, "need 2"}, Step{0, true, "need 3"}, Step{4, false, ""}}) {
        s.Inventory(RT::Wood) = step.wood;
        s.Run(kFrame);
        EXPECT_EQ(dimmed(), step.dimmed) << step.wood;
        EXPECT_EQ(one._needText->Object().ActiveSelf(), step.dimmed) << step.wood;
        EXPECT_EQ(one._resourceFromText->Object().ActiveSelf(), !step.dimmed) << step.wood;
        if (step.dimmed) EXPECT_EQ(one._needText->text, step.need);
    }
    EXPECT_FALSE(panel._needSign->ActiveSelf()) << "a button is still up";

    // Pays 3 of the 4 wood. The 1 left buys no batch, so the button goes and the sign takes over
    // with 3 - 1 = 2 missing.
    s.building->DeployButtonPressed(false);
    s.Run(0.6f);
    ASSERT_FALSE(one.IsShown());
    EXPECT_TRUE(panel._needSign->ActiveSelf());
    EXPECT_EQ(panel._needText->text, "need 2");
    EXPECT_EQ(panel._needIcon->sprite, "icon.wood");
    s.Inventory(RT::Wood) = 0;
    s.Run(kFrame);
    EXPECT_EQ(panel._needText->text, "need 3");
    s.Inventory(RT::Wood) = 3;
    s.Run(kFrame);
    EXPECT_FALSE(panel._needSign->ActiveSelf()) << "nothing is missing";
    // Brings the sign back first, so that hiding the panel has something to take down; it must go
    // at once, without another frame.
    s.Inventory(RT::Wood) = 0;
    s.Run(kFrame);
    panel.HideButtons();
    EXPECT_FALSE(panel._needSign->ActiveSelf()) << "the panel is gone";
}
} // namespace
} // namespace isle
