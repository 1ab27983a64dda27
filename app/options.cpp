/*
 * Reads the command line into an Options record and words each refusal as a sentence ready to
 * print. One table holds the name, value hint, help text and parser of every option, so the
 * argument loop and the help page walk the same list. Errors come back as an optional string,
 * where nothing means success. The caller parses first and then has the output paths checked,
 * before the run starts. Rules that join two options, such as --headless with --seconds, are left
 * to main.
 */
#include "app/options.h"

#include "app/battle_setup.h"
#include "app/bot_style.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace isle::app {
namespace {
// About eleven days of game time: more than any run needs, few enough frames to end.
constexpr double kMaxSeconds = 1e6;
// What an error message repeats of an argument.
constexpr size_t kShownArgumentLength = 80;

// Takes the text only when strtod reads it to its last character, so "5s" is refused.
bool ParseDouble(const std::string& s, double& out) {
    // An empty string would otherwise pass as 0, because strtod then stops where the text both
    // starts and ends.
    if (s.empty()) return false;
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    // Refuses "inf" and "nan", which strtod accepts, and numbers such as 1e999 that overflow to
    // infinity.
    return end == s.c_str() + s.size() && std::isfinite(out);
}

// from_chars takes digits only, so a sign, a leading space or a "0x" prefix fails, and so does a
// number beyond 64 bits.
bool ParseU64(const std::string& s, uint64_t& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    // Digits followed by anything else are refused too, though out has already been set by then:
    // "12a" leaves 12 in it.
    return ec == std::errc() && p == s.data() + s.size();
}

// Splits at the first 'x': "720x1280" gives 720 and 1280, while "720x1280x2" fails on "1280x2". w
// and h change only on success.
bool ParseSize(const std::string& s, int& w, int& h) {
    const auto x = s.find('x');
    if (x == std::string::npos) return false;
    uint64_t a = 0, b = 0;
    if (!ParseU64(s.substr(0, x), a) || !ParseU64(s.substr(x + 1), b)) return false;
    // The range is tested while the numbers are still 64 bits wide, so the casts to int below
    // cannot cut anything off.
    if (a < 64 || b < 64 || a > 8192 || b > 8192) return false;
    w = static_cast<int>(a);
    h = static_cast<int>(b);
    return true;
}

// One row of the option table. A row without a value must have an apply that returns true, because
// the refusal message in ParseOptions appends the value hint, which is null there.
struct Flag {
    const char* name;
    const char* value; // null: takes no value
    const char* help;
    // Stores the value in the options, or returns false to refuse it; an option without a value is
    // handed an empty string.
    std::function<bool(const std::string&, Options&)> apply;
};

// Built once on the first call and kept for the whole run, so pointers to its rows stay valid. The
// order here is the order of the help page.
const std::vector<Flag>& Flags() {
    static const std::vector<Flag> flags = {
        {"--headless", nullptr, "run without a window",
         [](const std::string&, Options& o) { return o.headless = true; }},
        {"--seconds", "S",
         "stop after S seconds, at most 1000000 (game time at 60 frames per second headless)",
         [](const std::string& v, Options& o) {
             double d;
             // Both ends are allowed: 0 and 1000000 pass.
             if (!ParseDouble(v, d) || d < 0 || d > kMaxSeconds) return false;
             o.seconds = d;
             return true;
         }},
        {"--seed", "N", "seed of the random source",
         [](const std::string& v, Options& o) { return ParseU64(v, o.seed); }},
        {"--data-dir", "DIR", "folder of saved records and preferences",
         [](const std::string& v, Options& o) { return !(o.dataDir = v).empty(); }},
        {"--log", "FILE", "also write engine log lines to FILE",
         [](const std::string& v, Options& o) { return !(o.logFile = v).empty(); }},
        {"--log-clock", nullptr, "start each line of the --log file with the game clock",
         [](const std::string&, Options& o) { return o.logClock = true; }},
        {"--dump-state", "FILE", "write a JSON snapshot of the game state at exit",
         [](const std::string& v, Options& o) { return !(o.dumpState = v).empty(); }},
        {"--input", "FILE", "replay timed pointer events from FILE (press, move, release, tap)",
         [](const std::string& v, Options& o) { return !(o.inputFile = v).empty(); }},
        {"--bot", nullptr, "an automatic player drives the pointer",
         [](const std::string&, Options& o) { return o.bot = true; }},
        {"--bot-goals", "war|build|gather|wander",
         "what the --bot player does (default war: the whole game; build: the island only)",
         [](const std::string& v, Options& o) {
             if (v != "war" && v != "build" && v != "gather" && v != "wander") return false;
             o.botGoals = v;
             // Choosing goals switches the bot on, so --bot need not be given as well.
             return o.bot = true;
         }},
        {"--bot-style", "careless|full",
         "how the --bot player fights (default full: spare troops, upgrades, towers and walls; careless: "
         "only the troops the call zone asks for, until its first lost war)",
         [](const std::string& v, Options& o) {
             // Only text that ParseBotStyle accepts is stored, since main parses it again and
             // dereferences the result without a test.
             if (!ParseBotStyle(v)) return false;
             o.botStyle = v;
             return o.bot = true;
         }},
        {"--battle", "W,A,E[,T,L]",
         "a war at once: W warriors and A archers of ours against E enemies on the front (T towers, L walls)",
         [](const std::string& v, Options& o) {
             // The same holds here: main dereferences ParseBattle of the stored text.
             if (!ParseBattle(v)) return false;
             o.battle = v;
             return true;
         }},
        {"--call-wave", "S", "call the next wave S seconds into the run, whatever the army is ready for",
         [](const std::string& v, Options& o) {
             double d;
             if (!ParseDouble(v, d) || d < 0 || d > kMaxSeconds) return false;
             o.callWaveAt = d;
             return true;
         }},
        {"--reset-data", nullptr, "start the run from the default records, overwriting the saved ones once",
         [](const std::string&, Options& o) { return o.resetData = true; }},
        {"--test-mode", nullptr, "every requirement of island cells and construction sites is 1",
         [](const std::string&, Options& o) { return o.testMode = true; }},
        {"--no-analytics", nullptr, "run without the analytics services (no analytics.jsonl)",
         [](const std::string&, Options& o) { return o.noAnalytics = true; }},
        {"--screenshot", "FILE", "write the last drawn frame as PNG at exit (offscreen when headless)",
         [](const std::string& v, Options& o) { return !(o.screenshot = v).empty(); }},
        {"--frame-stats", nullptr, "print the first-frame delay and the time per frame at exit",
         [](const std::string&, Options& o) { return o.frameStats = true; }},
        {"--overlay", nullptr,
         "show frame time, draw calls, objects, pooled copies and the save queue (F3 in the window)",
         [](const std::string&, Options& o) { return o.overlay = true; }},
        {"--size", "WxH", "screen size in pixels (default 720x1280)",
         [](const std::string& v, Options& o) { return ParseSize(v, o.width, o.height); }},
        {"--version", nullptr, "print the game's version",
         [](const std::string&, Options& o) { return o.version = true; }},
        {"--help", nullptr, "show this help", [](const std::string&, Options& o) { return o.help = true; }},
    };
    return flags;
}
} // namespace

