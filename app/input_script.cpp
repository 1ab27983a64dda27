/*
 * Reads a text of timed pointer events, checks it line by line and replays it into the pointer as
 * the game clock advances. ReadInputFile fetches the text, ParseInputScript turns it into events
 * or one error with its line number, and InputScriptPlayer hands the events over. The player
 * relies on the parser refusing times that go backwards, since it stops at the first event that is
 * not yet due.
 */
#include "app/input_script.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

#include "app/options.h"

#include "platform/input/pointer.h"

namespace isle::app {
namespace {
// Far past any screen, well inside a float: a position the game can do sums with.
constexpr double kMaxCoordinate = 1e6;
// The same limit as --seconds.
constexpr double kMaxTime = 1e6;
// A script of pointer events is text of a few kilobytes; more is no script.
constexpr size_t kMaxScriptSize = size_t{16} << 20;

// The whole word must be a number: for "12px" strtod stops at the p, so end falls short and the
// word is refused. strtod also reads "inf" and "nan", which isfinite turns away. With no word
// left, out stays unset, so use it only after true.
bool ReadNumber(std::istringstream& in, double& out, double limit) {
    std::string word;
    if (!(in >> word)) return false;
    char* end = nullptr;
    out = std::strtod(word.c_str(), &end);
    return end == word.c_str() + word.size() && std::isfinite(out) && std::fabs(out) <= limit;
}
} // namespace

std::optional<std::string> ReadInputFile(const std::string& path, std::string& error) {
    // Opening a pipe that has no writer would block; O_NONBLOCK lets open return, so that fstat
    // below can refuse it.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        error = std::strerror(errno);
        return std::nullopt;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        error = "not a regular file";
        return std::nullopt;
    }
    std::string text;
    char buffer[16384];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) error = std::strerror(errno);
        if (n <= 0) break;
        text.append(buffer, static_cast<size_t>(n));
        // Tested after each block, so the text passes the limit by at most one buffer before
        // reading stops.
        if (text.size() > kMaxScriptSize) {
            error = "larger than 16 MB";
            break;
        }
    }
    ::close(fd);
    // A non-empty error is the failure flag here, so the caller must pass it in empty or a good
    // read is dropped.
    if (!error.empty()) return std::nullopt;
    return text;
}

std::vector<PointerEvent> ParseInputScript(const std::string& text, std::optional<InputScriptError>& error) {
    std::vector<PointerEvent> events;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    double last = 0;
    while (std::getline(lines, line)) {
        ++number;
        if (auto hash = line.find('#'); hash != std::string::npos) line.resize(hash);
        std::istringstream in(line);
        std::string first;
        if (!(in >> first)) continue; // blank or comment only
        auto fail = [&](std::string why) {
            error = InputScriptError{number, std::move(why)};
            return std::vector<PointerEvent>{};
        };
        std::istringstream timeWord(first);
        double time;
        if (!ReadNumber(timeWord, time, kMaxTime) || time < 0)
            return fail("expected a time in seconds from 0 to 1000000, got '" + Printable(first) + "'");
        if (time < last) return fail("time goes backwards");
        last = time;
        std::string verb;
        if (!(in >> verb)) return fail("expected press, move, release or tap");
        // Release is the starting kind and needs no position: the coordinate step is skipped for
        // it, so "2 release 5 5" fails on the extra word 5.
        PointerEvent e{time, PointerEvent::Kind::Release, {0, 0}};
        if (verb == "press")
            e.kind = PointerEvent::Kind::Press;
        else if (verb == "move")
            e.kind = PointerEvent::Kind::Move;
        else if (verb == "tap")
            e.kind = PointerEvent::Kind::Tap;
        else if (verb != "release")
            return fail("unknown event '" + Printable(verb) + "'");
        if (e.kind != PointerEvent::Kind::Release) {
            double x, y;
            if (!ReadNumber(in, x, kMaxCoordinate) || !ReadNumber(in, y, kMaxCoordinate))
                return fail(verb + " needs X and Y in pixels, each within 1000000");
            e.position = {static_cast<float>(x), static_cast<float>(y)};
        }
        std::string extra;
        if (in >> extra) return fail("unexpected '" + Printable(extra) + "'");
        events.push_back(e);
    }
    return events;
}

void InputScriptPlayer::Feed(PointerInput& pointer, double clock) {
    // Absorbs rounding in the summed clock: an event at 0.5 is due at clock 0.4999995, since
    // 0.5000005 reaches it. Without the slack it would wait for another frame.
    constexpr double kSlack = 1e-6;
    while (next_ < events_.size() && events_[next_].time <= clock + kSlack) {
        const PointerEvent& e = events_[next_++];
        switch (e.kind) {
        case PointerEvent::Kind::Press:
            pointer.Press(e.position);
            break;
        case PointerEvent::Kind::Move:
            pointer.Move(e.position);
            break;
        case PointerEvent::Kind::Release:
            pointer.Release();
            break;
        case PointerEvent::Kind::Tap:
            pointer.Press(e.position);
            pointer.Release();
            break;
        }
    }
}
} // namespace isle::app
