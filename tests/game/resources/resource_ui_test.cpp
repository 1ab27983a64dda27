/*
 * Checks the panel that lists the player's resources: its slide into view, the rows it shows, its
 * height and position, and the pulse of a row whose count changed. HudIsland builds the panel on
 * top of Island, and the tests alter counts in the controller's inventory and then ask the UI to
 * refresh. Two moments shape the timing: the counts last shown are loaded at 0.5 s, and the slide
 * starts after one second and is over by 1.6 s. Tests about layout or pulses therefore mostly
 * start at 1.6 s.
 */
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "game/resources/resource_ui.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"
#include "tests/game/resources/resources_fixture.h"

namespace isle {
namespace {
using namespace resources_test;
const Vec3 kDefaultPos{-250, 300, 0};

// Derives from Island, so the engine, scene and controller exist before this constructor builds
// the HUD in them.
struct HudIsland : Island {
    ResourceUI* ui = nullptr;
    UIImage* panel = nullptr;

    HudIsland() {
        scene.BeginBuild("Hud"); // created callbacks wait for the references, as in a scene load
        SceneObject* panelObject = scene.CreateObject("ResourcePanel");
        panelObject->transform.SetLocalPosition(kDefaultPos);
        panel = panelObject->AddComponent<UIImage>();
        panel->size = {180, 0};
        ui = scene.CreateObject("ResourceUI")->AddComponent<ResourceUI>();
        ui->_resourcePanelTransform = &panelObject->transform;
        for (int i = 0; i < ResourceUI::kRows; ++i) {
            SceneObject* row = scene.CreateObject("Row" + std::to_string(i), &panelObject->transform);
            // The row index equals the resource type's index; RowScale and the checks on
            // VisibleRows depend on that.
            ui->_resourcePanels[i] = row;
            ui->_resourceCountersText[i] =
                scene.CreateObject("Count", &row->transform)->AddComponent<UIText>();
        }
        scene.EndBuild();
    }
    // Changing the inventory alone shows nothing: the panel follows only when it is told to
    // update.
    void Set(ResourceType type, int count) {
        Count(type) = count;
        ui->UpdateResourcePanel();
    }
    float RowScale(ResourceType type) { return ui->_resourcePanels[Index(type)]->transform.LocalScale().x; }
    Vec3 PanelPos() { return panel->GetTransform().LocalPosition(); }
};

TEST(ResourceUI, SlidesInAfterASecondAndFillsFromTheInventory) {
    HudIsland island;
    island.Count(ResourceType::Apple) = 7;
    island.Frames(1);
    // The panel waits 1000 units to the right of its place until the slide begins.
    EXPECT_EQ(island.PanelPos().x, kDefaultPos.x + 1000);
    // The two times sit on either side of the 0.5 s load: the list is still empty at 0.45 s and
    // filled at 0.55 s, with one entry per resource type.
    island.RunUntil(0.45);
    EXPECT_TRUE(island.ui->LastResourceCount.empty());
    island.RunUntil(0.55);
    EXPECT_EQ(island.ui->LastResourceCount, (std::vector<int>{0, 7, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(island.ui->VisibleRows(), std::vector<int>{1});
    EXPECT_EQ(island.ui->_resourceCountersText[1]->text, "7");
    EXPECT_EQ(island.PanelPos().x, kDefaultPos.x + 1000); // still out of view
    island.RunUntil(1.2);
    EXPECT_GT(island.PanelPos().x, kDefaultPos.x);
    EXPECT_LT(island.PanelPos().x, kDefaultPos.x + 1000);
    island.RunUntil(1.6);
    // One row gives y = 300 - 30 + 200 = 470 and a height of 75.
    EXPECT_EQ(island.PanelPos(), Vec3(kDefaultPos.x, kDefaultPos.y - 30 + 200, 0));
    EXPECT_EQ(island.panel->size, Vec2(180, 75));
}

TEST(ResourceUI, PanelPositionAndHeightFollowTheVisibleRows) {
    struct Case {
        std::map<ResourceType, int> counts;
        std::vector<int> rows;
        float y, height;
    };
    // The y offset is 200 less 30 for each visible row: three rows give 200 - 90 = 110. The height
    // is 75 for one row and 65 more for each further one, so 205 for three, but 0 when no row
    // shows. A count of zero or below hides its row.
    const Case cases[] = {
        {{}, {}, kDefaultPos.y + 200, 0},
        {{{ResourceType::Iron, 1},
          {ResourceType::Wood, 12},
          {ResourceType::Stone, 3},
          {ResourceType::Coin, 0}},
         {0, 2, 7},
         kDefaultPos.y + 110,
         205},
        {{{ResourceType::Ore, -4}}, {}, kDefaultPos.y + 200, 0},
    };
    for (const Case& c : cases) {
        HudIsland island;
        // The slide has to be over first, as it moves the same position that is checked here.
        island.RunUntil(1.6);
        for (auto [type, count] : c.counts)
            island.Count(type) = count;
        island.ui->UpdateResourcePanel();
        EXPECT_EQ(island.ui->VisibleRows(), c.rows);
        EXPECT_EQ(island.PanelPos(), Vec3(kDefaultPos.x, c.y, 0));
        EXPECT_EQ(island.panel->size, Vec2(180, c.height));
        for (int row : c.rows)
            EXPECT_EQ(island.ui->_resourceCountersText[row]->text,
                      std::to_string(island.controller->Data.ResourceCountList[row]));
        // The shown rows stand one under another, top first, within the panel.
        float above = c.height / 2;
        // Each row must lie below the one before it, and the limits of plus and minus half the
        // height keep all of them inside the panel.
        for (int row : c.rows) {
            const float y = island.ui->_resourcePanels[row]->transform.LocalPosition().y;
            EXPECT_LT(y, above);
            EXPECT_GT(y, -c.height / 2);
            above = y;
        }
    }
}

TEST(ResourceUI, ASecondChangeWithinThePulseRestartsIt) {
    HudIsland island;
    island.RunUntil(1.6);
    island.Set(ResourceType::Wood, 1);
    // Seven frames are about 0.12 s, when the row is at its full 1.2.
    island.Frames(7);
    EXPECT_FLOAT_EQ(island.RowScale(ResourceType::Wood), 1.2f);
    island.Set(ResourceType::Wood, 2);
    // The first pulse would have shrunk the row back by now; the new one holds it up.
    island.Run(0.13);
    EXPECT_FLOAT_EQ(island.RowScale(ResourceType::Wood), 1.2f);
    // By now about 0.33 s have passed since the second change, so the restarted pulse has ended as
    // well. The row must return to exactly 1, not to the enlarged size it had when the pulse
    // restarted.
    island.Run(0.2);
    EXPECT_FLOAT_EQ(island.RowScale(ResourceType::Wood), 1.0f);
    EXPECT_EQ(island.ui->LastResourceCount[0], 2);
}

TEST(ResourceUI, ACountBackFromZeroPulsesOnlyWhenItDiffers) {
    HudIsland island;
    island.Count(ResourceType::Stone) = 3;
    island.RunUntil(1.6);
    island.Set(ResourceType::Stone, 0);
    island.Frames(3);
    EXPECT_TRUE(island.ui->VisibleRows().empty());
    EXPECT_EQ(island.RowScale(ResourceType::Stone), 1.0f);
    // Hiding a row leaves its last shown count at 3. That remembered number, not the zero, is what
    // the next update compares with.
    EXPECT_EQ(island.ui->LastResourceCount[2], 3);

    island.Set(ResourceType::Stone, 3); // the same as last shown: no pulse
    island.Frames(3);
    EXPECT_EQ(island.ui->VisibleRows(), std::vector<int>{2});
    EXPECT_EQ(island.RowScale(ResourceType::Stone), 1.0f);

    // No frame runs between these two updates, and 5 is still compared with the remembered 3, so
    // the row pulses.
    island.Set(ResourceType::Stone, 0);
    island.Set(ResourceType::Stone, 5);
    island.Frames(3);
    EXPECT_GT(island.RowScale(ResourceType::Stone), 1.0f);
    EXPECT_EQ(island.ui->LastResourceCount[2], 5);
}

TEST(ResourceUI, AnUpdateBeforeTheCountsAreLoadedShowsRowsWithoutPulsing) {
    HudIsland island;
    island.Frames(1);
    // At this point only one frame has run, so there is no earlier count to compare with: the row
    // appears but has no reason to pulse.
    island.Set(ResourceType::Plank, 4);
    island.Frames(3);
    EXPECT_TRUE(island.ui->LastResourceCount.empty());
    EXPECT_EQ(island.ui->VisibleRows(), std::vector<int>{5});
    EXPECT_EQ(island.RowScale(ResourceType::Plank), 1.0f);
    // Loaded at 0.5 s with the count it has by then; later changes pulse.
    island.RunUntil(0.6);
    EXPECT_EQ(island.ui->LastResourceCount[5], 4);
    island.Set(ResourceType::Plank, 6);
    island.Frames(3);
    EXPECT_GT(island.RowScale(ResourceType::Plank), 1.0f);
}
} // namespace
} // namespace isle
