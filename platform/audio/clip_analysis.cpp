/*
 * Turns a clip into numbers: level, peak, faulty samples, brightness and noisiness for a whole
 * clip, or pitch and loudness within a time window. The frequency measurements go through
 * Spectrum, which shapes a stretch of samples and runs Fft on it, while WindowRms works on the
 * samples directly. Nothing is kept between calls and the clip is only read.
 */
#include "platform/audio/clip_analysis.h"

#include <algorithm>
#include <cmath>
#include <complex>

namespace isle {
namespace {
constexpr size_t kFrame = 2048;
constexpr double kPi = 3.14159265358979323846;

// In-place radix-2 transform: puts the input in bit-reversed order, then merges blocks of 2, 4, 8
// and so on. The length must be a power of two, as the sizes given to Spectrum are.
void Fft(std::vector<std::complex<double>>& a) {
    const size_t n = a.size();
    // j counts with its bits reversed: for n = 8 it goes 4, 2, 6, so 1 swaps with 4 and 3 with 6.
    // Without i < j a pair would be swapped back again.
    for (size_t i = 1, j = 0; i < n; ++i) {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1)
            j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    for (size_t len = 2; len <= n; len <<= 1) {
        const std::complex<double> w = std::polar(1.0, -2 * kPi / static_cast<double>(len));
        for (size_t i = 0; i < n; i += len) {
            std::complex<double> wk = 1;
            for (size_t k = 0; k < len / 2; ++k) {
                const auto u = a[i + k], v = a[i + k + len / 2] * wk;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
                wk *= w;
            }
        }
    }
}

// Magnitudes of the Hann-windowed frame starting at `first` (zero past the end).
std::vector<double> Spectrum(const std::vector<float>& s, size_t first, size_t size) {
    std::vector<std::complex<double>> a(size);
    for (size_t i = 0; i < size; ++i) {
        // A single NaN would spread into every bin, so non-finite samples count as silence.
        const double x = first + i < s.size() && std::isfinite(s[first + i]) ? s[first + i] : 0.0;
        a[i] = x * (0.5 - 0.5 * std::cos(2 * kPi * static_cast<double>(i) / static_cast<double>(size - 1)));
    }
    Fft(a);
    // The input is real, so the upper half would only mirror the lower one.
    std::vector<double> mag(size / 2);
    for (size_t k = 0; k < size / 2; ++k)
        mag[k] = std::abs(a[k]);
    return mag;
}

size_t ToSample(const AudioClip& clip, float seconds) {
    return static_cast<size_t>(std::max(0.0f, seconds) * static_cast<float>(clip.sampleRate));
}
} // namespace

ClipStats Analyse(const AudioClip& clip) {
    ClipStats st;
    const auto& s = clip.samples;
    st.duration = clip.Duration();
    double sumSquares = 0;
    for (float x : s) {
        if (!std::isfinite(x)) {
            ++st.nonFinite;
            continue;
        }
        st.peak = std::max(st.peak, std::fabs(x));
        st.overFullScale += std::fabs(x) > 1.0f;
        sumSquares += static_cast<double>(x) * x;
    }
    // Skipped non-finite samples still count in the divisor, as zeros would.
    if (!s.empty()) st.rms = static_cast<float>(std::sqrt(sumSquares / static_cast<double>(s.size())));
    const size_t tail = std::min(s.size(), static_cast<size_t>(0.005 * clip.sampleRate));
    for (size_t i = s.size() - tail; i < s.size(); ++i)
        if (std::isfinite(s[i])) st.tailLevel = std::max(st.tailLevel, std::fabs(s[i]));

    // Spectra summed over half-overlapping frames, so loud parts count for more.
    std::vector<double> total(kFrame / 2, 0.0);
    for (size_t first = 0; first < s.size(); first += kFrame / 2) {
        const auto mag = Spectrum(s, first, kFrame);
        for (size_t k = 0; k < mag.size(); ++k)
            total[k] += mag[k];
    }
    double weighted = 0, sum = 0, logSum = 0, powerSum = 0;
    const double binHz = static_cast<double>(clip.sampleRate) / kFrame;
    // Bin 0 is the constant offset, not a tone, so it stays out of the sums.
    for (size_t k = 1; k < total.size(); ++k) {
        weighted += total[k] * static_cast<double>(k) * binHz;
        sum += total[k];
        // The tiny addend keeps the logarithm finite for empty bins; a silent clip thus gets
        // flatness 1 and centroid 0.
        const double power = total[k] * total[k] + 1e-20;
        logSum += std::log(power);
        powerSum += power;
    }
    if (sum > 0) st.centroidHz = static_cast<float>(weighted / sum);
    const double bins = static_cast<double>(total.size() - 1);
    // Geometric mean over arithmetic mean of the power, through logarithms because a product of
    // 1023 powers could leave the range of a double.
    if (powerSum > 0) st.flatness = static_cast<float>(std::exp(logSum / bins) / (powerSum / bins));
    return st;
}

float DominantFrequency(const AudioClip& clip, float start, float length, float minHz, float maxHz) {
    size_t size = 1024;
    // 0.1 s at 22050 Hz is 2205 samples, so size becomes 4096 and bins lie about 5.4 Hz apart.
    while (size < ToSample(clip, length) && size < 16384)
        size <<= 1;
    const auto mag = Spectrum(clip.samples, ToSample(clip, start), size);
    const double binHz = static_cast<double>(clip.sampleRate) / static_cast<double>(size);
    size_t best = 0;
    for (size_t k = 1; k < mag.size(); ++k) {
        const double f = static_cast<double>(k) * binHz;
        // best == 0 means no bin in range yet; if that stays so, the result is 0 Hz.
        if (f >= minHz && f <= maxHz && (best == 0 || mag[k] > mag[best])) best = k;
    }
    return static_cast<float>(static_cast<double>(best) * binHz);
}

float WindowRms(const AudioClip& clip, float start, float length) {
    const size_t first = ToSample(clip, start),
                 last = std::min(clip.samples.size(), ToSample(clip, start + length));
    if (first >= last) return 0;
    double sum = 0;
    for (size_t i = first; i < last; ++i)
        sum += static_cast<double>(clip.samples[i]) * clip.samples[i];
    return static_cast<float>(std::sqrt(sum / static_cast<double>(last - first)));
}
} // namespace isle
