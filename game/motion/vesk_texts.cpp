// Countdown and counter texts, and short number texts.
#include <cmath>

#include "game/motion/vesk_library.h"
#include "game/motion/vesk_steps.h"

namespace isle::VeskLibrary {
namespace {
using vesk::FrameTime;

// "{0:00}:{1:00}": minutes and seconds of the duration rounded to whole milliseconds;
// whole hours are dropped.
std::string MinutesAndSeconds(float seconds) {
    // Rounding to milliseconds comes before the cut to whole seconds, so a float just short of a
    // second still counts as that second: 59.9996 becomes 60 and shows as 01:00, while 59.9 shows
    // as 00:59.
    const double totalSeconds = std::floor(std::round(double(seconds) * 1000.0) / 1000.0);
    // For 3725 s there are 62 whole minutes, which leave 2 after the hour is taken out, and 5
    // seconds: "02:05". Taking the remainder before the cast keeps the value small enough for the
    // integer.
    const auto minutes = static_cast<long long>(std::fmod(std::floor(totalSeconds / 60), 60));
    const auto secs = static_cast<long long>(std::fmod(totalSeconds, 60));
    return FormatPadded(minutes, 2) + ":" + FormatPadded(secs, 2);
}

// Shows the time left through write, which is held by value so that a lambda passed in lives as
// long as the routine.
template <class Write> Routine CountDown(RoutineTarget<UIText> s, float time, Write write) {
    float remaining = time;
    // A time that never runs out would have no text to show.
    while (remaining > 0 && std::isfinite(remaining)) {
        UIText* text = s.Get();
        if (!text) co_return;
        text->text = write(remaining);
        // Subtracting after the write lets the first text show the full time. A time of 1 s with
        // frames of 0.4 s writes about 1, 0.6 and 0.2; nothing is written for zero, so the last
        // text stays.
        remaining -= FrameTime();
        co_await NextFrame();
    }
}
} // namespace

Routine TimeToText(RoutineTarget<UIText> s, float time) {
    return CountDown(s, time, MinutesAndSeconds);
}

Routine ReloadingTimer(RoutineTarget<UIText> s, float time) {
    return CountDown(s, time, [](float remaining) {
        return FormatFixed(remaining, 1, Engine::Current().DeviceNumberFormat());
    });
}

Routine ChangeNumberSmooth(RoutineTarget<SceneObject> t, float from, float to, int del) {
    if (!std::isfinite(from) || !std::isfinite(to)) co_return; // would count forever
    while (from != to) {
        // The step is a share of the remaining distance, so the count slows as it nears the end,
        // and the extra 1 keeps it moving there. From 0 to 100 with del 10 the value goes to 11,
        // then to about 20.9.
        const float step = std::fabs(to - from) / static_cast<float>(del);
        from = from > to ? from - step - 1 : from + step + 1;
        // Lands exactly on the target once it is close. Without this the steps of at least 1 could
        // pass the target back and forth, and the loop's exact comparison might not be met.
        if (std::fabs(to - from) < 2) from = to;
        SceneObject* o = t.Get();
        if (!o) co_return;
        if (auto* text = o->GetComponent<UIText>())
            text->text = FormatFixed(std::trunc(from), 0, NumberFormat{});
        co_await NextFrame();
    }
}

std::string NumberToExponent(float i, const NumberFormat& format) {
    // The negated test also sends NaN here, along with 1000 itself and all negative numbers; these
    // are written without a suffix.
    if (!(i > 1000) || std::isinf(i)) return FormatFixed(i, 0, format);
    const int e = static_cast<int>(std::floor(std::log10(std::fabs(i))));
    // Lowers the exponent to a multiple of three. For 12345 the exponent is 4, so the divisor is
    // 10^3, the mantissa 12.345 and the suffix index 0, which gives 12.3 with "K".
    const float mantissa = i / std::pow(10.0f, static_cast<float>(e - e % 3));
    static const char* const kSuffixes[] = {"K", "M", "B", "T", "Q"};
    const int k = (e - 3) / 3;
    return FormatFixed(mantissa, 1, format) + (k >= 0 && k < 5 ? kSuffixes[k] : "");
}

std::string NumberToExponent(float i) {
    return NumberToExponent(i, Engine::Current().DeviceNumberFormat());
}
} // namespace isle::VeskLibrary
