#pragma once
#include <memory>

#include "platform/audio/audio_backend.h"

namespace isle::web {
// Sound through the page's Web Audio: one audio context, an audio buffer per clip and a
// buffer source through a gain per shot; past 24 sounds at once the oldest gives way, as
// natively. Null outside the browser or where the page has no Web Audio; callers then fall
// back to the null backend.
std::unique_ptr<AudioBackend> CreateWebAudioBackend();
} // namespace isle::web
