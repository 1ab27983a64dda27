#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace isle {
// 16-bit mono PCM WAV, for listening to or measuring clips outside the game.
std::vector<uint8_t> EncodeWav(const AudioClip& clip);
bool WriteWav(const std::string& path, const AudioClip& clip);
} // namespace isle
