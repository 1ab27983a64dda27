/*
 * Drives the UI through a whole Engine: a test builds canvases, images and buttons in the scene,
 * feeds the pointer, runs frames and reads click counts and takenByUI. Layout, draw order and hit
 * testing are also checked directly through ScreenRect, CollectUI and HitTestUI. Pointer calls
 * come first and the Frame after them, and the results are read once that frame has run. Local
 * positions count from the screen's centre, (360, 640), with y upwards.
 */
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_layout.h"
#include "platform/ui/ui_text.h"

namespace isle {
namespace {
constexpr float kFrame = 1.0f / 60.0f;

class UITest : public ::testing::Test {
protected:
    UITest() {
        // This is the canvas's reference size, so its scale is 1 and the sizes and offsets in the
        // tests are pixels.
        engine.SetScreenSize({720, 1280});
        canvas = engine.GetScene().CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        // The canvas root's own place does not move what is laid out on it.
        canvas->transform.SetLocalPosition({123, -45, 6});
    }
    SceneObject* Image(const char* name, Vec2 at, Vec2 size, Transform* parent = nullptr) {
        // Without a parent it goes right under the canvas. Order of creation counts: a later
        // sibling lies on top of an earlier one.
        SceneObject* o = engine.GetScene().CreateObject(name, parent ? parent : &canvas->transform);
        o->transform.SetLocalPosition({at, 0});
        o->AddComponent<UIImage>()->size = size;
        return o;
    }
    UIButton* Button(const char* name, Vec2 at, Vec2 size, int* clicks) {
        SceneObject* o = Image(name, at, size);
        auto* b = o->AddComponent<UIButton>();
        // The callback keeps the pointer, so the counter has to outlive the button's last possible
        // click.
        b->onClick = [clicks] { ++*clicks; };
        return b;
    }
    void Tap(Vec2 down, Vec2 up) {
        engine.Pointer().Press(down);
        engine.Frame(kFrame);
        // The press had a frame of its own; the move and the lift share the next one, so the lift
        // is judged at the new place.
        engine.Pointer().Move(up);
        engine.Pointer().Release();
        engine.Frame(kFrame);
    }
    Engine engine;
    SceneObject* canvas = nullptr;
};

TEST_F(UITest, RectanglesAreLaidOutFromTheScreenCentreInPixels) {
    struct Case {
        const char* what;
        Vec2 parentAt, parentScale, childAt;
        float parentTurn;
        Vec2 centre, halfX, halfY;
    };
    // halfX and halfY run from the centre to the edges, so a 100 by 40 image gives 50 and 20.
    // Under a scale of (2, 0.5) the offset (10, 10) becomes (20, 5), which puts the centre at
    // (380, 645), and the halves become 100 and 10. A quarter turn carries the offset (10, 0) to
    // (0, 10) and the x half to (0, 50).
    const Case cases[] = {
        {"at the centre", {0, 0}, {1, 1}, {0, 0}, 0, {360, 640}, {50, 0}, {0, 20}},
        {"offsets add up", {100, 200}, {1, 1}, {-30, 10}, 0, {430, 850}, {50, 0}, {0, 20}},
        {"a parent's scale grows the child and its offset",
         {0, 0},
         {2, 0.5f},
         {10, 10},
         0,
         {380, 645},
         {100, 0},
         {0, 10}},
        {"a quarter turn", {0, 0}, {1, 1}, {10, 0}, 90, {360, 650}, {0, 50}, {-20, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SceneObject* parent = engine.GetScene().CreateObject("Group", &canvas->transform);
        parent->transform.SetLocalPosition({c.parentAt, 0});
        parent->transform.SetLocalScale({c.parentScale, 1});
        parent->transform.SetLocalEulerAngles({0, 0, c.parentTurn});
        SceneObject* child = Image("Child", c.childAt, {100, 40}, &parent->transform);
        const UIRect r = ScreenRect(*child, {100, 40}, engine.ScreenSize());
        EXPECT_NEAR(r.centre.x, c.centre.x, 1e-3f);
        EXPECT_NEAR(r.centre.y, c.centre.y, 1e-3f);
        EXPECT_NEAR(glm::length(r.axisX - c.halfX), 0, 1e-3f);
        EXPECT_NEAR(glm::length(r.axisY - c.halfY), 0, 1e-3f);
    }
}

TEST_F(UITest, ContainsFollowsTurnedAndSquashedRectangles) {
    UIRect r{{100, 100}, {0, 50}, {-20, 0}}; // 40 wide, 100 tall after a quarter turn
    EXPECT_TRUE(r.Contains({100, 100}));
    // From the centre this is (19, 49): 49 of 50 along the first axis and 19 of 20 along the
    // second, so just inside. In the next check 25 of 20 is outside.
    EXPECT_TRUE(r.Contains({119, 149}));
    EXPECT_FALSE(r.Contains({125, 100}));
    EXPECT_FALSE(r.Contains({100, 151}));
    // An axis of no length leaves no width to be inside of, so even the centre is out.
    EXPECT_FALSE((UIRect{{0, 0}, {0, 0}, {0, 10}}).Contains({0, 0})); // scaled to nothing
}

TEST_F(UITest, HitTestingFindsTheTopmostTapTarget) {
    SceneObject* back = Image("Back", {0, 0}, {400, 400});
    SceneObject* front = Image("Front", {50, 0}, {100, 100});
    SceneObject* ghost = Image("Ghost", {50, 0}, {100, 100});
    ghost->GetComponent<UIImage>()->raycastTarget = false;
    const Vec2 screen = engine.ScreenSize();
    auto hit = [&](Vec2 p) {
        // Collected afresh on each call, so a change such as SetActive shows. The element found
        // points into this local list, which is why the object is returned and not the element.
        const auto elements = CollectUI(engine.GetScene());
        const UIElement* e = HitTestUI(elements, p, screen);
        return e ? e->object : nullptr;
    };
    // 410 is 360 + 50, the middle of Front and of Ghost. 250 is 110 left of the centre, outside
    // Front but within Back, which runs from 160 to 560.
    EXPECT_EQ(hit({410, 640}), front); // the ghost on top lets taps through
    EXPECT_EQ(hit({250, 640}), back);
    EXPECT_EQ(hit({10, 10}), nullptr);
    front->SetActive(false);
    EXPECT_EQ(hit({410, 640}), back);
}

TEST_F(UITest, CanvasesDrawInSortOrderAndChildrenOverParents) {
    // Top is made before Parent and Child, so order of creation would draw it first; its canvas's
    // sortOrder has to put it last.
    SceneObject* overlay = engine.GetScene().CreateObject("Overlay");
    overlay->AddComponent<Canvas>()->sortOrder = 1;
    SceneObject* top = Image("Top", {0, 0}, {10, 10}, &overlay->transform);
    SceneObject* parent = Image("Parent", {0, 0}, {10, 10});
    SceneObject* child = Image("Child", {0, 0}, {10, 10}, &parent->transform);
    std::vector<SceneObject*> order;
    for (const UIElement& e : CollectUI(engine.GetScene()))
        order.push_back(e.object);
    EXPECT_EQ(order, (std::vector<SceneObject*>{parent, child, top}));
}

TEST_F(UITest, TappingAButtonClicksItOnceAndKeepsTheTapFromTheWorld) {
    int clicks = 0;
    Button("Play", {0, -300}, {200, 80}, &clicks);
    // The button lies 300 below the centre and covers x from 260 to 460 and y from 300 to 380; off
    // is far above it.
    const Vec2 on{360, 340}, off{360, 900};

    engine.Pointer().Press(on);
    engine.Frame(kFrame);
    EXPECT_TRUE(engine.PointerNow().takenByUI);
    EXPECT_EQ(clicks, 0); // a button clicks when the finger lifts
    engine.Pointer().Release();
    engine.Frame(kFrame);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(engine.PointerNow().takenByUI); // the release frame is the UI's too
    engine.Frame(kFrame);
    EXPECT_FALSE(engine.PointerNow().takenByUI);

    // A tap on the empty screen neither clicks nor claims the pointer, even after an earlier tap
    // that did both.
    Tap(off, off);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(engine.PointerNow().takenByUI);
}

TEST_F(UITest, TapsThatMustNotClick) {
    struct Case {
        const char* what;
        Vec2 down, up;
        bool interactable;
        bool covered;
    };
    const Vec2 on{360, 340}, off{360, 900};
    const Case cases[] = {
        {"slid off before lifting", on, off, true, false},
        {"pressed elsewhere, lifted on it", off, on, true, false},
        {"not interactable", on, on, false, false},
        {"under a panel that takes taps", on, on, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int clicks = 0;
        UIButton* b = Button("Button", {0, -300}, {200, 80}, &clicks);
        b->interactable = c.interactable;
        // Made after the button under the same parent, the panel lies on top of it and takes the
        // tap. It has no button among its parents, so nobody clicks.
        SceneObject* panel = c.covered ? Image("Panel", {0, -300}, {400, 400}) : nullptr;
        Tap(c.down, c.up);
        EXPECT_EQ(clicks, 0);
        // Rows share one scene: a button or panel left behind could take the next row's tap.
        engine.GetScene().Destroy(&b->Object());
        if (panel) engine.GetScene().Destroy(panel);
        engine.Frame(kFrame);
    }
}

TEST_F(UITest, AButtonWithoutAnImageUsesItsOwnSizeAndChildrenPassTapsUp) {
    int clicks = 0;
    SceneObject* o = engine.GetScene().CreateObject("Bare", &canvas->transform);
    auto* b = o->AddComponent<UIButton>();
    // With no image to give a rectangle, this size is the tap area, 50 to each side of the centre.
    b->size = {100, 100};
    b->onClick = [&] { ++clicks; };
    Tap({360, 640}, {360, 640});
    EXPECT_EQ(clicks, 1);
    // An icon inside the button sends its tap to the button.
    Image("Icon", {0, 0}, {50, 50}, &o->transform);
    // The icon is hit first, being a child drawn over its parent, and the count of 2 shows that
    // the tap still clicks the button once.
    Tap({360, 640}, {360, 640});
    EXPECT_EQ(clicks, 2);
}

// A button inside a template that calls a member of its panel: the copy's tap reaches the
// copy's own panel, and the template's panel hears nothing.
class Counter : public ComponentOf<Counter> {
public:
    int clicks = 0;
    void Count() { ++clicks; }
};

TEST_F(UITest, ACopiedButtonCallsItsOwnCopysPanel) {
    Scene& scene = engine.GetScene();
    SceneObject* row = scene.CreateTemplate("Row");
    auto* counter = row->AddComponent<Counter>();
    SceneObject* face = scene.CreateObject("Face", &row->transform);
    face->AddComponent<UIImage>()->size = {100, 100};
    auto* button = face->AddComponent<UIButton>();
    // The binding names the template's own Counter. Instantiate has to turn it to the matching
    // component of the copy; if it kept the old target, the copy's tap would raise the template's
    // count.
    button->Calls<&Counter::Count>(*counter);
    SceneObject* copy = scene.Instantiate(*row, &canvas->transform);
    engine.Frame(kFrame);
    Tap({360, 640}, {360, 640});
    EXPECT_EQ(copy->GetComponent<Counter>()->clicks, 1);
    EXPECT_EQ(counter->clicks, 0);
}

TEST_F(UITest, AButtonDestroyedWhileHeldIsForgotten) {
    int clicks = 0;
    UIButton* b = Button("Gone", {0, 0}, {100, 100}, &clicks);
    engine.Pointer().Press({360, 640});
    engine.Frame(kFrame);
    // The engine remembers the pressed button between frames, which is what the destruction below
    // has to undo.
    EXPECT_EQ(engine.UI().PressedButton(engine), b);
    // The button goes while the finger is still down. The frame after it must let go of the held
    // button, since the later lift would otherwise be sent to a component that no longer exists.
    engine.GetScene().Destroy(&b->Object());
    engine.Frame(kFrame);
    engine.Pointer().Release();
    engine.Frame(kFrame);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(engine.UI().PressedButton(engine), nullptr);
}
} // namespace
} // namespace isle