// Makes an argument fit to repeat in a one-line message: control characters and broken UTF-8
// become hex escapes, and long text is cut with "...".
std::string Printable(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // Counts the bytes written, not those read, and asks only while text remains: exactly 80
        // plain characters come back uncut, and 20 escaped bytes already fill the limit.
        if (out.size() >= kShownArgumentLength) return out + "...";
        const auto c = static_cast<unsigned char>(text[i]);
        // Plain ASCII as it is; whole UTF-8 sequences as they are; everything else escaped.
        size_t length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        // A sequence cut off by the end of the text is not whole; this test also keeps the loop
        // below from reading past the end.
        bool whole = length > 0 && i + length <= text.size();
        for (size_t k = 1; whole && k < length; ++k)
            whole = (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80;
        // Only this one byte is escaped, and the scan goes on at the next: a line feed, 0x0A,
        // becomes a backslash followed by x0a.
        if (c < 0x20 || c == 0x7F || !whole) {
            static const char* kHex = "0123456789abcdef";
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 15];
            continue;
        }
        out.append(text.substr(i, length));
        // The loop's own step adds the last one, so a three-byte sequence moves on by 2 here and 1
        // there.
        i += length - 1;
    }
    return out;
}

// Applies the options from left to right and stops at the first error, leaving in out what was
// applied before it. When an option is repeated, the later value replaces the earlier one.
std::optional<std::string> ParseOptions(const std::vector<std::string>& args, Options& out) {
    for (size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::optional<std::string> inlineValue;
        // Only the first '=' splits, so "--data-dir=a=b" names the folder "a=b". A word without
        // leading dashes is left whole and fails the lookup.
        if (auto eq = name.find('='); eq != std::string::npos && name.rfind("--", 0) == 0) {
            inlineValue = name.substr(eq + 1);
            name = name.substr(0, eq);
        }
        const Flag* flag = nullptr;
        for (const Flag& f : Flags())
            if (name == f.name) flag = &f;
        if (!flag) return "unknown option '" + Printable(args[i]) + "' (see --help)";
        std::string value;
        // Only a double dash marks the next word as an option, so "--seconds -5" takes "-5" as its
        // value and is then refused by the range test.
        if (flag->value) {
            // The next word is the value unless it is an option itself: "--data-dir --bot"
            // lacks a folder rather than making one named "--bot" (write --data-dir=--bot).
            if (inlineValue)
                value = *inlineValue;
            else if (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0)
                value = args[++i];
            else
                return std::string(flag->name) + " needs a value " + flag->value;
        } else if (inlineValue) {
            return std::string(flag->name) + " takes no value";
        }
        if (!flag->apply(value, out))
            return "bad value '" + Printable(value) + "' for " + flag->name + " (expected " + flag->value +
                   ")";
    }
    return std::nullopt;
}

