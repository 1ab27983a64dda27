/*
 * Writes tiny images into the temporary folder and decodes them again, so size, row order and
 * alpha are checked through a real file, while bad input has to come back as false.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/render/png_writer.h"
#include "tests/support/image_file.h"

namespace isle {
namespace {
TEST(PngWriter, WritesPixelsThatReadBackTopRowFirst) {
    const auto path = std::filesystem::temp_directory_path() / "islekeep_png_writer_test.png";
    // 3 x 2: red, green, blue on top; half-transparent white, black, grey below.
    const std::vector<uint8_t> rgba = {255, 0,   0,   255, 0, 255, 0, 255, 0,  0,  255, 255,
                                       255, 255, 255, 128, 0, 0,   0, 255, 90, 90, 90,  255};
    ASSERT_TRUE(WritePng(path.string(), 3, 2, rgba));
    const test::Image back = test::ReadPng(path.string());
    std::filesystem::remove(path);
    EXPECT_EQ(back.width, 3);
    EXPECT_EQ(back.height, 2);
    EXPECT_EQ(back.rgba, rgba);
}

TEST(PngWriter, RefusesMismatchedPixelsAndUnwritablePaths) {
    // Sixteen bytes are four pixels. The 3 x 2 image needs 24, so it fails on length; the 2 x 2
    // one matches, which leaves only the path to blame.
    const std::vector<uint8_t> four(4 * 4, 200);
    EXPECT_FALSE(
        WritePng((std::filesystem::temp_directory_path() / "islekeep_bad.png").string(), 3, 2, four));
    EXPECT_FALSE(WritePng("/nonexistent-folder/shot.png", 2, 2, four));
    // No bytes are exactly right for 0 x 0, so the refusal has to come from the size itself.
    EXPECT_FALSE(WritePng((std::filesystem::temp_directory_path() / "islekeep_zero.png").string(), 0, 0, {}));
}
} // namespace
} // namespace isle
