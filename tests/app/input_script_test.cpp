/*
 * Checks input scripts from text to pointer: ParseInputScript turns lines into timed events or
 * reports the line at fault, and InputScriptPlayer hands the events to a PointerInput as the clock
 * reaches them. Feed only delivers events; Sample then turns them into the state of one frame, so
 * the last test calls them in that order.
 */
#include <gtest/gtest.h>

#include "app/input_script.h"
#include "platform/input/pointer.h"

namespace isle::app {
namespace {
TEST(InputScript, ParsesEventsAndComments) {
    std::optional<InputScriptError> error;
    // Six lines give four events: the comment line and the blank one add none, and the remark
    // after the move is ignored.
    const auto events = ParseInputScript("# a drag\n0.5 press 360 640\n\n0.6 move 660 640  # right\n"
                                         "3 release\n3.5 tap 10 20\n",
                                         error);
    ASSERT_FALSE(error);
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[1].kind, PointerEvent::Kind::Move);
    EXPECT_EQ(events[1].position, Vec2(660, 640));
    EXPECT_DOUBLE_EQ(events[2].time, 3.0);
    EXPECT_EQ(events[3].kind, PointerEvent::Kind::Tap);
}

TEST(InputScript, BadLinesReportTheirNumber) {
    struct Case {
        const char* text;
        int line;
    };
    for (Case c : {Case{"0 press 1 2\nx press 1 2\n", 2}, Case{"0 poke 1 2\n", 1}, Case{"0 press 1\n", 1},
                   Case{"1 release\n0.5 release\n", 2}, Case{"0 release now\n", 1},
                   Case{"# ok\n-1 release\n", 2}, Case{"0 move 1 nan\n", 1},
                   // Past a float, or past any sum the game does with a position or a time.
                   Case{"0 press 1e39 5\n", 1}, Case{"0 move 5 -2e6\n", 1}, Case{"1e15 release\n", 1}}) {
        std::optional<InputScriptError> error;
        // One bad line empties the whole result, even when the line before it was good.
        EXPECT_TRUE(ParseInputScript(c.text, error).empty());
        ASSERT_TRUE(error) << c.text;
        EXPECT_EQ(error->line, c.line) << c.text;
    }
}

TEST(InputScript, EventsReachThePointerWhenTheirTimeComes) {
    std::optional<InputScriptError> error;
    // Press and move share the time 0.5, which is allowed. One Feed delivers both in order, so a
    // single sample shows the press already at x 120.
    InputScriptPlayer player(ParseInputScript("0.5 press 100 100\n0.5 move 120 100\n1.0 tap 5 5\n", error));
    PointerInput pointer;
    player.Feed(pointer, 0.49);
    pointer.Sample();
    EXPECT_FALSE(pointer.State().pressed);
    player.Feed(pointer, 0.5);
    pointer.Sample();
    EXPECT_TRUE(pointer.State().pressedThisFrame);
    EXPECT_EQ(pointer.State().position, Vec2(120, 100));
    player.Feed(pointer, 1.0);
    pointer.Sample();
    // A tap is a press and a release in the same frame.
    EXPECT_TRUE(pointer.State().releasedThisFrame);
    EXPECT_FALSE(pointer.State().pressed);
    EXPECT_EQ(pointer.State().position, Vec2(5, 5));
    EXPECT_TRUE(player.Done());
}
} // namespace
} // namespace isle::app
