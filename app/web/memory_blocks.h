#pragma once
#include <cstddef>
#include <cstdint>

// The small-block halves of the browser build's memcpy, memmove and memset
// (app/web/memory_blocks.cpp), apart so the native tests can hold them to the C library's.
namespace isle::web {
using Word = uint32_t __attribute__((__may_alias__));

// Words where both sides line up alike, bytes otherwise; safe for an overlap whose target
// starts before its source.
inline void CopyForward(unsigned char* to, const unsigned char* from, size_t count) {
    if (((reinterpret_cast<uintptr_t>(to) ^ reinterpret_cast<uintptr_t>(from)) & 3) == 0) {
        for (; count && (reinterpret_cast<uintptr_t>(to) & 3); --count)
            *to++ = *from++;
        for (; count >= 4; count -= 4, to += 4, from += 4)
            *reinterpret_cast<Word*>(to) = *reinterpret_cast<const Word*>(from);
    }
    while (count--)
        *to++ = *from++;
}

inline void MoveSmall(unsigned char* to, const unsigned char* from, size_t count) {
    if (to <= from || to >= from + count) {
        CopyForward(to, from, count);
        return;
    }
    while (count--) // the target starts inside the source: from the end
        to[count] = from[count];
}

inline void FillSmall(unsigned char* to, unsigned char value, size_t count) {
    const uint32_t word = 0x01010101u * value;
    for (; count && (reinterpret_cast<uintptr_t>(to) & 3); --count)
        *to++ = value;
    for (; count >= 4; count -= 4, to += 4)
        *reinterpret_cast<Word*>(to) = word;
    while (count--)
        *to++ = value;
}
} // namespace isle::web
