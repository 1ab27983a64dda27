#include <gtest/gtest.h>

#include <functional>

#include "platform/core/engine.h"
#include "platform/ui/canvas.h"
#include "platform/ui/screen_layout.h"
#include "platform/ui/ui_anchor.h"
#include "platform/ui/ui_builders.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_layout.h"

namespace isle {
namespace {
constexpr float kFrame = 1.0f / 60.0f;

TEST(ScreenLayout, TheReferenceScreenScalesByTheSmallerRatio) {
    struct Case {
        Vec2 screen;
        float scale;
        Vec2 size; // the canvas in reference units
    };
    const Case cases[] = {
        {{720, 1280}, 1, {720, 1280}},
        {{1170, 2532}, 1.625f, {720, 1558.15f}}, // a tall phone: width decides
        {{1440, 2560}, 2, {720, 1280}},
        {{1280, 720}, 0.5625f, {2275.56f, 1280}}, // turned sideways: height decides
        {{360, 640}, 0.5f, {720, 1280}},
    };
    Canvas canvas;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen.x << "x" << c.screen.y);
        const CanvasFrame f = FrameOf(canvas, c.screen, {});
        EXPECT_NEAR(f.scale, c.scale, 1e-4f);
        EXPECT_NEAR(f.size.x, c.size.x, 0.05f);
        EXPECT_NEAR(f.size.y, c.size.y, 0.05f);
    }
    canvas.scaleWithScreen = false;
    EXPECT_EQ(FrameOf(canvas, {1170, 2532}, {}).scale, 1);
}

// Elements pinned to every corner and edge of screens with and without notches: each
// lands inside the screen and clear of the notch, and none covers another.
TEST(ScreenLayout, AnchoredElementsStayInsideTheSafeAreaOfEveryScreen) {
    struct Case {
        const char* what;
        Vec2 screen;
        ScreenInsets safe;
    };
    const Case cases[] = {
        {"reference phone", {720, 1280}, {}},
        {"tall phone with a notch", {1170, 2532}, {0, 0, 141, 102}},
        {"browser at ratio 3", {1170, 2532}, {0, 0, 0, 0}},
        {"small old phone", {480, 800}, {}},
        {"sideways with a notch on the left", {2532, 1170}, {141, 141, 0, 63}},
        {"oversized insets", {720, 1280}, {500, 500, 900, 900}},
    };
    const Vec2 anchors[] = {{-1, 1}, {0, 1}, {1, 1}, {-1, 0}, {1, 0}, {-1, -1}, {0, -1}, {1, -1}};
    const Vec2 size{160, 90};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine engine;
        engine.SetScreenSize(c.screen);
        engine.UI().SetSafeInsets(c.safe);
        Scene& scene = engine.GetScene();
        SceneObject* root = scene.CreateObject("Canvas");
        root->AddComponent<Canvas>();
        std::vector<SceneObject*> placed;
        for (Vec2 a : anchors) {
            // Inset by half its size from the anchor, as a corner's element is built.
            SceneObject* holder = AddAnchoredHolder(scene, "Holder", root->transform, a);
            SceneObject* e = scene.CreateObject("Element", &holder->transform);
            e->transform.SetLocalPosition({-a * (size * 0.5f + Vec2{12}), 0});
            e->AddComponent<UIImage>()->size = size;
            placed.push_back(e);
        }
        engine.Frame(kFrame);
        const bool roomy = c.safe.left + c.safe.right < c.screen.x / 2;
        const Vec2 lo{c.safe.left, c.safe.bottom}, hi = c.screen - Vec2{c.safe.right, c.safe.top};
        std::vector<std::pair<Vec2, Vec2>> boxes;
        for (SceneObject* e : placed) {
            const UIRect r = ScreenRect(*e, size, c.screen);
            const Vec2 bmin = r.centre - glm::abs(r.axisX) - glm::abs(r.axisY);
            const Vec2 bmax = r.centre + glm::abs(r.axisX) + glm::abs(r.axisY);
            EXPECT_GE(bmin.x, -0.01f);
            EXPECT_GE(bmin.y, -0.01f);
            EXPECT_LE(bmax.x, c.screen.x + 0.01f);
            EXPECT_LE(bmax.y, c.screen.y + 0.01f);
            if (!roomy) continue; // insets that leave no room are only kept on the screen
            EXPECT_GE(bmin.x, lo.x - 0.01f);
            EXPECT_GE(bmin.y, lo.y - 0.01f);
            EXPECT_LE(bmax.x, hi.x + 0.01f);
            EXPECT_LE(bmax.y, hi.y + 0.01f);
            for (const auto& [omin, omax] : boxes)
                EXPECT_FALSE(bmin.x < omax.x && omin.x < bmax.x && bmin.y < omax.y && omin.y < bmax.y);
            boxes.push_back({bmin, bmax});
        }
    }
}

