#include <gtest/gtest.h>

#include "game/player/joystick_math.h"
#include "platform/ui/ui_layout.h"
#include "tests/game/player/player_fixture.h"

namespace isle {
namespace {
using testing::kFrame;
using testing::PlayerScene;
using testing::RunUntil;

// Stands in for the character to see exactly what the joystick sends.
struct RecordingControl : PlayerHooks {
    void StartMovePlayer() override { ++starts; }
    void MovePlayer(Vec3 delta) override { moves.push_back(delta); }
    void FinishMovePlayer() override { ++finishes; }
    int starts = 0, finishes = 0;
    std::vector<Vec3> moves;
};

// PlayerScene has already built the scene and run its first frame with the real character when
// this constructor swaps in the recorder. The centre is that of a 720x1280 screen.
struct JoystickScene : PlayerScene {
    RecordingControl control;
    const Vec2 centre{360, 640};
    JoystickScene() { controller->ControlledPlayer = &control; }
    // The frame is what lets the UI see the press; without it the pointer would change unnoticed.
    void Press(Vec2 at) {
        engine.Pointer().Press(at);
        engine.Frame(kFrame);
    }
    // The finger stays at the new point for all the frames, so a drag that sends movement can add
    // several entries to moves.
    void MoveTo(Vec2 at, int frames = 3) {
        engine.Pointer().Move(at);
        for (int i = 0; i < frames; ++i)
            engine.Frame(kFrame);
    }
    void Release() {
        engine.Pointer().Release();
        engine.Frame(kFrame);
    }
};

TEST(GameUI, JoystickKnobAndMovementFollowTheDrag) {
    struct Case {
        Vec2 drag;
        bool knobMoves;
        Vec3 knob;
        bool sendsMovement;
    };
    const float w = 0.2f * 720;
    const Case cases[] = {
        {{1.0f, 1.0f}, false, {}, false}, // squared length exactly 2: nothing
        {{1.42f, 0}, false, {}, true},    // moves the character, the knob stays put
        {{2.0f, 0}, false, {}, true},     // 2 px is still the knob's dead zone
        // The knob stays under the thumb up to the rim, 83 units out.
        {{3, 4}, true, {3, 4, 0}, true},
        {{50, 0}, true, {50, 0, 0}, true},
        {{60, 80}, true, {60.0f / 100 * 83, 80.0f / 100 * 83, 0}, true},
        {{300, 0}, true, {83, 0, 0}, true},
        {{-600, 0}, true, {-83, 0, 0}, true},
        {{0, 70}, true, {0, 70, 0}, true},    // straight up
        {{0, -500}, true, {0, -83, 0}, true}, // straight down
    };
    for (const Case& c : cases) {
        JoystickScene s;
        s.Press(s.centre);
        ASSERT_TRUE(s.ui->IsMovingPlayer());
        EXPECT_EQ(s.control.starts, 1);
        s.MoveTo(s.centre + c.drag);
        const Vec3 knob = s.knob->LocalPosition();
        const Vec3 expectedKnob = c.knobMoves ? c.knob : Vec3{0, 0, 0};
        EXPECT_NEAR(knob.x, expectedKnob.x, 1e-3f) << c.drag.x << "," << c.drag.y;
        EXPECT_NEAR(knob.y, expectedKnob.y, 1e-3f) << c.drag.x << "," << c.drag.y;
        ASSERT_EQ(!s.control.moves.empty(), c.sendsMovement) << c.drag.x << "," << c.drag.y;
        if (!c.sendsMovement) continue;
        // Not clamped: the vector keeps growing with the drag.
        const Vec3 sent = s.control.moves.back();
        EXPECT_NEAR(sent.x, c.drag.x / w, 1e-4f);
        EXPECT_NEAR(sent.y, c.drag.y / w, 1e-4f);
        EXPECT_EQ(sent.z, 0);
    }
}

TEST(GameUI, ReleaseEndsTrackingAndCentresTheKnob) {
    JoystickScene s;
    const Vec2 pressAt{100, 200};
    s.Press(pressAt);
    // The knob's base is drawn where the thumb pressed (canvas origin at the screen centre).
    EXPECT_EQ(s.ui->_joystickBase->LocalPosition(), Vec3(100 - 360, 200 - 640, 0));
    EXPECT_TRUE(s.ui->_joystickBase->Object().ActiveSelf());
    s.MoveTo(pressAt + Vec2{100, 0});
    s.Release();
    // Taken after the release frame, so any later growth could only come from tracking that failed
    // to stop.
    const size_t sent = s.control.moves.size();
    EXPECT_FALSE(s.ui->IsMovingPlayer());
    EXPECT_GE(s.control.finishes, 1);
    EXPECT_EQ(s.knob->LocalPosition(), Vec3(0));
    EXPECT_FALSE(s.ui->_joystickBase->Object().ActiveSelf());
    RunUntil(s.engine, s.engine.Clock() + 0.2);
    EXPECT_EQ(s.control.moves.size(), sent);
}

TEST(GameUI, TheKnobsBaseSitsUnderTheThumbOnEveryScreen) {
    for (Vec2 screen : {Vec2{720, 1280}, Vec2{1170, 2532}, Vec2{2532, 1170}}) {
        SCOPED_TRACE(::testing::Message() << screen.x << "x" << screen.y);
        JoystickScene s;
        s.engine.SetScreenSize(screen);
        const Vec2 pressAt{300, 500};
        s.Press(pressAt);
        const UIRect r = ScreenRect(s.ui->_joystickBase->Object(), {10, 10}, screen);
        EXPECT_NEAR(r.centre.x, pressAt.x, 1e-3f);
        EXPECT_NEAR(r.centre.y, pressAt.y, 1e-3f);
        // A short drag: the knob is drawn where the thumb is, on any screen.
        const float rim = 83 * PixelsPerUnit(s.knob->Object(), screen);
        for (Vec2 drag : {Vec2{0.5f * rim, 0}, Vec2{-0.4f * rim, 0.6f * rim}}) {
            s.MoveTo(pressAt + drag);
            const UIRect knob = ScreenRect(s.knob->Object(), {10, 10}, screen);
            EXPECT_NEAR(knob.centre.x, pressAt.x + drag.x, 0.05f);
            EXPECT_NEAR(knob.centre.y, pressAt.y + drag.y, 0.05f);
        }
        s.MoveTo(pressAt + Vec2{3 * rim, 0});
        EXPECT_NEAR(ScreenRect(s.knob->Object(), {10, 10}, screen).centre.x, pressAt.x + rim, 0.05f)
            << "held at the rim";
    }
}

TEST(GameUI, TheReviveCurtainTakesPressesTheOpeningFadeDoesNot) {
    JoystickScene s;
    // A thumb already down as the scene opens steers at once.
    s.Press(s.centre);
    EXPECT_TRUE(s.ui->IsMovingPlayer());
    s.Release();
    // The opening fade is over by 0.75 s, so from here the curtain is up by request alone.
    RunUntil(s.engine, 1.0);

    s.ui->ShowBlackCurtain();
    // The middle and two opposite corners, 5 px from the edges, show that the curtain covers the
    // whole screen and not just the joystick's usual place.
    for (Vec2 at : {s.centre, Vec2{5, 5}, Vec2{715, 1275}}) {
        s.Press(at);
        EXPECT_FALSE(s.ui->IsMovingPlayer());
        s.Release();
    }
    // The one start is from the press during the opening fade; the three on the curtain added
    // none.
    EXPECT_EQ(s.control.starts, 1);
    s.ui->HideBlackCurtain(0);
    // Hiding takes half a second, so 0.6 s leaves the curtain gone before the next press.
    RunUntil(s.engine, s.engine.Clock() + 0.6);
    s.Press(s.centre);
    EXPECT_TRUE(s.ui->IsMovingPlayer());
}

TEST(GameUI, WorldButtonBlockHoldsPressReleaseAndMovementBackForItsWindow) {
    // A press inside the window starts nothing.
    {
        JoystickScene s;
        s.ui->BlockMovePlayer(0.1f);
        s.Press(s.centre);
        EXPECT_FALSE(s.ui->IsMovingPlayer());
        EXPECT_EQ(s.control.starts, 0);
        // The thumb is still down when the window ends. A press refused inside it is not taken up
        // afterwards; a new press is needed.
        RunUntil(s.engine, s.engine.Clock() + 0.15);
        EXPECT_FALSE(s.ui->IsMovingPlayer());
    }
    // While blocked nothing is sent; tracking goes on from the same press point after it.
    {
        JoystickScene s;
        s.Press(s.centre);
        s.MoveTo(s.centre + Vec2{50, 0});
        s.ui->BlockMovePlayer(0.1f);
        const size_t sent = s.control.moves.size();
        // Four frames last about 0.067 s, which keeps the whole move inside the 0.1 s block.
        s.MoveTo(s.centre + Vec2{100, 0}, 4);
        EXPECT_EQ(s.control.moves.size(), sent);
        RunUntil(s.engine, s.engine.Clock() + 0.15);
        ASSERT_GT(s.control.moves.size(), sent);
        // The drag is measured from the first press, not from where the finger was when the block
        // ended: 100 / 144 is about 0.694.
        EXPECT_NEAR(s.control.moves.back().x, 100 / 144.0f, 1e-4f);
        EXPECT_TRUE(s.ui->IsMovingPlayer());
    }
}

TEST(GameUI, TapOnAWorldButtonNeverLeavesTheCharacterWalking) {
    // The tap's press starts the joystick, the button blocks it, and the release comes
    // inside the block and is ignored: once the block ends with no finger down, the
    // movement is finished.
    JoystickScene s;
    s.Press(s.centre);
    s.ui->BlockMovePlayer(0.1f);
    s.Release();
    // The release frame falls inside the block, so tracking is still on here although no finger is
    // down.
    EXPECT_TRUE(s.ui->IsMovingPlayer());
    RunUntil(s.engine, s.engine.Clock() + 0.15);
    EXPECT_FALSE(s.ui->IsMovingPlayer());
    EXPECT_EQ(s.control.finishes, 1);

    // A finger still down when the block ends keeps driving.
    JoystickScene held;
    held.Press(held.centre);
    held.ui->BlockMovePlayer(0.1f);
    RunUntil(held.engine, held.engine.Clock() + 0.15);
    EXPECT_TRUE(held.ui->IsMovingPlayer());
    EXPECT_EQ(held.control.finishes, 0);
}

TEST(GameUI, CurtainOpensTheSceneAndFadesOnRequest) {
    JoystickScene s;
    EXPECT_TRUE(s.curtain->Object().ActiveSelf());
    EXPECT_GT(s.curtain->color.a, 0.9f);
    EXPECT_EQ(s.progressPanel->LocalPosition(), Vec3(0, 1000, 0));
    // The two samples place the end of the opening fade between 0.6 s and 0.75 s. The curtain
    // object is switched off at the end, not merely made transparent.
    RunUntil(s.engine, 0.6);
    EXPECT_TRUE(s.curtain->Object().ActiveSelf());
    RunUntil(s.engine, 0.75);
    EXPECT_FALSE(s.curtain->Object().ActiveSelf());

    s.ui->ShowBlackCurtain();
    EXPECT_TRUE(s.curtain->Object().ActiveSelf());
    RunUntil(s.engine, s.engine.Clock() + 0.55);
    EXPECT_FLOAT_EQ(s.curtain->color.a, 1);
    const double hiddenAt = s.engine.Clock();
    s.ui->HideBlackCurtain(0);
    RunUntil(s.engine, hiddenAt + 0.25);
    // Wide bounds: halfway through, the curtain must be partly clear, whatever the exact curve of
    // the fade.
    EXPECT_GT(s.curtain->color.a, 0.2f);
    EXPECT_LT(s.curtain->color.a, 0.8f);
    // Still active at 0.45 s and off at 0.52 s, which fixes the length of the requested fade at
    // about half a second.
    RunUntil(s.engine, hiddenAt + 0.45);
    EXPECT_TRUE(s.curtain->Object().ActiveSelf());
    RunUntil(s.engine, hiddenAt + 0.52);
    EXPECT_FALSE(s.curtain->Object().ActiveSelf());
}

TEST(GameUI, TutorialPointerStaysOnScreenAndPointsAtTheTarget) {
    const Vec2 screen{720, 1280};
    EXPECT_FALSE(PlaceEdgePointer({0.5f, 0.5f, 3}, screen).visible);
    // A target exactly on the border counts as on screen, so it needs no pointer.
    EXPECT_FALSE(PlaceEdgePointer({0, 1, 3}, screen).visible);
    struct Case {
        Vec3 viewport;
        Vec3 position;
        float angle;
    };
    // Positions are measured from the screen centre and held 50 px inside the border, at 310 and
    // 590. For (0.75, 1.2), x is 0.25 * 720 = 180 and y is 0.7 * 1280 = 896, cut to 590. The angle
    // follows the cut position: atan2(590, 180) is 73.03 degrees, where the uncut one would give
    // about 78.6.
    for (const Case& c :
         {Case{{-0.01f, 0.5f, 3}, {-310, 0, 0}, 180}, Case{{0.75f, 1.2f, 3}, {180, 590, 0}, 73.0338f},
          Case{{2, -1, 3}, {310, -590, 0}, -62.2815f}}) {
        const EdgePointer p = PlaceEdgePointer(c.viewport, screen);
        EXPECT_TRUE(p.visible);
        EXPECT_NEAR(p.position.x, c.position.x, 1e-3f);
        EXPECT_NEAR(p.position.y, c.position.y, 1e-3f);
        EXPECT_NEAR(p.angleDegrees, c.angle, 1e-3f);
    }
}
} // namespace
} // namespace isle
