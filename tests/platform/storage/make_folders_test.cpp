/*
 * Runs MakeFolders on paths in one temporary folder and checks the error number it returns and the
 * folder it leaves behind.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

#include "platform/storage/make_folders.h"
#include "tests/support/temp_folder.h"

namespace isle {
namespace {
TEST(MakeFolders, MakesWhatIsMissingAndSaysWhenAFileIsInTheWay) {
    testing::TempFolder temp;
    testing::WriteBytes(temp / "a-file", "x");
    const struct {
        std::string path;
        int error;
    } cases[] = {
        {temp / "one", 0},
        {temp / "one", 0}, // there already
        {temp / "two/three/four", 0},
        {temp / "five//six/", 0},
        {temp / "a-file", EEXIST},
        {temp / "a-file/below", EEXIST},
    };
    // Rows run in order on the same folder, so the second finds what the first made.
    for (const auto& c : cases) {
        EXPECT_EQ(MakeFolders(c.path), c.error) << c.path;
        if (c.error == 0) EXPECT_TRUE(std::filesystem::is_directory(c.path)) << c.path;
    }
    // The root already exists, so this is success too.
    EXPECT_EQ(MakeFolders("/"), 0);
}
} // namespace
} // namespace isle
