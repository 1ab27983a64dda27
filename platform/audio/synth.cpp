/*
 * Builds sounds from decaying sines, filtered noise, plucked strings and horn notes. The Add
 * functions mix into a buffer the caller has sized, for instance with Silence, so layers can
 * overlap and whatever runs past the end is cut off. Finish belongs last, since it scales and
 * fades the whole mix. Noise and Biquad carry state from one sample to the next, so their results
 * depend on the order of calls.
 */
#include "platform/audio/synth.h"

#include <algorithm>
#include <cmath>

namespace isle::synth {

float Noise::Next() {
    // xorshift32: cheap and the same on every platform.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // Maps the 32-bit range to -1..1: 0 would give -1, and 2147483648 gives 0.
    return static_cast<float>(state_) / 2147483648.0f - 1.0f;
}

namespace {
struct Coefficients {
    float b0, b1, b2, a0, a1, a2;
};
// Angular frequency per sample. The clamp keeps it strictly between 0 and pi, where the filter
// formulas hold: at 22050 Hz a cutoff of 20000 is taken as 10804.5.
float Omega(float f, int sampleRate) {
    const float nyquistGuard = 0.49f * sampleRate;
    return 2 * kPi * std::clamp(f, 1.0f, nyquistGuard) / sampleRate;
}
} // namespace

// Passes a constant signal at gain 1. As in the other two designs, q must be above zero, and
// dividing by a0 here spares Process the division.
Biquad Biquad::LowPass(float cutoff, float q, int sampleRate) {
    const float w = Omega(cutoff, sampleRate), alpha = std::sin(w) / (2 * q), c = std::cos(w);
    Biquad f;
    const float a0 = 1 + alpha;
    f.b0_ = (1 - c) / 2 / a0;
    f.b1_ = (1 - c) / a0;
    f.b2_ = (1 - c) / 2 / a0;
    f.a1_ = -2 * c / a0;
    f.a2_ = (1 - alpha) / a0;
    return f;
}

// Mirror of LowPass: (1 + c) in place of (1 - c) and a negative b1 make the gain 0 for a constant
// signal and 1 at half the sample rate.
Biquad Biquad::HighPass(float cutoff, float q, int sampleRate) {
    const float w = Omega(cutoff, sampleRate), alpha = std::sin(w) / (2 * q), c = std::cos(w);
    Biquad f;
    const float a0 = 1 + alpha;
    f.b0_ = (1 + c) / 2 / a0;
    f.b1_ = -(1 + c) / a0;
    f.b2_ = (1 + c) / 2 / a0;
    f.a1_ = -2 * c / a0;
    f.a2_ = (1 - alpha) / a0;
    return f;
}

// Gain is 1 at the centre and falls off to both sides, faster with a larger q.
Biquad Biquad::BandPass(float centre, float q, int sampleRate) {
    const float w = Omega(centre, sampleRate), alpha = std::sin(w) / (2 * q), c = std::cos(w);
    Biquad f;
    const float a0 = 1 + alpha;
    f.b0_ = alpha / a0;
    f.b1_ = 0;
    f.b2_ = -alpha / a0;
    f.a1_ = -2 * c / a0;
    f.a2_ = (1 - alpha) / a0;
    return f;
}

float Biquad::Process(float x) {
    const float y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    // The older value moves first, otherwise x1_ would be overwritten before x2_ had it.
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return y;
}

// Linear rise to 1, then a fall to about 0.37 after each further `decay` seconds. With attack 0
// the division is never reached and the level starts at 1.
float AttackDecay(float t, float attack, float decay) {
    if (t < 0) return 0;
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / decay);
}

std::vector<float> Silence(float seconds, int sampleRate) {
    return std::vector<float>(static_cast<size_t>(std::max(0.0f, seconds) * sampleRate), 0.0f);
}

namespace {
size_t FirstSample(float start, int sampleRate) {
    return static_cast<size_t>(std::max(0.0f, start) * sampleRate);
}
} // namespace

void AddMode(std::vector<float>& out, int sampleRate, float start, float frequency, float decay,
             float amplitude, float phase, float attack) {
    if (frequency >= 0.5f * sampleRate) return; // would fold back as a false low tone
    const size_t first = FirstSample(start, sampleRate);
    const float step = 2 * kPi * frequency / sampleRate;
    const float fall = std::exp(-1.0f / (decay * sampleRate));
    const float attackSamples = attack * static_cast<float>(sampleRate);
    float env = 1;
    for (size_t i = first; i < out.size() && env > 1e-4f; ++i, env *= fall) {
        const float n = static_cast<float>(i - first);
        const float rise = n < attackSamples ? n / attackSamples : 1.0f;
        out[i] += amplitude * env * rise * std::sin(phase + step * n);
    }
}

