/*
 * Checks the panels of a conversion building directly: the progress canvas with its bar and
 * counter, and the deploying canvas with its two buttons, army counter and background. The tests
 * call the show, hide and start methods themselves and then run simulated time to look at
 * animations midway and at rest. The buildings come from BuildingScene and are opened first, but
 * nothing is paid.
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
    progress.StartResourceProccess(3, 10);
    EXPECT_EQ(progress._resourceCounterText->text, "3");
    EXPECT_EQ(progress._resourceCounterTextShadow->text, "3");
    // For a cycle of 10 s the bar must still be short of full at 9.3 s and full by 9.6 s, so the
    // player sees it filled before the product appears.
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
    // The last argument leaves the sign off, and without the sign the counter stays blank although
    // 4 of 10 is already stored.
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
    // Taken from defaultScale, because the button is hidden and its current scale is zero.
    const Vec3 rest = one.defaultScale;
    EXPECT_FALSE(one.IsShown());
    one.HideConverseButton();
    s.Run(0.5f);
    EXPECT_EQ(one.GetTransform().LocalScale(), Vec3{0}) << "hiding a hidden button does nothing";
    one.ShowConverseButton();
    s.Run(0.45f);
    EXPECT_EQ(one.GetTransform().LocalScale(), rest);
    one.Initialize(RT::Wood, RT::Plank, 9, 3);
    one.ShowConverseButton();
    // A pop started again would have the button off its resting scale this soon, so the short wait
    // would expose it.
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
    ASSERT_LT(panel._resourceBackground->color.a, 0.9f);
    // No time runs between the two alpha checks, so the step from below 0.9 to above it is made by
    // HideButtons itself.
    panel.HideButtons();
    EXPECT_GT(panel._resourceBackground->color.a, 0.9f) << "from full, one frame into the fade";
    s.Run(0.5f);
    EXPECT_FLOAT_EQ(panel._resourceBackground->color.a, 0.0f);
}
} // namespace
} // namespace isle
