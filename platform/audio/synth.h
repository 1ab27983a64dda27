#pragma once
#include <cstdint>
#include <vector>

// Small building blocks for sounds made in code: noise, filters, envelopes, resonances.
namespace isle::synth {

constexpr float kPi = 3.14159265358979f;

// White noise in -1..1 from its own seed, so every clip sounds the same on every start.
class Noise {
public:
    explicit Noise(uint32_t seed) : state_(seed ? seed : 0x9e3779b9u) {}
    float Next();
    // Uniform in [min, max].
    float Range(float min, float max) { return min + (max - min) * (Next() * 0.5f + 0.5f); }

private:
    uint32_t state_;
};

// A two-pole filter (the usual audio cookbook forms).
class Biquad {
public:
    static Biquad LowPass(float cutoff, float q, int sampleRate);
    static Biquad HighPass(float cutoff, float q, int sampleRate);
    static Biquad BandPass(float centre, float q, int sampleRate);
    float Process(float x);

private:
    float b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    float x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// Linear rise over attack seconds, then exponential fall with time constant decay.
float AttackDecay(float t, float attack, float decay);

// A buffer of silence long enough for the given seconds.
std::vector<float> Silence(float seconds, int sampleRate);

// Adds a decaying sine (one resonance of a struck body) starting at `start` seconds; a
// non-zero attack (seconds) fades it in instead of striking it.
void AddMode(std::vector<float>& out, int sampleRate, float start, float frequency, float decay,
             float amplitude, float phase = 0, float attack = 0);

// Adds a noise burst through a filter, shaped by AttackDecay.
void AddFilteredNoise(std::vector<float>& out, int sampleRate, float start, Biquad filter, Noise& noise,
                      float attack, float decay, float amplitude);

// Adds a plucked string (Karplus-Strong): bright at the start, mellowing as it dies.
void AddPluck(std::vector<float>& out, int sampleRate, float start, float frequency, float decay,
              float amplitude, Noise& noise);

// Adds a horn-like note: a few harmonics, a soft attack, then a release of time constant
// `release` seconds after `length`.
void AddHornNote(std::vector<float>& out, int sampleRate, float start, float length, float frequency,
                 float amplitude, float release = 0.12f);

// Scales to the given peak, then fades the first and last milliseconds so nothing clicks.
void Finish(std::vector<float>& samples, int sampleRate, float peak, float fadeInMs = 1,
            float fadeOutMs = 20);
} // namespace isle::synth
