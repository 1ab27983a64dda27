/*
 * Checks the texts, icon and scale pulse of a requirement panel, frame by frame. PanelFixture
 * brings a panel to rest at scale 2 showing 0 of 10; the tests then update the amounts, step the
 * engine and compare the scale with its rest value and its peak of 2.2.
 */
#include <gtest/gtest.h>

#include "game/island/resource_requirement_panel.h"
#include "platform/core/engine.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text3d.h"
#include "tests/game/island/island_fixture.h"

namespace isle {
namespace {
using island_test::kFrame;

struct PanelFixture {
    Engine engine;
    Scene& scene = engine.GetScene();
    SceneObject* holder = scene.CreateObject("Holder");
    ResourceRequirementPanel* panel = island_test::MakePanel(scene, &holder->transform);
    // Differs from 1, so a pulse that settled at unit scale instead of the panel's own would be
    // noticed.
    const Vec3 rest{2, 2, 2};

    PanelFixture() {
        // Has to precede the first frame, when the panel reads its rest scale.
        panel->GetTransform().SetLocalScale(rest);
        engine.Frame(kFrame); // the panel takes its rest scale
        panel->InitializeRequirementPanel(0, 10, "icon.wood");
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            engine.Frame(kFrame);
    }
    std::string Current() const { return panel->_currentCountText->text; }
    std::string Total() const { return panel->_totalCountText->text; }
    float Scale() const { return panel->GetTransform().LocalScale().x; }
};

TEST(ResourceRequirementPanel, ShowsTheAmountsAndKeepsTheIconOnAPlainInitialise) {
    PanelFixture f;
    EXPECT_EQ(f.Current(), "0");
    EXPECT_EQ(f.Total(), "/10");
    EXPECT_EQ(f.panel->_resourceSprite->sprite, "icon.wood");
    // The amounts are shown as given: a negative count is not raised to 0.
    f.panel->InitializeRequirements(-3, 1);
    EXPECT_EQ(f.Current(), "-3");
    EXPECT_EQ(f.Total(), "/1");
    EXPECT_EQ(f.panel->_resourceSprite->sprite, "icon.wood");
    EXPECT_FLOAT_EQ(f.Scale(), 2) << "initialising gives no pulse";
    f.Frames(5);
    EXPECT_FLOAT_EQ(f.Scale(), 2);
}

// The checks fall 5, 8, 9 and 15 frames after the update; 15 frames at 60 a second are the quarter
// second.
TEST(ResourceRequirementPanel, APulseGrowsHoldsAndSettlesBackAQuarterSecondLater) {
    PanelFixture f;
    f.panel->UpdateRequirementPanel(1, 10);
    EXPECT_EQ(f.Current(), "1");
    // Each half's first write comes inside the call that starts it, a frame ahead.
    f.Frames(5);
    EXPECT_NEAR(f.Scale(), 2.2f, 1e-4);
    f.Frames(3);
    EXPECT_NEAR(f.Scale(), 2.2f, 1e-4) << "held between the two halves";
    f.Frames(1);
    EXPECT_LT(f.Scale(), 2.2f);
    f.Frames(6);
    EXPECT_FLOAT_EQ(f.Scale(), 2);
}

TEST(ResourceRequirementPanel, TheSameAmountsChangeNothingEvenDuringAPulse) {
    PanelFixture f;
    f.panel->UpdateRequirementPanel(1, 10);
    f.Frames(3);
    const float midway = f.Scale();
    // Rewriting "1" with "1" could not be seen, so a marker stands in the text; it survives if the
    // update is skipped.
    f.panel->_currentCountText->text = "marker";
    f.panel->UpdateRequirementPanel(1, 10);
    EXPECT_EQ(f.Current(), "marker") << "no text rewritten";
    f.Frames(1);
    // Were the pulse stopped, the scale would stay at midway.
    EXPECT_GT(f.Scale(), midway) << "the first pulse goes on";
}

TEST(ResourceRequirementPanel, ASecondUpdateRestartsThePulseFromTheCurrentScale) {
    PanelFixture f;
    f.panel->UpdateRequirementPanel(1, 10);
    f.Frames(3); // 0.05 s: partly grown
    const float partly = f.Scale();
    ASSERT_GT(partly, 2);
    ASSERT_LT(partly, 2.2f);
    f.panel->UpdateRequirementPanel(2, 10);
    EXPECT_GE(f.Scale(), partly) << "the new pulse starts where the old one was";
    // Now 15 frames have passed since the first update, when that pulse alone would be back at 2.
    // A larger scale shows that the second one governs.
    f.Frames(12);
    EXPECT_GT(f.Scale(), 2) << "the first pulse's shrink was stopped";
    f.Frames(3); // 0.25 s after the second update
    EXPECT_FLOAT_EQ(f.Scale(), 2);
}

TEST(ResourceRequirementPanel, WhileHiddenOnlyTheTextsChangeAndNoPulseComesLater) {
    PanelFixture f;
    f.holder->SetActive(false);
    f.panel->UpdateRequirementPanel(4, 10);
    EXPECT_EQ(f.Current(), "4");
    f.holder->SetActive(true);
    // Ten frames are fewer than the 15 a pulse needs, so one started on showing would still be
    // visible here.
    f.Frames(10);
    EXPECT_FLOAT_EQ(f.Scale(), 2);
    // The amount must differ from 4, because an unchanged update gives no pulse.
    f.panel->UpdateRequirementPanel(5, 10);
    f.Frames(6);
    EXPECT_GT(f.Scale(), 2) << "shown again, it pulses";
}
} // namespace
} // namespace isle
