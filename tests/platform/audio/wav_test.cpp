/*
 * Encodes one seven-sample clip and checks the bytes by offset: the little-endian header fields
 * first, then the 16-bit samples from byte 44 on.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "platform/audio/wav.h"

namespace isle {
namespace {
uint32_t U32(const std::vector<uint8_t>& b, size_t at) {
    // The top byte is widened before its shift, since 128 or more shifted by 24 overflows a signed
    // int.
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}
int16_t S16(const std::vector<uint8_t>& b, size_t at) {
    return static_cast<int16_t>(b[at] | b[at + 1] << 8);
}

TEST(Wav, HeaderDescribesMono16BitPcmAndSamplesAreClampedNotWrapped) {
    AudioClip clip;
    clip.sampleRate = 22050;
    clip.samples = {0.0f, 1.0f, -1.0f, 2.0f, -3.0f, std::numeric_limits<float>::quiet_NaN(), 0.5f};
    const auto b = EncodeWav(clip);
    ASSERT_EQ(b.size(), 44u + 2 * clip.samples.size());
    EXPECT_EQ(std::memcmp(b.data(), "RIFF", 4), 0);
    EXPECT_EQ(U32(b, 4), b.size() - 8);
    EXPECT_EQ(std::memcmp(b.data() + 8, "WAVEfmt ", 8), 0);
    EXPECT_EQ(b[22], 1);           // channels
    EXPECT_EQ(U32(b, 24), 22050u); // sample rate
    EXPECT_EQ(U32(b, 28), 44100u); // bytes per second
    EXPECT_EQ(b[34], 16);          // bits
    EXPECT_EQ(U32(b, 40), 2 * clip.samples.size());
    // Full scale is 32767 on both sides, so -1 never gives -32768; 0.5 gives 16383.5, rounded to
    // 16384, and NaN becomes silence.
    const int16_t expected[] = {0, 32767, -32767, 32767, -32767, 0, 16384};
    for (size_t i = 0; i < std::size(expected); ++i)
        EXPECT_EQ(S16(b, 44 + 2 * i), expected[i]) << i;
}
} // namespace
} // namespace isle