TEST(ScreenLayout, AFullScreenImageCoversTheScreenAndFollowsAResize) {
    Engine engine;
    engine.SetScreenSize({720, 1280});
    engine.UI().SetSafeInsets({0, 0, 120, 80}); // a notch does not cut the curtain
    Scene& scene = engine.GetScene();
    SceneObject* root = scene.CreateObject("Canvas");
    root->AddComponent<Canvas>();
    // Even inside a group that was moved away from the centre.
    SceneObject* group = scene.CreateObject("Group", &root->transform);
    group->transform.SetLocalPosition({200, -300, 0});
    UIImage* curtain = AddFullScreenImage(scene, "Curtain", group->transform, Color{0, 0, 0, 1}, true);
    for (Vec2 screen : {Vec2{720, 1280}, Vec2{1170, 2532}, Vec2{2532, 1170}, Vec2{390, 844}}) {
        SCOPED_TRACE(testing::Message() << screen.x << "x" << screen.y);
        engine.SetScreenSize(screen);
        engine.Frame(kFrame);
        const UIRect r = ScreenRect(curtain->Object(), curtain->size, screen);
        for (Vec2 corner : {Vec2{0, 0}, Vec2{screen.x, 0}, screen, Vec2{0, screen.y}})
            EXPECT_TRUE(r.Contains(corner));
    }
    // Sized by someone else while it stands still, it covers the screen again by the next frame.
    curtain->size = {10, 10};
    engine.Frame(kFrame);
    const UIRect r = ScreenRect(curtain->Object(), curtain->size, {390, 844});
    EXPECT_TRUE(r.Contains({0, 0}) && r.Contains({390, 844}));
}