// Asks whether the path could be written without creating or emptying anything.
std::optional<std::string> CheckOutputFile(const std::string& path, const char* option) {
    const std::string shown = "'" + Printable(path) + "' for " + option;
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0) {
        if (S_ISDIR(info.st_mode)) return "cannot write " + shown + ": it is a folder";
        if (::access(path.c_str(), W_OK) != 0) return "cannot write " + shown + ": not writable";
        return std::nullopt;
    }
    // Nothing answers to the path, so the file would have to be created, which depends on its
    // folder.
    const size_t slash = path.find_last_of('/');
    // "shot.png" is looked for in ".", "out/shot.png" in "out", and "/shot.png" in "/", where
    // cutting at the slash would leave an empty name.
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    if (::stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
        return "cannot write " + shown + ": no folder '" + Printable(folder) + "'";
    if (::access(folder.c_str(), W_OK) != 0)
        return "cannot write " + shown + ": the folder '" + Printable(folder) + "' is not writable";
    return std::nullopt;
}

// An empty path means the option was not given and is passed over; the first path that fails ends
// the check.
std::optional<std::string> CheckOutputFiles(const Options& options) {
    const std::pair<const std::string*, const char*> outputs[] = {{&options.dumpState, "--dump-state"},
                                                                  {&options.screenshot, "--screenshot"},
                                                                  {&options.logFile, "--log"}};
    for (const auto& [path, option] : outputs)
        if (!path->empty())
            if (auto error = CheckOutputFile(*path, option)) return error;
    return std::nullopt;
}

std::string HelpText() {
    std::string text = "usage: islekeep [options]\n\nWithout options the game opens in a window.\n\n";
    for (const Flag& f : Flags()) {
        // "  --seed N" is 10 characters and is padded to column 24; the --bot-goals entry is 37
        // and pushes its help to column 39.
        std::string left = std::string("  ") + f.name + (f.value ? std::string(" ") + f.value : "");
        // A long option keeps two spaces before its help.
        left.resize(std::max<size_t>(left.size() + 2, 24), ' ');
        text += left + f.help + "\n";
    }
    return text;
}
} // namespace isle::app
