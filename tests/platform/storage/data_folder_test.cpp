/*
 * Tries the order in which the data folder is chosen: a path from the command line, then an
 * absolute XDG folder, then the home folder.
 */
#include <gtest/gtest.h>

#include "platform/storage/data_folder.h"

namespace isle {
namespace {
TEST(DataFolder, CommandLineThenXdgThenHome) {
    // Null stands for an unset variable. The game's own folder name is added below the XDG and
    // home folders, while a given path is used unchanged.
    const struct {
        const char* given;
        const char* xdg;
        const char* home;
        const char* expected;
    } cases[] = {
        {"saves", "/xdg", "/home/p", "saves"},
        {"", "/xdg", "/home/p", "/xdg/islekeep"},
        {"", "relative/xdg", "/home/p", "/home/p/.local/share/islekeep"}, // XDG: relative paths are ignored
        {"", "", "/home/p", "/home/p/.local/share/islekeep"},
        {"", nullptr, "/home/p", "/home/p/.local/share/islekeep"},
        {"", nullptr, nullptr, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DataFolderFor(c.given, c.xdg, c.home), c.expected)
            << c.given << " | " << (c.xdg ? c.xdg : "(unset)") << " | " << (c.home ? c.home : "(unset)");
}
} // namespace
} // namespace isle