// Laid out again only when something it stands on changed, it still follows every change:
// a holder moved by hand goes back, one whose group moved stays on its corner, a resize
// moves it.
TEST(ScreenLayout, AnAnchoredElementStaysPinnedThroughEveryChange) {
    Engine engine;
    engine.SetScreenSize({720, 1280});
    Scene& scene = engine.GetScene();
    SceneObject* root = scene.CreateObject("Canvas");
    root->AddComponent<Canvas>();
    SceneObject* group = scene.CreateObject("Group", &root->transform);
    SceneObject* holder = AddAnchoredHolder(scene, "Holder", group->transform, {1, 1});
    SceneObject* e = scene.CreateObject("Element", &holder->transform);
    const Vec2 size{100, 60};
    e->transform.SetLocalPosition({-size * 0.5f, 0});
    e->AddComponent<UIImage>()->size = size;
    const auto corner = [&](Vec2 screen) {
        const UIRect r = ScreenRect(*e, size, screen);
        return r.centre + glm::abs(r.axisX) + glm::abs(r.axisY);
    };
    engine.Frame(kFrame);
    const Vec2 pinned = corner({720, 1280});
    EXPECT_NEAR(pinned.x, 720, 0.5f);
    EXPECT_NEAR(pinned.y, 1280, 0.5f);
    const struct Step {
        const char* what;
        std::function<void()> change;
        Vec2 screen;
    } steps[] = {
        {"still", [] {}, {720, 1280}},
        {"holder moved by hand",
         [&] {
             holder->transform.SetLocalPosition({-50, 20, 0});
         },
         {720, 1280}},
        {"group moved",
         [&] {
             group->transform.SetLocalPosition({120, -80, 0});
         },
         {720, 1280}},
        {"screen turned", [] {}, {1280, 720}},
        {"canvas moved",
         [&] {
             root->transform.SetLocalPosition({30, 40, 0});
         },
         {1280, 720}},
        {"group moved onto a canvas that counts in pixels",
         [&] {
             SceneObject* pixels = scene.CreateObject("PixelCanvas");
             pixels->AddComponent<Canvas>()->scaleWithScreen = false;
             group->transform.SetParent(&pixels->transform, false);
         },
         {720, 1280}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        engine.SetScreenSize(step.screen);
        engine.Frame(kFrame);
        const Vec2 at = corner(step.screen);
        EXPECT_NEAR(at.x, step.screen.x, 0.5f);
        EXPECT_NEAR(at.y, step.screen.y, 0.5f);
    }
}

// A press on a panel that takes taps is the UI's even with no button under it: the
// joystick and the world never see it. A panel that lets taps through claims nothing.
TEST(ScreenLayout, APanelThatTakesTapsKeepsThePressFromTheWorld) {
    struct Case {
        const char* what;
        bool takesTaps;
        bool taken;
    };
    const Case cases[] = {{"panel background", true, true}, {"see-through glow", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine engine;
        engine.SetScreenSize({1170, 2532});
        SceneObject* root = engine.GetScene().CreateObject("Canvas");
        root->AddComponent<Canvas>();
        AddFullScreenImage(engine.GetScene(), "Panel", root->transform, Color{0, 0, 0, 0.6f}, c.takesTaps);
        engine.Pointer().Press({100, 2400});
        engine.Frame(kFrame);
        EXPECT_EQ(engine.PointerNow().takenByUI, c.taken);
        engine.Pointer().Move({900, 300}); // held and dragged across the screen
        engine.Frame(kFrame);
        EXPECT_EQ(engine.PointerNow().takenByUI, c.taken);
        engine.Pointer().Release();
        engine.Frame(kFrame);
        EXPECT_EQ(engine.PointerNow().takenByUI, c.taken);
        engine.Frame(kFrame);
        EXPECT_FALSE(engine.PointerNow().takenByUI);
    }
}
} // namespace
} // namespace isle

namespace isle {
namespace {
// A native window of a phone's shape keeps clear of the bands a phone's bars take, as the
// browser does with the insets the page reports; a host's word always wins.
TEST(ScreenLayout, APhoneShapedScreenKeepsClearOfItsBarsUnlessTheHostSaysOtherwise) {
    struct Case {
        Vec2 screen;
        ScreenInsets bands;
    };
    const Case cases[] = {
        {{720, 1280}, {}},                // the reference phone: nothing hidden
        {{1170, 2532}, {0, 0, 141, 102}}, // a tall phone: status bar and home bar
        {{780, 1688}, {0, 0, 94, 68}},    // the same shape, fewer pixels
        {{2532, 1170}, {}},               // sideways: no band at the top
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen.x << "x" << c.screen.y);
        EXPECT_EQ(PhoneBands(c.screen), c.bands);
        Engine engine;
        EXPECT_EQ(engine.UI().SafeInsets(c.screen), c.bands);
        engine.UI().SetSafeInsets({0, 0, 10, 0});
        EXPECT_EQ(engine.UI().SafeInsets(c.screen), (ScreenInsets{0, 0, 10, 0}));
    }
}
} // namespace
} // namespace isle
