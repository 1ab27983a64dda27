/*
 * Checks the command line at two levels. ParseOptions and HelpText are called directly, while the
 * built program and the play script run through a shell and are judged by exit status, output and
 * the files they leave. RunIslekeep keeps stderr and the status and discards stdout; Output keeps
 * stdout and drops the status, so a test picks its helper by what it has to see. Scratch names end
 * in the process id, so test processes running side by side do not share files.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <sys/wait.h>

#include "app/options.h"
#include "content/version.h"

namespace isle::app {
namespace {
// status is -1 when the wait status is not a normal exit; err holds all of stderr, newlines
// included.
struct RunResult {
    int status;
    std::string err;
};

// `prefix` goes before the program (an environment change).
RunResult RunIslekeep(const std::string& args, const std::string& prefix = "") {
    // Each call in this process uses the same name, so calls must not overlap; the file is removed
    // before the result is returned.
    const auto errFile =
        std::filesystem::temp_directory_path() / ("islekeep_err_" + std::to_string(::getpid()));
    // Nothing is quoted or spaced for the caller: prefix must end with a space, and the shell
    // splits args at blanks, so a path inside it must hold none.
    const std::string cmd = prefix + std::string(ISLE_EXE) + " " + args + " >/dev/null 2>" + errFile.string();
    const int raw = std::system(cmd.c_str());
    std::ifstream in(errFile);
    std::stringstream ss;
    ss << in.rdbuf();
    std::filesystem::remove(errFile);
    // std::system returns a wait status, not an exit code: on Linux an exit with 2 arrives as 512,
    // and WEXITSTATUS turns it back into 2.
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, ss.str()};
}

TEST(CommandLine, ParsesValuesAndRejectsBadOnesWithAMessage) {
    Options o;
    // ParseOptions returns a message on failure and nothing on success, so EXPECT_FALSE means the
    // arguments were accepted. Both spellings are mixed here: a value as the next argument and a
    // value after an equals sign.
    EXPECT_FALSE(ParseOptions({"--headless", "--seconds", "2.5", "--seed=7", "--size", "360x640"}, o));
    EXPECT_TRUE(o.headless);
    EXPECT_DOUBLE_EQ(*o.seconds, 2.5);
    EXPECT_EQ(o.seed, 7u);
    EXPECT_EQ(o.width, 360);
    EXPECT_EQ(o.height, 640);
    EXPECT_FALSE(o.bot);
    EXPECT_FALSE(ParseOptions({"--bot-goals", "gather"}, o));
    // Naming goals is enough to turn the bot on; --bot itself was not passed.
    EXPECT_TRUE(o.bot);
    EXPECT_EQ(o.botGoals, "gather");
    // No call has named a style yet, so this is the default.
    EXPECT_EQ(o.botStyle, "full");
    EXPECT_FALSE(ParseOptions({"--bot-style", "careless"}, o));
    EXPECT_EQ(o.botStyle, "careless");
    EXPECT_FALSE(ParseOptions({"--battle", "6,4,14,2,1"}, o));
    EXPECT_EQ(o.battle, "6,4,14,2,1");
    // 800 in the third place is accepted here and 801 is refused below, which pins the limit from
    // both sides.
    EXPECT_FALSE(ParseOptions({"--battle", "320,160,800"}, o)); // eight times the biggest war

    // mentions is a piece the message must contain, so the wording around it is free to change.
    struct Bad {
        std::vector<std::string> args;
        const char* mentions;
    };
    // Among the less obvious rows, 1e15 and 1e18 are well-formed numbers that are too large, and
    // 14z is a number with a tail. The seed row passes raw escape and 0xff bytes and expects them
    // spelled out as \x1b and \xff, so control bytes from the user do not reach the terminal.
    for (const Bad& b : {Bad{{"--seconds", "abc"}, "--seconds"},
                         Bad{{"--seconds"}, "needs a value"},
                         Bad{{"--seconds", "-1"}, "--seconds"},
                         Bad{{"--size", "720"}, "--size"},
                         Bad{{"--seed", "x"}, "--seed"},
                         Bad{{"--frobnicate"}, "unknown option"},
                         Bad{{"--headless=yes"}, "takes no value"},
                         Bad{{"--bot-goals", "fight"}, "--bot-goals"},
                         Bad{{"--bot-style", "sloppy"}, "--bot-style (expected careless|full)"},
                         Bad{{"--seconds", "1e18"}, "--seconds"},
                         Bad{{"--seconds", "1e15"}, "--seconds"},
                         Bad{{"--data-dir", "--bot"}, "--data-dir needs a value"},
                         Bad{{"--seed", "7\x1b[2J\xff"}, "'7\\x1b[2J\\xff'"},
                         Bad{{"--battle", "6,4"}, "--battle"},
                         Bad{{"--battle", "6,4,14z"}, "--battle"},
                         Bad{{"--battle", "1,1,1,9,0"}, "--battle"},
                         Bad{{"--battle", "400,401,10"}, "--battle"},
                         Bad{{"--battle", "1,1,801"}, "--battle"},
                         Bad{{"--call-wave", "-3"}, "--call-wave"},
                         Bad{{"--call-wave", "nan"}, "--call-wave"}}) {
        // A fresh object per row keeps one refused parse from affecting the next.
        Options bad;
        auto error = ParseOptions(b.args, bad);
        // This must be an ASSERT, since the lines below dereference the error.
        ASSERT_TRUE(error) << b.args[0];
        EXPECT_NE(error->find(b.mentions), std::string::npos) << *error;
        EXPECT_EQ(error->find('\n'), std::string::npos);
    }
}

TEST(CommandLine, AValueThatLooksLikeAnOptionIsTakenOnlyWhenWrittenWithAnEqualsSign) {
    Options o;
    // Written as two arguments, the same value is refused in the test above. Here bot must also
    // stay false, which proves that the text was taken as a value and not read again as an option.
    EXPECT_FALSE(ParseOptions({"--data-dir=--bot", "--headless"}, o));
    EXPECT_EQ(o.dataDir, "--bot");
    EXPECT_FALSE(o.bot);
}

TEST(CommandLine, HelpKeepsEveryOptionApartFromItsText) {
    const std::string help = HelpText();
    // The two spaces before the description are part of the match: an option too long for its
    // column would run into its text and fail here.
    EXPECT_NE(help.find("--bot-goals war|build|gather|wander  what"), std::string::npos) << help;
    EXPECT_NE(help.find("--bot-style careless|full  how"), std::string::npos) << help;
    for (const char* flag : {"--headless", "--seconds", "--data-dir", "--input", "--screenshot"})
        EXPECT_NE(help.find(flag), std::string::npos) << flag;
}

// Returns stdout alone, so a command that wants stderr too must redirect it. If the pipe cannot be
// opened the result is empty.
std::string Output(const std::string& command) {
    std::string out;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        // Appending by count keeps any zero bytes, and a count of 0 ends the loop at end of file
        // or on an error.
        for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
            out.append(buffer, n);
        ::pclose(pipe);
    }
    return out;
}

// ./play answers --help before it sets up or builds anything, so it keeps its own copy of
// the game's options: every one the game lists must be in it, word for word.
TEST(CommandLine, PlayScriptHelpListsEveryOptionOfTheGameAndTheWeb) {
    const std::string play = std::string(ISLE_SOURCE_DIR) + "/play";
    const std::string help = Output(play + " --help");
    std::istringstream game(HelpText());
    for (std::string line; std::getline(game, line);)
        if (line.rfind("  --", 0) == 0) {
            // The added newline makes the match run to the end of the line, so a script line with
            // extra text after the game's wording fails.
            EXPECT_NE(help.find(line + "\n"), std::string::npos) << line;
        }
    EXPECT_NE(help.find("--web [--host ADDR] [--port N]"), std::string::npos) << help;
    const std::string web = Output(play + " --web --help");
    for (const char* option : {"--host ADDR", "--port N", "0.0.0.0"})
        EXPECT_NE(web.find(option), std::string::npos) << web;
    // --help wins even after another option, and prints the same text.
    EXPECT_EQ(Output(play + " --headless --help"), help);
    // A misspelt option or a bad web one is told at once, in one line, with status 2.
    for (const char* bad : {" --frobnicate", " --seed=3 --no-such=1", " --web --port 70000",
                            " --web --host 999.0.0.1", " --headless --web"}) {
        SCOPED_TRACE(bad);
        // echo adds a line of its own, so two newlines mean exactly one line of message. The
        // redirection comes before the semicolon so that it applies to the script.
        const std::string said = Output(play + bad + " 2>&1; echo status $?");
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 2) << said;
        EXPECT_NE(said.find("status 2\n"), std::string::npos) << said;
    }
}

TEST(CommandLine, VersionIsOneLineWithTheNumber) {
    const std::string version = Output(std::string(ISLE_EXE) + " --version");
    EXPECT_EQ(version, std::string("islekeep ") + content::GameVersion() + "\n");
    // The comparison above would also pass with an empty version on both sides; this one would
    // not.
    EXPECT_NE(version.find('.'), std::string::npos) << version;
}

TEST(CommandLine, BadArgumentsExitWithStatusTwo) {
    const RunResult r = RunIslekeep("--headless --seconds abc");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("--seconds"), std::string::npos) << r.err;
    EXPECT_EQ(RunIslekeep("--no-such-flag").status, 2);
    const RunResult style = RunIslekeep("--headless --seconds 1 --bot-style sloppy");
    EXPECT_EQ(style.status, 2);
    EXPECT_EQ(style.err, "islekeep: bad value 'sloppy' for --bot-style (expected careless|full)\n");

    const auto script =
        std::filesystem::temp_directory_path() / ("islekeep_bad_input_" + std::to_string(::getpid()));
    std::ofstream(script) << "0.5 press 10 10\n0.6 wiggle\n";
    const RunResult bad = RunIslekeep("--headless --seconds 1 --input " + script.string());
    EXPECT_EQ(bad.status, 2);
    EXPECT_NE(bad.err.find(":2:"), std::string::npos) << bad.err;
    std::filesystem::remove(script);
    EXPECT_EQ(RunIslekeep("--help").status, 0);
}

// Each is told in one line before the run starts, with status 2: the data folder the run
// would make is never made.
TEST(CommandLine, BadInputsAndOutputPathsAreRefusedBeforeTheRun) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("islekeep_paths_" + std::to_string(::getpid()));
    // The parent folder exists but data does not, so finding data later can only mean that a run
    // created it.
    std::filesystem::create_directories(dir / "a-folder");
    const std::string data = " --data-dir " + (dir / "data").string();
    const struct {
        std::string args;
        const char* mentions;
    } cases[] = {
        {"--input " + (dir / "a-folder").string(), "not a regular file"},
        {"--input /dev/zero", "not a regular file"},
        {"--input " + (dir / "none").string(), "No such file"},
        {"--dump-state " + (dir / "a-folder").string(), "it is a folder"},
        {"--dump-state " + (dir / "no/such/folder/s.json").string(), "no folder"},
        {"--screenshot " + (dir / "nowhere/x.png").string(), "--screenshot"},
        {"--log " + (dir / "nowhere/log.txt").string(), "--log"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        const RunResult r = RunIslekeep("--headless --seconds 30" + data + " " + c.args);
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find(c.mentions), std::string::npos) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_FALSE(std::filesystem::exists(dir / "data")) << "the run never started";
    }

    // Removing both variables gives the same result on a desktop as on a machine with no screen.
    // Status 3 tells this apart from the 2 of bad arguments.
    const RunResult windowed = RunIslekeep("--seconds 1" + data, "env -u DISPLAY -u WAYLAND_DISPLAY ");
    EXPECT_EQ(windowed.status, 3);
    EXPECT_NE(windowed.err.find("no display"), std::string::npos) << windowed.err;
    EXPECT_EQ(std::count(windowed.err.begin(), windowed.err.end(), '\n'), 1) << "one line, no sound noise";
    std::filesystem::remove_all(dir);
}

TEST(CommandLine, HeadlessRunDumpsTheStateAtTheRequestedClock) {
    const auto dir = std::filesystem::temp_directory_path() / ("islekeep_cli_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto dump = dir / "s.json";
    const auto log = dir / "log.txt";
    const RunResult r =
        RunIslekeep("--headless --seconds 10 --data-dir " + (dir / "data").string() + " --dump-state " +
                    dump.string() + " --log " + log.string() + " --log-clock");
    ASSERT_EQ(r.status, 0) << r.err;
    // Every logged line carries the game clock it was written at, in order.
    std::ifstream logIn(log);
    double last = 0;
    int lines = 0;
    for (std::string line; std::getline(logIn, line); ++lines) {
        // Equal clocks are allowed, since several lines can be written in one frame.
        double clock = -1;
        ASSERT_EQ(std::sscanf(line.c_str(), "[%lf] ", &clock), 1) << line;
        EXPECT_GE(clock, last) << line;
        EXPECT_LE(clock, 10.0) << line;
        last = clock;
    }
    // An empty log would skip the loop and pass every check in it.
    EXPECT_GT(lines, 0);
    std::ifstream in(dump);
    const auto state = nlohmann::json::parse(in);
    // Ten seconds at 60 frames each is 600 frames; the clock may be off by one frame from summing
    // steps.
    EXPECT_NEAR(state["clock"].get<double>(), 10.0, 1.0 / 60);
    EXPECT_EQ(state["frames"].get<int>(), 600);
    EXPECT_TRUE(state["pending"].is_array());

    // Same seed, same run: the dumps match byte for byte.
    const auto again = dir / "again.json";
    // A separate data folder keeps the first run's save out of the second. The log options are
    // left out too, so logging must not change the dump.
    ASSERT_EQ(RunIslekeep("--headless --seconds 10 --data-dir " + (dir / "data2").string() +
                          " --dump-state " + again.string())
                  .status,
              0);
    // Binary mode and a raw byte copy keep the comparison exact.
    auto slurp = [](const std::filesystem::path& p) {
        std::ifstream f(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(f), {});
    };
    EXPECT_EQ(slurp(dump), slurp(again));
    std::filesystem::remove_all(dir);
}
} // namespace
} // namespace isle::app