// The filter is a copy, so the caller's keeps its state, while the noise is shared and moves on
// with each sample.
void AddFilteredNoise(std::vector<float>& out, int sampleRate, float start, Biquad filter, Noise& noise,
                      float attack, float decay, float amplitude) {
    for (size_t i = FirstSample(start, sampleRate); i < out.size(); ++i) {
        const float t = static_cast<float>(i) / sampleRate - start;
        const float env = AttackDecay(t, attack, decay);
        // The envelope also starts near zero, so the cut-off waits until the attack is over.
        if (t > attack && env < 1e-4f) break;
        out[i] += amplitude * env * filter.Process(noise.Next());
    }
}

// Plucked string: one period of noise circulates in a short line and is smoothed on each pass. The
// frequency must be above zero; 440 Hz at 22050 Hz gives a line of 50 samples.
void AddPluck(std::vector<float>& out, int sampleRate, float start, float frequency, float decay,
              float amplitude, Noise& noise) {
    const size_t period = std::max<size_t>(2, static_cast<size_t>(sampleRate / frequency));
    std::vector<float> line(period);
    for (float& s : line)
        s = noise.Next();
    size_t pos = 0;
    for (size_t i = FirstSample(start, sampleRate); i < out.size(); ++i) {
        const float t = static_cast<float>(i) / sampleRate - start;
        const float env = std::exp(-t / decay);
        if (env < 1e-4f) break;
        const size_t next = (pos + 1) % period;
        const float value = line[pos];
        // Averaging neighbours is what takes the brightness out as the string rings.
        line[pos] = 0.5f * (line[pos] + line[next]);
        out[i] += amplitude * env * value;
        pos = next;
    }
}

void AddHornNote(std::vector<float>& out, int sampleRate, float start, float length, float frequency,
                 float amplitude, float release) {
    const float attack = 0.02f;
    // Falling harmonic weights give the brassy, warm colour.
    const float weights[] = {1.0f, 0.6f, 0.4f, 0.25f, 0.15f, 0.08f};
    const size_t first = FirstSample(start, sampleRate);
    // Four release times after the note the level is down to about 2%, where it is cut.
    const size_t last = std::min(out.size(), FirstSample(start + length + release * 4, sampleRate));
    float phase = 0;
    for (size_t i = first; i < last; ++i) {
        const float t = static_cast<float>(i - first) / sampleRate;
        // After the attack the level sinks from 1 to 0.75 over `length`, which the floor of 0.01
        // keeps from dividing by zero.
        float env =
            t < attack ? t / attack : 1.0f - 0.25f * std::min(1.0f, (t - attack) / std::max(length, 0.01f));
        if (t > length) env *= std::exp(-(t - length) / release);
        float v = 0;
        for (int h = 0; h < 6; ++h) {
            // Harmonics near half the sample rate would fold back: at 22050 Hz a 2000 Hz note
            // keeps four.
            if (frequency * static_cast<float>(h + 1) >= 0.45f * sampleRate) break;
            v += weights[h] * std::sin(phase * static_cast<float>(h + 1));
        }
        out[i] += amplitude * env * v;
        // A slight vibrato, growing in, keeps long notes alive.
        const float vibrato = 1 + 0.004f * std::sin(2 * kPi * 5.5f * t) * std::min(1.0f, t / 0.2f);
        // The phase is summed up because the vibrato changes the step. Wrapping at a full turn is
        // inaudible, as harmonics are whole multiples, and keeps the float precise.
        phase = std::fmod(phase + 2 * kPi * frequency * vibrato / sampleRate, 2 * kPi);
    }
}

void Finish(std::vector<float>& samples, int sampleRate, float peak, float fadeInMs, float fadeOutMs) {
    float maxAbs = 0;
    for (float s : samples)
        maxAbs = std::max(maxAbs, std::fabs(s));
    // A silent buffer stays silent instead of dividing by zero.
    const float scale = maxAbs > 0 ? peak / maxAbs : 0;
    for (float& s : samples)
        s *= scale;
    // The fades come after scaling and bring the first and last samples to 0, so the clip does not
    // click. 5 ms at 22050 Hz is 110 samples; 0 ms skips the loop.
    const size_t in = std::min(samples.size(), static_cast<size_t>(fadeInMs * 0.001f * sampleRate));
    for (size_t i = 0; i < in; ++i)
        samples[i] *= static_cast<float>(i) / static_cast<float>(in);
    const size_t out = std::min(samples.size(), static_cast<size_t>(fadeOutMs * 0.001f * sampleRate));
    for (size_t i = 0; i < out; ++i)
        samples[samples.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(out);
}
} // namespace isle::synth
