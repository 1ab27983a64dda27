/*
 * Turns a clip's float samples into a mono 16-bit WAV image and can save it to disk. EncodeWav
 * builds everything in memory, header first, by appending through two small helpers. WriteWav
 * encodes before it opens the path, then writes the bytes in one call.
 */
#include "platform/audio/wav.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace isle {
namespace {
// Lowest byte first, as RIFF fields need on any host: 44100 in four bytes goes out as 44 AC 00 00.
void Put(std::vector<uint8_t>& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}
void PutTag(std::vector<uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(tag[i]));
}
} // namespace

std::vector<uint8_t> EncodeWav(const AudioClip& clip) {
    const uint32_t dataBytes = static_cast<uint32_t>(clip.samples.size() * 2);
    const uint32_t rate = static_cast<uint32_t>(clip.sampleRate);
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    Put(out, 36 + dataBytes, 4);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put(out, 16, 4); // format chunk size
    Put(out, 1, 2);  // PCM
    Put(out, 1, 2);  // mono
    Put(out, rate, 4);
    Put(out, rate * 2, 4); // bytes per second
    Put(out, 2, 2);        // bytes per frame
    Put(out, 16, 2);       // bits per sample
    PutTag(out, "data");
    Put(out, dataBytes, 4);
    for (float s : clip.samples) {
        // NaN would pass through the clamp, so non-finite samples become silence. Scaling by 32767
        // keeps both sides equal: -1 gives -32767, 1 gives 32767.
        const float v = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
        Put(out, static_cast<uint16_t>(static_cast<int16_t>(std::lround(v * 32767.0f))), 2);
    }
    return out;
}

bool WriteWav(const std::string& path, const AudioClip& clip) {
    const std::vector<uint8_t> bytes = EncodeWav(clip);
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // Closing comes first so that it happens even after a short write; its result counts because
    // buffered bytes may fail only then.
    return std::fclose(f) == 0 && ok;
}
} // namespace isle
