#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace isle {
class PointerInput;
}

namespace isle::app {
// Timed pointer events for --input: one per line, "SECONDS press X Y", "SECONDS move X Y",
// "SECONDS release", "SECONDS tap X Y"; pixels from the bottom-left; '#' starts a comment.
struct PointerEvent {
    enum class Kind { Press, Move, Release, Tap };
    double time;
    Kind kind;
    Vec2 position;
};

struct InputScriptError {
    int line;
    std::string message;
};

// The script's text; nothing (and `error` says why) for a folder, a device, a file that
// cannot be read or one too large to be a script.
std::optional<std::string> ReadInputFile(const std::string& path, std::string& error);

// Events in file order; times must not go backwards; times and coordinates are finite and
// at most 1000000.
std::vector<PointerEvent> ParseInputScript(const std::string& text, std::optional<InputScriptError>& error);

// Feeds the events to the pointer as game time reaches them.
class InputScriptPlayer {
public:
    explicit InputScriptPlayer(std::vector<PointerEvent> events) : events_(std::move(events)) {}
    // Hands over every event due by the clock of the coming frame.
    void Feed(PointerInput& pointer, double clockOfComingFrame);
    bool Done() const { return next_ >= events_.size(); }

private:
    std::vector<PointerEvent> events_;
    size_t next_ = 0;
};
} // namespace isle::app
