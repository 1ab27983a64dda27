#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <future>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/temp_folder.h"

// Every text the game shows at the moments a player meets must read on a phone: big enough
// for the screen's width, in contrast with what stands behind it, whole, clear of the other
// texts and not covered. The game lists what it drew in the state dump's "ui"; this plays
// each moment at two phone sizes and reads that list.
namespace isle {
namespace {
using nlohmann::json;
using testing::ReadBytes;
using testing::TempFolder;

struct Moment {
    const char* name;
    double seconds;
    const char* options;
    // What the dump must show for the moment to be the one meant (tuning may move it).
    std::function<bool(const json&)> reached;
    // A screen text the moment must show, from the dump (empty: none asked).
    std::function<std::string(const json&)> shows = nullptr;
};

bool HasScreenText(const json& state) {
    for (const json& t : state["ui"])
        if (!t["world"].get<bool>() && !t["veiled"].get<bool>()) return true;
    return false;
}

const std::vector<Moment>& Moments() {
    static const std::vector<Moment> moments = {
        {"start", 2.5, "", [](const json& s) { return s["tutorial"]["step"] == 0; }},
        {"gathering", 22, "--bot --bot-goals gather", [](const json& s) { return s["frames"] > 0; }},
        {"a site", 80, "--bot --test-mode", [](const json& s) { return s["tutorial"]["step"] >= 8; }},
        {"a deploy panel", 27, "--bot --test-mode", [](const json& s) { return s["tutorial"]["step"] == 5; }},
        {"the countdown", 58, "--bot --test-mode",
         [](const json& s) { return s["enemies"]["countdown"] == true; },
         [](const json& s) {
             // Whole seconds, as the sign over the call zone counts them.
             const int whole = static_cast<int>(s["enemies"]["timer"].get<double>());
             const int sec = whole % 60;
             return "Raiders in " + std::to_string(whole / 60) + ":" + (sec < 10 ? "0" : "") +
                    std::to_string(sec);
         }},
        {"a war", 66, "--bot --test-mode",
         [](const json& s) { return s["flags"]["IsWarActive"] == true && s["enemies"]["alive"] > 0; },
         [](const json& s) {
             const int alive = s["enemies"]["alive"], dead = s["enemies"]["dead"];
             return "Raiders left " + std::to_string(alive) + "/" + std::to_string(alive + dead);
         }},
        {"the win panel", 75, "--bot --test-mode",
         [](const json& s) {
             return s["flags"]["IsWarActive"] == true && s["enemies"]["alive"] == 0 && HasScreenText(s);
         }},
        {"the lose panel", 40, "--call-wave 3", [](const json& s) { return s["player"]["alive"] == false; }},
        // Its panel open, with the signs of the cells behind it on screen.
        {"the university", 494, "--bot --test-mode",
         [](const json& s) {
             for (const json& t : s["ui"])
                 if (t["text"].get<std::string>().starts_with("Lv ")) return true;
             return false;
         }},
        {"the shop", 7.5, "--input scripts/screens/shop.txt",
         [](const json& s) { return s["shop"]["open"] == true; }},
    };
    return moments;
}

struct Screen {
    int width, height;
};
constexpr Screen kScreens[] = {{720, 1280}, {1170, 2532}};

// The smallest letters that read at arm's length on a 720-wide phone, scaled by width.
constexpr double kSmallestAt720 = 24;
constexpr double kLeastContrast = 4.5;

json Play(const Moment& m, Screen screen, const TempFolder& temp, int run) {
    const std::string dump = temp / ("dump" + std::to_string(run) + ".json");
    const std::string cmd = "cd '" + std::string(ISLE_SOURCE_DIR) + "' && " + ISLE_EXE +
                            " --headless --seed 7 --seconds " + std::to_string(m.seconds) + " --size " +
                            std::to_string(screen.width) + "x" + std::to_string(screen.height) +
                            " --data-dir '" + (temp / ("data" + std::to_string(run))) + "' --dump-state '" +
                            dump + "' " + m.options + " >/dev/null 2>&1";
    if (std::system(cmd.c_str()) != 0) return json();
    return json::parse(ReadBytes(dump), nullptr, false);
}

std::string Describe(const json& t) {
    std::ostringstream out;
    out << '"' << t["text"].get<std::string>() << "\" (" << (t["world"].get<bool>() ? "world" : "screen")
        << ", at " << t["rect"].dump() << ")";
    return out.str();
}

// Every rule one text breaks, as lines for the failure message.
std::vector<std::string> Faults(const json& ui, Screen screen) {
    std::vector<std::string> faults;
    const double smallest = kSmallestAt720 * screen.width / 720.0;
    std::vector<const json*> shown;
    for (const json& t : ui) {
        if (t["veiled"].get<bool>()) continue; // under a panel's curtain, on purpose
        const std::string what = Describe(t);
        if (t["hidden"].get<bool>()) {
            faults.push_back(what + " is hidden behind something");
            continue;
        }
        shown.push_back(&t);
        if (t["size"].get<double>() < smallest)
            faults.push_back(what + " is " + t["size"].dump() + " px, under " +
                             std::to_string(int(smallest)));
        if (t["contrast"].get<double>() < kLeastContrast)
            faults.push_back(what + " has contrast " + t["contrast"].dump() + " against what is behind it");
        if (t["clipped"].get<bool>()) faults.push_back(what + " is cut off (past the screen or its plate)");
    }
    // Letters' boxes may touch; one pixel of overlap is antialiasing.
    for (size_t i = 0; i < shown.size(); ++i)
        for (size_t j = i + 1; j < shown.size(); ++j) {
            const json& a = (*shown[i])["rect"];
            const json& b = (*shown[j])["rect"];
            const double w =
                std::min(a[0].get<double>() + a[2].get<double>(), b[0].get<double>() + b[2].get<double>()) -
                std::max(a[0].get<double>(), b[0].get<double>());
            const double h =
                std::min(a[1].get<double>() + a[3].get<double>(), b[1].get<double>() + b[3].get<double>()) -
                std::max(a[1].get<double>(), b[1].get<double>());
            if (w > 1 && h > 1) faults.push_back(Describe(*shown[i]) + " overlaps " + Describe(*shown[j]));
        }
    return faults;
}

TEST(UIAudit, EveryTextAtTheMomentsThatMatterReadsOnBothPhoneSizes) {
    TempFolder temp;
    struct Run {
        const Moment* moment;
        Screen screen;
        std::future<json> state;
    };
    std::vector<Run> runs;
    for (const Moment& m : Moments())
        for (Screen s : kScreens)
            runs.push_back({&m, s, {}});
    // A few at once: the machine is shared.
    constexpr size_t kAtOnce = 4;
    for (size_t first = 0; first < runs.size(); first += kAtOnce) {
        for (size_t i = first; i < std::min(first + kAtOnce, runs.size()); ++i)
            runs[i].state = std::async(
                std::launch::async, [&, i] { return Play(*runs[i].moment, runs[i].screen, temp, int(i)); });
        for (size_t i = first; i < std::min(first + kAtOnce, runs.size()); ++i)
            runs[i].state.wait();
    }
    for (Run& r : runs) {
        const json state = r.state.get();
        const std::string where = std::string(r.moment->name) + " at " + std::to_string(r.screen.width) +
                                  "x" + std::to_string(r.screen.height);
        SCOPED_TRACE(where);
        ASSERT_TRUE(state.is_object() && state.contains("ui")) << "no state dump";
        EXPECT_TRUE(r.moment->reached(state))
            << "the run did not reach " << r.moment->name << "; move its time in this table";
        if (r.moment->shows) {
            const std::string wanted = r.moment->shows(state);
            bool drawn = false;
            for (const json& t : state["ui"])
                drawn = drawn || (t["text"] == wanted && !t["world"].get<bool>());
            EXPECT_TRUE(drawn) << "the war HUD does not show \"" << wanted << "\"";
        }
        std::string lines;
        for (const std::string& f : Faults(state["ui"], r.screen))
            lines += "\n  " + f;
        EXPECT_TRUE(lines.empty()) << "texts that do not read:" << lines;
        // The guide's line for its step is on screen while it runs (the shop's card covers
        // the top of the screen, so the line waits for it to close).
        if (state["tutorial"].is_object() && state["tutorial"]["active"] == true &&
            state["shop"]["open"] == false) {
            const std::string caption = state["tutorial"]["caption"].get<std::string>();
            EXPECT_FALSE(caption.empty());
            bool drawn = false;
            for (const json& t : state["ui"])
                drawn = drawn || (t["text"] == caption && !t["world"].get<bool>());
            EXPECT_TRUE(drawn) << "the caption \"" << caption << "\" is not drawn";
        }
    }
}
} // namespace
} // namespace isle
