#include <gtest/gtest.h>

#include <cstring>
#include <numeric>
#include <vector>

#include "app/web/memory_blocks.h"

namespace isle::web {
namespace {
// Every length a small block can have near a word's edges, at every alignment of both sides,
// apart and overlapping either way: the same bytes as the C library's memmove, and nothing
// written outside the target.
TEST(MemoryBlocks, SmallCopiesAndMovesMatchTheLibrarysAtEveryAlignmentAndOverlap) {
    const size_t lengths[] = {0, 1, 2, 3, 4, 5, 7, 8, 9, 15, 16, 17, 33, 64, 200, 511};
    const long shifts[] = {-9, -5, -4, -3, -1, 0, 1, 3, 4, 5, 9, 600}; // target minus source
    for (size_t length : lengths)
        for (size_t base = 0; base < 4; ++base)
            for (long shift : shifts) {
                std::vector<unsigned char> ours(1400), theirs(1400);
                std::iota(ours.begin(), ours.end(), static_cast<unsigned char>(7));
                theirs = ours;
                const size_t from = 20 + base, to = static_cast<size_t>(static_cast<long>(from) + shift);
                std::memmove(theirs.data() + to, theirs.data() + from, length);
                MoveSmall(ours.data() + to, ours.data() + from, length);
                ASSERT_EQ(ours, theirs) << "length " << length << " at " << base << " shifted " << shift;
                if (shift <= 0 || static_cast<size_t>(shift) >= length) { // CopyForward's own cases
                    std::iota(ours.begin(), ours.end(), static_cast<unsigned char>(7));
                    CopyForward(ours.data() + to, ours.data() + from, length);
                    ASSERT_EQ(ours, theirs) << "length " << length << " at " << base << " shifted " << shift;
                }
            }
}

TEST(MemoryBlocks, SmallFillsMatchTheLibrarysAtEveryAlignment) {
    for (size_t length : {0, 1, 3, 4, 5, 8, 13, 64, 511})
        for (size_t at = 0; at < 4; ++at)
            for (unsigned char value : {0x00, 0x5a, 0xff}) {
                std::vector<unsigned char> ours(600, 0x11), theirs(600, 0x11);
                std::memset(theirs.data() + 8 + at, value, length);
                FillSmall(ours.data() + 8 + at, value, length);
                ASSERT_EQ(ours, theirs) << "length " << length << " at " << at << " value " << int(value);
            }
}
} // namespace
} // namespace isle::web
