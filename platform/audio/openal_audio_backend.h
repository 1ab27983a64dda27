#pragma once
#include <memory>

#include "platform/audio/audio_backend.h"

namespace isle {
// Sound through OpenAL Soft (the browser has its own backend in platform/web). Null when no
// output device can be opened; callers then fall back to the null backend.
std::unique_ptr<AudioBackend> CreateOpenAlBackend();
} // namespace isle
