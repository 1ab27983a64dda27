#pragma once
#include <vector>

#include "platform/audio/audio_clip.h"

// Measurements of a clip: what can be checked about a sound without listening to it.
namespace isle {
struct ClipStats {
    float duration = 0;    // seconds
    float peak = 0;        // largest absolute sample
    float rms = 0;         // over the whole clip
    int nonFinite = 0;     // NaN or infinite samples
    int overFullScale = 0; // samples beyond -1..1, which would clip
    float centroidHz = 0;  // brightness: the magnitude-weighted mean frequency
    float flatness = 0;    // 0 for a pure tone, near 1 for white noise
    float tailLevel = 0;   // largest absolute sample in the last 5 ms (a click when high)
};

ClipStats Analyse(const AudioClip& clip);

// The strongest frequency between minHz and maxHz in the window [start, start + length) s.
float DominantFrequency(const AudioClip& clip, float start, float length, float minHz, float maxHz);

// Root mean square of the window [start, start + length) s.
float WindowRms(const AudioClip& clip, float start, float length);
} // namespace isle
