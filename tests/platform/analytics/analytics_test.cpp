/*
 * Checks the analytics events by what they leave behind: JSON lines held in memory and the same
 * lines in a file. Events go through the publisher or the package into an AnalyticsLog, and the
 * file is then read back and compared. The later tests disturb the file with an unusable folder, a
 * line cut short, a full disk and a size limit, and check that each event is still kept. Those
 * tests rely on /dev/full and on POSIX resource limits and signals.
 */
#include <gtest/gtest.h>

#include <climits>
#include <csignal>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <sys/resource.h>

#include "app/analytics_services.h"
#include "platform/analytics/analytics.h"
#include "platform/analytics/analytics_log.h"
#include "platform/core/engine.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_folder.h"

namespace isle {
namespace {
using Json = nlohmann::json;

// Parsing throws on a broken line, so this also proves that each line is whole JSON. Files with a
// torn line need RawLines.
std::vector<Json> FileLines(const std::string& path) {
    std::vector<Json> lines;
    std::istringstream in(testing::ReadBytes(path));
    for (std::string line; std::getline(in, line);)
        lines.push_back(Json::parse(line));
    return lines;
}

// Works on its own copy, so the caller's line keeps the clock for a separate check.
Json WithoutClock(Json line) {
    line.erase("clock");
    return line;
}

TEST(Analytics, LevelsGoOutAsAtLeastFourDigits) {
    // The padding counts digits and not the sign, so -5 becomes "-0005". INT_MIN is here because
    // its positive counterpart does not fit in an int.
    const std::pair<int, const char*> cases[] = {{0, "0000"},      {1, "0001"},   {33, "0033"},
                                                 {12345, "12345"}, {-5, "-0005"}, {INT_MIN, "-2147483648"}};
    for (const auto& [level, text] : cases)
        EXPECT_EQ(LevelIdentifier(level), text) << level;
}

TEST(Analytics, EveryEventIsOneLineWithAllItsFields) {
    testing::TempFolder folder;
    Engine engine;
    // Both services write to this one log, so their lines stay in the order they were sent.
    AnalyticsLog log(folder.Path());
    PublisherAnalytics publisher(engine, log);
    AnalyticsPackage package(engine, log);
    package.Initialize();

    struct Case {
        std::function<void()> send;
        const char* expected;
    };
    const Case cases[] = {
        {[&] { publisher.LevelStart({.level = "0001"}); },
         R"({"service":"publisher","event":"levelStart","level":"0001","fpsMeasuring":true,"skin":"","gameType":""})"},
        {[&] { publisher.LevelFinished({.level = "0001"}); },
         R"({"service":"publisher","event":"levelFinished","level":"0001","result":"win","reason":"","enemy":"","gameType":""})"},
        {[&] { publisher.Upgrade({.contentId = "AllContentIsConsume"}); },
         R"({"service":"publisher","event":"upgrade","contentId":"AllContentIsConsume","level":1,"condition":"milestone"})"},
        {[&] { package.Progression(ProgressionStatus::Start, "0002"); },
         R"({"service":"package","event":"progression","status":"start","level":"0002"})"},
        {[&] { package.Progression(ProgressionStatus::Complete, "0002"); },
         R"({"service":"package","event":"progression","status":"complete","level":"0002"})"},
        // A text that is no UTF-8 still makes a line a reader takes.
        {[&] { package.Progression(ProgressionStatus::Start, "caf\xC3\xA9 \xFF"); },
         "{\"service\":\"package\",\"event\":\"progression\",\"status\":\"start\",\"level\":\"caf\xC3\xA9 "
         "\xEF\xBF\xBD\"}"},
    };
    for (const Case& c : cases) {
        c.send();
        engine.Frame(0.5f);
    }

    // The log is still open here, so the lines must reach the file as they are sent and not only
    // when it closes.
    const std::vector<Json> lines = FileLines(log.Path());
    ASSERT_EQ(lines.size(), std::size(cases));
    ASSERT_EQ(log.Lines().size(), std::size(cases));
    for (size_t i = 0; i < lines.size(); ++i) {
        // Compared as parsed JSON, so the order of the fields does not matter, but a missing or
        // extra field fails.
        EXPECT_EQ(WithoutClock(lines[i]), Json::parse(cases[i].expected)) << i;
        EXPECT_EQ(Json::parse(log.Lines()[i]), lines[i]) << i;
        EXPECT_NEAR(lines[i]["clock"].get<double>(), 0.1 * static_cast<double>(i), 1e-9) << "clamped frames";
    }
}

TEST(Analytics, ALaterRunAppendsToTheSameFile) {
    testing::TempFolder folder;
    Engine engine;
    for (const char* level : {"0001", "0002"}) {
        // Destroyed at the end of each pass, so the second pass opens a file that already has a
        // line, as a new run would.
        AnalyticsLog log(folder.Path());
        PublisherAnalytics(engine, log).LevelStart({.level = level});
    }
    const std::vector<Json> lines = FileLines(folder / AnalyticsLog::kFileName);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["level"], "0001");
    EXPECT_EQ(lines[1]["level"], "0002");
}

TEST(Analytics, ThePackageDropsProgressionUntilItIsInitialised) {
    testing::LogCapture captured;
    Engine engine;
    AnalyticsLog log;
    AnalyticsPackage package(engine, log);
    package.Progression(ProgressionStatus::Start, "0001");
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_TRUE(captured.Has("dropped"));
    package.Initialize();
    package.Initialize();
    package.Progression(ProgressionStatus::Complete, "0001");
    // Only the Complete event: the dropped Start is not sent afterwards, and the second Initialize
    // adds no line.
    EXPECT_EQ(log.Lines().size(), 1u);
}

TEST(Analytics, AnUnwritableFolderKeepsTheEventsInMemoryAndTheGameRunning) {
    testing::LogCapture captured;
    testing::TempFolder folder;
    // A plain file where the folder should be stops the log from being opened even for a root
    // user, whom permission bits would not hold back.
    testing::WriteBytes(folder / "taken", "a file, not a folder");
    Engine engine;
    AnalyticsLog log(folder / "taken");
    PublisherAnalytics publisher(engine, log);
    publisher.LevelStart({.level = "0001"});
    publisher.LevelStart({.level = "0002"});
    EXPECT_EQ(log.Lines().size(), 2u);
    EXPECT_TRUE(captured.Has("analytics: cannot open"));
}

// Keeps the text as it is, so a torn piece can be compared too. A last line without a newline is
// also returned.
std::vector<std::string> RawLines(const std::string& path) {
    std::vector<std::string> lines;
    std::istringstream in(testing::ReadBytes(path));
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

TEST(Analytics, ATornLineIsNeverGluedToTheNextAndAFailedLineIsWrittenAgainWhole) {
    testing::TempFolder folder;
    const std::string path = folder / AnalyticsLog::kFileName;
    // A run killed mid-line: the next run starts on a line of its own.
    testing::WriteBytes(path, "{\"event\":\"old\"}\n{\"event\":\"torn");
    {
        // The inner block closes this log before the file is removed and replaced below.
        AnalyticsLog log(folder.Path());
        log.Append(R"({"event":"a"})");
    }
    EXPECT_EQ(RawLines(path),
              (std::vector<std::string>{R"({"event":"old"})", R"({"event":"torn)", R"({"event":"a"})"}));

    // A full disk: nothing goes down, and every event is written once there is room again.
    std::filesystem::remove(path);
    // Writing to /dev/full fails with "no space left", which plays a full disk without filling
    // one.
    std::filesystem::create_symlink("/dev/full", path);
    testing::LogCapture captured;
    AnalyticsLog log(folder.Path());
    log.Append(R"({"event":"b"})");
    log.Append(R"({"event":"c"})");
    EXPECT_TRUE(captured.Has("cannot write")) << captured.Text();
    // Removes only the link, not the device, so the next append can create an ordinary file.
    std::filesystem::remove(path);
    log.Append(R"({"event":"d"})");
    // The two events held back come first, in the order they were sent, and then the new one.
    EXPECT_EQ(RawLines(path),
              (std::vector<std::string>{R"({"event":"b"})", R"({"event":"c"})", R"({"event":"d"})"}));
    EXPECT_TRUE(captured.Has("writing " + path + " again")) << captured.Text();

    // The disk fills up in the middle of a line: the piece stays on a line of its own and
    // the event comes again whole.
    rlimit old{};
    ::getrlimit(RLIMIT_FSIZE, &old);
    // Going over the file size limit raises SIGXFSZ, which ends the process by default. With it
    // ignored, the write fails with an error the log can handle.
    auto* oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    // Only the soft limit is lowered. The hard limit stays, so the old value can be put back
    // without special rights.
    rlimit tight = old;
    // Room for eight more bytes, which is exactly the length of the piece {"event" expected below.
    tight.rlim_cur = std::filesystem::file_size(path) + 8;
    ::setrlimit(RLIMIT_FSIZE, &tight);
    log.Append(R"({"event":"cut short"})");
    ::setrlimit(RLIMIT_FSIZE, &old);
    // Limit and handler belong to the whole process, so both are put back before anything else is
    // written.
    std::signal(SIGXFSZ, oldHandler);
    log.Append(R"({"event":"e"})");
    const std::vector<std::string> lines = RawLines(path);
    // Three lines from before, the torn piece, the same event whole, and the last event. It must
    // hold before the lines are indexed.
    ASSERT_EQ(lines.size(), 6u) << testing::ReadBytes(path);
    EXPECT_EQ(lines[3], R"({"event")");
    EXPECT_EQ(lines[4], R"({"event":"cut short"})");
    EXPECT_EQ(lines[5], R"({"event":"e"})");
    // Five events in memory against six lines in the file: the torn piece does not count as an
    // event of its own.
    EXPECT_EQ(log.Lines().size(), 5u);
}

TEST(Analytics, ServicesArePresentOnlyWhenAsked) {
    testing::TempFolder folder;
    Engine engine;
    {
        app::AnalyticsServices absent(engine, folder.Path(), false);
        EXPECT_EQ(PublisherAnalytics::Find(engine), nullptr);
        EXPECT_EQ(AnalyticsPackage::Find(engine), nullptr);
    }
    {
        app::AnalyticsServices present(engine, folder.Path());
        ASSERT_NE(PublisherAnalytics::Find(engine), nullptr);
        ASSERT_NE(AnalyticsPackage::Find(engine), nullptr);
        PublisherAnalytics::Find(engine)->LevelStart({.level = "0001"});
        EXPECT_EQ(present.Log().Lines().size(), 1u);
    }
    EXPECT_EQ(PublisherAnalytics::Find(engine), nullptr) << "removed with the services";
    // One line in all: the absent services, given the same folder, wrote nothing.
    EXPECT_EQ(FileLines(folder / AnalyticsLog::kFileName).size(), 1u);
}
} // namespace
} // namespace isle
