#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/support/image_file.h"
#include "tests/support/temp_folder.h"

namespace isle {
namespace {
bool HaveXvfb() {
    return std::system("command -v xvfb-run >/dev/null 2>&1") == 0;
}

// The GL driver keeps a few allocations it never frees; under the leak checker they
// would fail these runs although the game's own memory is clean.
const char* const kGlRun = "LSAN_OPTIONS=detect_leaks=0 ";

// A throwaway data folder of this run's own, so these runs never touch the player's progress
// and two suites running at once never share a file.
std::string DataDir(const testing::TempFolder& folder) {
    return " --data-dir '" + (folder / "data") + "'";
}

// Runs islekeep and checks that the PNG it leaves shows a picture, not a blank frame.
void ExpectScreenshot(const std::string& command, const std::filesystem::path& png) {
    std::filesystem::remove(png);
    ASSERT_EQ(std::system((kGlRun + command).c_str()), 0) << command;
    ASSERT_TRUE(std::filesystem::exists(png));
    const test::Image image = test::ReadPng(png.string());
    std::filesystem::remove(png);
    ASSERT_FALSE(image.Empty());
    EXPECT_EQ(image.width, 360);
    EXPECT_EQ(image.height, 640);
    // Sea, grass, sand, bark and rock: a drawn island has many colours.
    EXPECT_GT(test::DistinctColours(image), 200u);
}

TEST(WindowSmoke, AWindowedRunLeavesAScreenshotOfTheIsland) {
    if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    const testing::TempFolder folder;
    const std::filesystem::path png = folder / "window.png";
    ExpectScreenshot(std::string("xvfb-run -a -s '-screen 0 720x1280x24' '") + ISLE_EXE +
                         "' --seconds 2 --size 360x640" + DataDir(folder) + " --screenshot '" + png.string() +
                         "' 2>/dev/null",
                     png);
}

TEST(WindowSmoke, AHeadlessRunDrawsItsScreenshotOffscreen) {
    const testing::TempFolder folder;
    const std::filesystem::path png = folder / "offscreen.png";
    ExpectScreenshot(std::string("'") + ISLE_EXE + "' --headless --seconds 0.5 --size 360x640" +
                         DataDir(folder) + " --screenshot '" + png.string() + "' 2>/dev/null",
                     png);
}
} // namespace
} // namespace isle
