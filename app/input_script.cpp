#include "app/input_script.h"

#include <cmath>
#include <sstream>

#include "platform/input/pointer.h"

namespace isle::app {
namespace {
bool ReadNumber(std::istringstream& in, double& out) {
    std::string word;
    if (!(in >> word)) return false;
    char* end = nullptr;
    out = std::strtod(word.c_str(), &end);
    return end == word.c_str() + word.size() && std::isfinite(out);
}
} // namespace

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
        if (!ReadNumber(timeWord, time) || time < 0)
            return fail("expected a time in seconds, got '" + first + "'");
        if (time < last) return fail("time goes backwards");
        last = time;
        std::string verb;
        if (!(in >> verb)) return fail("expected press, move, release or tap");
        PointerEvent e{time, PointerEvent::Kind::Release, {0, 0}};
        if (verb == "press")
            e.kind = PointerEvent::Kind::Press;
        else if (verb == "move")
            e.kind = PointerEvent::Kind::Move;
        else if (verb == "tap")
            e.kind = PointerEvent::Kind::Tap;
        else if (verb != "release")
            return fail("unknown event '" + verb + "'");
        if (e.kind != PointerEvent::Kind::Release) {
            double x, y;
            if (!ReadNumber(in, x) || !ReadNumber(in, y)) return fail(verb + " needs X and Y in pixels");
            e.position = {static_cast<float>(x), static_cast<float>(y)};
        }
        std::string extra;
        if (in >> extra) return fail("unexpected '" + extra + "'");
        events.push_back(e);
    }
    return events;
}

void InputScriptPlayer::Feed(PointerInput& pointer, double clock) {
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
