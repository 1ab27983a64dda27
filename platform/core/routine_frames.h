#pragma once
#include <cstddef>

namespace isle {
// Storage for routine frames. A bar's pop or a building's pulse starts routines many times a
// second in a war; their frames come from free lists by size, so once every size has been
// seen, starting a routine takes nothing from the heap. Large frames go to the heap as usual.
void* TakeRoutineFrame(std::size_t size);
void GiveBackRoutineFrame(void* frame, std::size_t size) noexcept;
} // namespace isle
