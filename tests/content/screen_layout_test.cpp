/*
 * Loads the whole game scene on several screen shapes and measures where its corner elements land.
 * Each case gets its own engine: size and insets are set, the scene is loaded, the curtain is
 * checked after one frame, and the other elements only after the display has settled with full
 * counts. Rectangles from ScreenRect are turned into upright boxes, which are then compared with
 * the safe area and with each other.
 */
#include <gtest/gtest.h>

#include "content/scenes.h"
#include "game/core/game_controller.h"
#include "game/resources/resource_ui.h"
#include "platform/core/engine.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_layout.h"

namespace isle {
namespace {
struct Box {
    Vec2 min, max;
    // The comparisons are strict, so boxes that merely share an edge do not overlap.
    bool Overlaps(const Box& o) const {
        return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y;
    }
};

Box BoundsOf(const SceneObject& object, Vec2 size, Vec2 screen) {
    const UIRect r = ScreenRect(object, size, screen);
    // Adding the absolute axes gives the half size of the upright box around a rectangle at any
    // angle: axes (50, 0) and (0, 20) reach (50, 20).
    const Vec2 reach = glm::abs(r.axisX) + glm::abs(r.axisY);
    return {r.centre - reach, r.centre + reach};
}

// The game's own screen on phones of every shape: the resource display with every row
// shown, the settings switches and the curtain, after the display has slid in.
TEST(GameScreenLayout, TheCornersElementsSitInsideTheSafeAreaAndApart) {
    struct Case {
        const char* what;
        Vec2 screen;
        ScreenInsets safe;
    };
    const Case cases[] = {
        {"reference phone", {720, 1280}, {}},
        {"tall phone", {1170, 2532}, {}},
        {"tall phone with a notch and a home bar", {1170, 2532}, {0, 0, 141, 102}},
        {"wide old phone", {1080, 1920}, {0, 0, 72, 0}},
        {"small phone", {480, 854}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine engine;
        engine.SetScreenSize(c.screen);
        engine.UI().SetSafeInsets(c.safe);
        content::RegisterScenes(engine);
        engine.LoadScene(content::kGameScene);
        engine.Frame(1.0f / 60.0f);

        Scene& scene = engine.GetScene();
        SceneObject* curtain = scene.FindObject("BlackCurtain");
        ASSERT_NE(curtain, nullptr);
        const UIRect cover = ScreenRect(*curtain, curtain->GetComponent<UIImage>()->size, c.screen);
        // A rectangle that contains all four corners contains the whole screen between them.
        for (Vec2 corner : {Vec2{0, 0}, Vec2{c.screen.x, 0}, c.screen, Vec2{0, c.screen.y}})
            EXPECT_TRUE(cover.Contains(corner)) << "the curtain misses a corner";

        for (int i = 0; i < 120; ++i)
            engine.Frame(1.0f / 60.0f);
        // Every kind held, with big counts: the display at its tallest and widest.
        for (int& count : GameController::Instance->Data.ResourceCountList)
            count = 9999;
        // The counts were written straight into the data, so the panel is refreshed by hand and
        // then given 60 frames, one second, to settle.
        ResourceUI::Instance->UpdateResourcePanel();
        for (int i = 0; i < 60; ++i)
            engine.Frame(1.0f / 60.0f);

        std::vector<std::pair<std::string, Box>> boxes;
        for (const char* name : {"ResourceDisplay", "SoundToggle", "VibrationToggle"}) {
            SceneObject* o = scene.FindObject(name);
            ASSERT_NE(o, nullptr) << name;
            boxes.push_back({name, BoundsOf(*o, o->GetComponent<UIImage>()->size, c.screen)});
        }
        // Screen y grows upwards here: the bottom inset raises the minimum and the top inset
        // lowers the maximum.
        const Box safe{{c.safe.left, c.safe.bottom}, c.screen - Vec2{c.safe.right, c.safe.top}};
        for (size_t i = 0; i < boxes.size(); ++i) {
            const auto& [name, b] = boxes[i];
            EXPECT_GE(b.min.x, safe.min.x - 0.01f) << name;
            EXPECT_GE(b.min.y, safe.min.y - 0.01f) << name;
            EXPECT_LE(b.max.x, safe.max.x + 0.01f) << name;
            EXPECT_LE(b.max.y, safe.max.y + 0.01f) << name;
            for (size_t j = 0; j < i; ++j)
                EXPECT_FALSE(b.Overlaps(boxes[j].second)) << name << " covers " << boxes[j].first;
        }
        // The display reads at the same share of the screen's width on every phone.
        const Box& panel = boxes[0].second;
        // The panel is boxes[0] because "ResourceDisplay" comes first in the name list. On a 1080
        // wide screen the expected width is 255, give or take 10.8.
        EXPECT_NEAR((panel.max.x - panel.min.x) / c.screen.x, 170.0f / 720, 0.01f);
        EXPECT_LT(panel.min.x - safe.min.x, c.screen.x * 0.05f) << "hangs from the left edge";
        EXPECT_LT(safe.max.y - panel.max.y, c.screen.y * 0.12f) << "hangs from the top edge";
    }
}
} // namespace
} // namespace isle
