// The browser build links for size, and so gets the C library's smallest memcpy, memmove and
// memset: a byte at a time, which a first visit's quick first compilation runs at several
// instructions a byte (clearing the atlas's 4 MB took 6 ms of its start). These are the
// library's fast forms instead: words for small blocks, the browser's own copy and fill for
// big ones. Built without link-time optimisation or builtins (CMakeLists.txt), so the
// compiler neither turns their loops back into calls of themselves nor drops them before
// the calls it makes of them.
#include <emscripten/emscripten.h>

#include "app/web/memory_blocks.h"

namespace {
constexpr size_t kBigBlock = 512;

// clang-format off
EM_JS(void, isle_copy_block, (void* to, const void* from, size_t count), {
    HEAPU8.copyWithin(to, from, from + count); // allows for an overlap
});
EM_JS(void, isle_fill_block, (void* to, int value, size_t count), {
    HEAPU8.fill(value, to, to + count);
});
// clang-format on
} // namespace

extern "C" {
void* memcpy(void* to, const void* from, size_t count) {
    if (count >= kBigBlock)
        isle_copy_block(to, from, count);
    else
        isle::web::CopyForward(static_cast<unsigned char*>(to), static_cast<const unsigned char*>(from),
                               count);
    return to;
}

void* memmove(void* to, const void* from, size_t count) {
    if (count >= kBigBlock)
        isle_copy_block(to, from, count);
    else
        isle::web::MoveSmall(static_cast<unsigned char*>(to), static_cast<const unsigned char*>(from), count);
    return to;
}

void* memset(void* to, int value, size_t count) {
    if (count >= kBigBlock)
        isle_fill_block(to, value & 0xff, count);
    else
        isle::web::FillSmall(static_cast<unsigned char*>(to), static_cast<unsigned char>(value), count);
    return to;
}
}
