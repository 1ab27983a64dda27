/*
 * Builds the game's sound effects by calculation instead of from recordings. A recipe starts from
 * a silent buffer and mixes noise bursts, damped modes, a pluck or horn notes into it. The table
 * kEntries ties a group name and its variant count to a recipe, and SoundClipMaker steps through
 * that table one variant per call, giving each clip noise seeded from its name and number.
 * SynthesizeSounds drains that maker, while SilentSounds walks the same names without running a
 * recipe, so both lists hold the same clips in the same order.
 */
#include "content/sound_clips.h"

#include <cmath>
#include <functional>
#include <span>

#include "platform/audio/synth.h"

namespace isle::content {
namespace {
using namespace isle::synth;
// Recipes, Finish and the clips' sampleRate must agree on this rate, or a clip would play at the
// wrong speed. Half of it, 11025 Hz, is the ceiling for a mode's frequency; the highest modes here
// reach about 6000 Hz.
constexpr int kRate = kSoundSampleRate;

// What one variant of a recipe may change: its seed and a small pitch/size factor.
struct Variant {
    // Each draw moves the generator on, so the order of calls in a recipe is part of its sound: an
    // extra draw early on changes everything random after it in that clip.
    Noise noise;
    float pitch; // around 1; a larger log or rock sounds lower
};

using Recipe = std::vector<float> (*)(Variant&);

// A sharp attack transient: where the blade or pick meets the surface.
void AddClick(std::vector<float>& s, Variant& v, float start, float cutoff, float decay, float amplitude) {
    AddFilteredNoise(s, kRate, start, Biquad::HighPass(cutoff, 0.7f, kRate), v.noise, 0.0005f, decay,
                     amplitude);
}

// A hollow knock of a trunk: a few low, quickly damped resonances over a noisy thud.
void AddWoodKnock(std::vector<float>& s, Variant& v, float start, float base, float amplitude) {
    // The pitch factor is not applied here, because callers multiply it into base already. Each
    // layer scales with amplitude, so the balance within the knock stays the same at any loudness.
    AddClick(s, v, start, 2200, 0.004f, 0.4f * amplitude);
    AddFilteredNoise(s, kRate, start, Biquad::BandPass(base * 3.2f, 1.2f, kRate), v.noise, 0.001f, 0.025f,
                     0.9f * amplitude);
    // The ratios are not whole multiples, which keeps the knock from sounding like a musical note.
    // A base of 185 Hz gives about 185, 427, 727 and 1125 Hz, and the higher modes die sooner.
    const float ratios[] = {1.0f, 2.31f, 3.93f, 6.08f};
    const float decays[] = {0.065f, 0.042f, 0.026f, 0.015f};
    const float amps[] = {0.65f, 0.42f, 0.28f, 0.14f};
    // Each mode is detuned on its own by up to 3 per cent, so variants differ in colour and not
    // just in pitch.
    for (int i = 0; i < 4; ++i)
        AddMode(s, kRate, start, base * ratios[i] * v.noise.Range(0.97f, 1.03f), decays[i],
                amps[i] * amplitude);
}

// Fibres giving way: short, bright crackles that come faster towards the break.
void AddCrackles(std::vector<float>& s, Variant& v, float from, float to, int count, float amplitude) {
    for (int i = 0; i < count; ++i) {
        // The square root bunches the crackles towards the end. With 14 of them from 0.04 to 0.45
        // s, the second comes about 0.11 s after the first, but the last two are only about 0.016
        // s apart, before the random shift.
        const float u = static_cast<float>(i) / static_cast<float>(count);
        // The shift can move a crackle 0.01 s earlier, so from has to be at least that large to
        // keep the start time from going negative.
        const float at = from + (to - from) * std::sqrt(u) + v.noise.Range(-0.01f, 0.01f);
        const float centre = v.noise.Range(1500, 3500);
        AddFilteredNoise(s, kRate, at, Biquad::BandPass(centre, 3, kRate), v.noise, 0.0005f,
                         v.noise.Range(0.003f, 0.008f), amplitude * v.noise.Range(0.4f, 1.0f));
        AddMode(s, kRate, at, v.noise.Range(300, 520), 0.02f, 0.25f * amplitude);
    }
}

// Leaves shaking: soft, high noise that swells and fades.
void AddRustle(std::vector<float>& s, Variant& v, float start, float attack, float decay, float amplitude) {
    AddFilteredNoise(s, kRate, start, Biquad::BandPass(v.noise.Range(4200, 5200), 0.8f, kRate), v.noise,
                     attack, decay, amplitude);
    // The second layer swells more slowly and fades sooner than the first, so the brightness moves
    // during the rustle.
    AddFilteredNoise(s, kRate, start, Biquad::HighPass(2800, 0.7f, kRate), v.noise, attack * 1.5f,
                     decay * 0.8f, 0.6f * amplitude);
}

// A heavy body hitting the ground.
void AddThud(std::vector<float>& s, Variant& v, float start, float amplitude) {
    // The low-pass removes most of the noise's energy, hence a gain well above 1.
    AddFilteredNoise(s, kRate, start, Biquad::LowPass(260, 0.9f, kRate), v.noise, 0.004f, 0.08f,
                     2.5f * amplitude);
    AddMode(s, kRate, start, 68 * v.pitch, 0.12f, 0.8f * amplitude);
    AddMode(s, kRate, start, 131 * v.pitch, 0.07f, 0.4f * amplitude);
}

// Pick on rock: a hard, bright tick with grit and a short, high, inharmonic ring.
void AddStoneStrike(std::vector<float>& s, Variant& v, float start, float amplitude) {
    AddClick(s, v, start, 3500, 0.006f, 0.6f * amplitude);
    AddFilteredNoise(s, kRate, start, Biquad::BandPass(2600, 0.8f, kRate), v.noise, 0.001f, 0.03f,
                     0.9f * amplitude);
    // Fixed frequencies in Hz, so the variant's pitch is applied here, unlike in AddWoodKnock,
    // where it arrives inside base.
    const float partials[] = {1850, 2960, 4120, 5350};
    const float decays[] = {0.03f, 0.022f, 0.016f, 0.012f};
    for (int i = 0; i < 4; ++i)
        AddMode(s, kRate, start, partials[i] * v.pitch * v.noise.Range(0.97f, 1.03f), decays[i],
                0.3f * amplitude * (1 - 0.15f * static_cast<float>(i)));
    AddMode(s, kRate, start, 320 * v.pitch, 0.015f, 0.25f * amplitude);
}

// Broken rock tumbling: a rumble and grains of debris that thin out.
void AddRubble(std::vector<float>& s, Variant& v, float start, float length, int grains, float amplitude) {
    AddFilteredNoise(s, kRate, start, Biquad::LowPass(420, 0.8f, kRate), v.noise, 0.01f, length * 0.3f,
                     2.0f * amplitude);
    for (int i = 0; i < grains; ++i) {
        // The power pushes grains towards the start: a draw of 0.5 becomes about 0.33, so around
        // half of them fall in the first third of the length.
        const float at = start + length * std::pow(v.noise.Range(0, 1), 1.6f);
        // Runs from 1 at the start to 0 at the end, which lowers late grains to 30 per cent of the
        // level. It divides by length, so length must not be zero.
        const float fade = 1 - (at - start) / length;
        AddFilteredNoise(s, kRate, at, Biquad::BandPass(v.noise.Range(1200, 4000), 2, kRate), v.noise,
                         0.0005f, v.noise.Range(0.005f, 0.015f),
                         amplitude * (0.3f + 0.7f * fade) * v.noise.Range(0.5f, 1));
    }
}

// Struck metal: the inharmonic modes of a bar, each a slightly detuned pair that beats.
void AddMetalRing(std::vector<float>& s, Variant& v, float start, float base, float length, float amplitude) {
    const float ratios[] = {1.0f, 2.756f, 5.404f, 8.933f};
    const float amps[] = {0.7f, 0.5f, 0.33f, 0.18f};
    for (int i = 0; i < 4; ++i) {
        const float f = base * ratios[i] * v.noise.Range(0.99f, 1.01f);
        // Higher modes ring shorter: a length of 0.35 s gives decays of about 0.35, 0.19, 0.13 and
        // 0.10 s.
        const float decay = length / (1 + 0.8f * static_cast<float>(i));
        AddMode(s, kRate, start, f, decay, amps[i] * amplitude);
        // The twin lies 0.4 per cent higher, so at 620 Hz the two drift in and out of step about
        // 2.5 times a second. At half the level it makes the ring waver without cancelling it.
        AddMode(s, kRate, start, f * 1.004f, decay, 0.5f * amps[i] * amplitude, 1.3f);
    }
}

std::vector<float> WoodChop(Variant& v) {
    auto s = Silence(0.32f, kRate);
    AddWoodKnock(s, v, 0, 185 * v.pitch, 1);
    return s;
}

std::vector<float> WoodCrack(Variant& v) {
    auto s = Silence(1.0f, kRate);
    AddWoodKnock(s, v, 0, 160 * v.pitch, 1);
    AddCrackles(s, v, 0.04f, 0.45f, 14, 0.8f);
    AddClick(s, v, 0.46f, 1800, 0.015f, 0.9f); // the trunk snaps
    AddThud(s, v, 0.62f, 1);
    return s;
}

std::vector<float> AppleChop(Variant& v) {
    auto s = Silence(0.42f, kRate);
    AddWoodKnock(s, v, 0, 255 * v.pitch, 0.9f);
    AddRustle(s, v, 0.01f, 0.03f, 0.11f, 0.08f);
    return s;
}

std::vector<float> AppleCrack(Variant& v) {
    auto s = Silence(1.05f, kRate);
    AddWoodKnock(s, v, 0, 230 * v.pitch, 0.9f);
    AddCrackles(s, v, 0.03f, 0.3f, 8, 0.6f);
    AddRustle(s, v, 0.05f, 0.08f, 0.25f, 0.35f);
    AddThud(s, v, 0.42f, 0.7f);
    // Apples dropping on the grass.
    for (int i = 0; i < 3; ++i) {
        // The drops fall after the tree's thud at 0.42 s and early enough to fade inside the 1.05
        // s buffer.
        const float at = v.noise.Range(0.5f, 0.85f);
        AddMode(s, kRate, at, v.noise.Range(480, 720), 0.03f, 0.35f);
        AddFilteredNoise(s, kRate, at, Biquad::LowPass(900, 0.7f, kRate), v.noise, 0.001f, 0.02f, 0.3f);
    }
    return s;
}

std::vector<float> StoneChop(Variant& v) {
    auto s = Silence(0.28f, kRate);
    AddStoneStrike(s, v, 0, 1);
    return s;
}

std::vector<float> StoneCrack(Variant& v) {
    auto s = Silence(0.95f, kRate);
    AddStoneStrike(s, v, 0, 1);
    AddClick(s, v, 0.03f, 1200, 0.02f, 0.8f); // the split
    // The last grain can start at 0.74 s, which leaves the 0.95 s buffer room for its tail.
    AddRubble(s, v, 0.04f, 0.7f, 14, 0.7f);
    return s;
}

std::vector<float> OreChop(Variant& v) {
    auto s = Silence(0.75f, kRate);
    AddClick(s, v, 0, 3000, 0.003f, 0.5f);
    AddFilteredNoise(s, kRate, 0, Biquad::BandPass(2000, 1, kRate), v.noise, 0.0005f, 0.02f, 0.4f);
    AddMetalRing(s, v, 0, 620 * v.pitch, 0.35f, 1);
    return s;
}

std::vector<float> OreCrack(Variant& v) {
    auto s = Silence(1.1f, kRate);
    AddClick(s, v, 0, 3000, 0.003f, 0.5f);
    // Lower and shorter than the ring in OreChop, leaving space for the rubble that follows.
    AddMetalRing(s, v, 0, 560 * v.pitch, 0.3f, 0.9f);
    AddRubble(s, v, 0.05f, 0.6f, 10, 0.6f);
    // Bright bits of ore scattering.
    for (int i = 0; i < 5; ++i) {
        // Both modes share this moment, so the ear takes them as one bright ping.
        const float at = v.noise.Range(0.12f, 0.75f);
        AddMode(s, kRate, at, v.noise.Range(2200, 3800), 0.05f, 0.2f);
        AddMode(s, kRate, at, v.noise.Range(4500, 6000), 0.03f, 0.1f);
    }
    return s;
}

std::vector<float> SwordHit(Variant& v) {
    auto s = Silence(0.6f, kRate);
    AddClick(s, v, 0, 2500, 0.012f, 0.7f);
    // Blade ring: plate-like, inharmonic, bright.
    const float ratios[] = {1.0f, 1.48f, 2.03f, 2.77f, 3.6f};
    for (int i = 0; i < 5; ++i) {
        const float f = 1450 * v.pitch * ratios[i] * v.noise.Range(0.98f, 1.02f);
        const float decay = 0.25f / (1 + 0.4f * static_cast<float>(i));
        AddMode(s, kRate, 0, f, decay, 0.35f);
        // A twin 0.6 per cent higher gives the blade its shimmer, about 9 beats a second on the
        // lowest mode.
        AddMode(s, kRate, 0, f * 1.006f, decay, 0.2f, 0.7f);
    }
    AddMode(s, kRate, 0, 150 * v.pitch, 0.03f, 0.4f); // the blow landing
    return s;
}

std::vector<float> BowRelease(Variant& v) {
    auto s = Silence(0.38f, kRate);
    AddClick(s, v, 0, 3000, 0.002f, 0.3f);
    AddPluck(s, kRate, 0.002f, 150 * v.pitch, 0.12f, 0.8f, v.noise);
    // The arrow leaving: a short airy whoosh.
    AddFilteredNoise(s, kRate, 0.01f, Biquad::BandPass(1200 * v.pitch, 0.7f, kRate), v.noise, 0.03f, 0.06f,
                     0.35f);
    return s;
}

std::vector<float> BowHit(Variant& v) {
    auto s = Silence(0.3f, kRate);
    AddFilteredNoise(s, kRate, 0, Biquad::BandPass(900, 1, kRate), v.noise, 0.0005f, 0.01f, 0.8f);
    AddFilteredNoise(s, kRate, 0, Biquad::LowPass(300, 0.8f, kRate), v.noise, 0.002f, 0.04f, 1.6f);
    AddMode(s, kRate, 0, 180 * v.pitch, 0.05f, 0.5f);
    AddMode(s, kRate, 0.004f, 420 * v.pitch, 0.08f, 0.15f); // the shaft quivering
    return s;
}

std::vector<float> WinFanfare(Variant& v) {
    auto s = Silence(1.75f, kRate);
    // Variant 1 in C major, variant 2 a tone higher: root, third, fifth, octave, then the
    // held chord.
    const float root = 523.25f * v.pitch;
    // Equal-tempered major third, fifth and octave. From 523.25 Hz they give about 659, 784 and
    // 1047 Hz.
    const float steps[] = {1.0f, 1.2599f, 1.4983f, 2.0f};
    const float gap = 0.15f;
    for (int i = 0; i < 3; ++i)
        AddHornNote(s, kRate, gap * static_cast<float>(i), 0.12f, root * steps[i], 0.5f, 0.04f);
    const float last = gap * 3;
    // The three chord notes enter 0.02 s apart, and each is shorter by the same amount, so they
    // all end together at 1.2 s. Change a start and its length as a pair.
    AddHornNote(s, kRate, last, 0.75f, root * steps[3], 0.55f, 0.15f);
    AddHornNote(s, kRate, last + 0.02f, 0.73f, root * steps[1], 0.22f, 0.15f);
    AddHornNote(s, kRate, last + 0.04f, 0.71f, root * steps[2], 0.22f, 0.15f);
    // A little sparkle over the last chord.
    for (int i = 0; i < 4; ++i)
        AddMode(s, kRate, last + 0.1f * static_cast<float>(i), root * 4 * steps[i % 3], 0.15f, 0.06f, 0,
                0.01f);
    return s;
}

std::vector<float> ButtonClick(Variant& v) {
    auto s = Silence(0.06f, kRate);
    AddMode(s, kRate, 0, 1800 * v.pitch, 0.008f, 0.8f);
    AddMode(s, kRate, 0, 3600 * v.pitch, 0.004f, 0.3f);
    AddMode(s, kRate, 0, 600 * v.pitch, 0.006f, 0.3f);
    AddClick(s, v, 0, 4000, 0.002f, 0.3f);
    return s;
}

// A refused tap: two low, dull knocks, unlike the bright click of one that worked.
std::vector<float> ButtonRefused(Variant& v) {
    auto s = Silence(0.32f, kRate);
    for (float at : {0.0f, 0.11f}) {
        AddMode(s, kRate, at, 180 * v.pitch, 0.035f, 0.7f);
        AddMode(s, kRate, at, 370 * v.pitch, 0.02f, 0.25f);
    }
    return s;
}

// The group name also seeds the noise, so renaming a group changes how it sounds. The variant
// count must be at least 1, because SoundClipMaker moves to the next entry only after making a
// variant.
struct Entry {
    SoundGroup group;
    Recipe recipe;
    float fadeOutMs;
};

// A table, not a list built at start: the recipes are plain functions.
constexpr Entry kEntries[] = {
    {{"wood_chop", 3}, WoodChop, 20},      {{"wood_crack", 2}, WoodCrack, 40},
    {{"apple_chop", 3}, AppleChop, 20},    {{"apple_crack", 2}, AppleCrack, 40},
    {{"stone_chop", 3}, StoneChop, 20},    {{"stone_crack", 2}, StoneCrack, 40},
    {{"ore_chop", 3}, OreChop, 40},        {{"ore_crack", 2}, OreCrack, 40},
    {{"sword_hit", 3}, SwordHit, 40},      {{"bow_release", 2}, BowRelease, 20},
    {{"bow_hit", 2}, BowHit, 20},          {{"win_fanfare", 2}, WinFanfare, 60},
    {{"button_click", 1}, ButtonClick, 5}, {{"button_refused", 1}, ButtonRefused, 10},
};

std::span<const Entry> Entries() {
    return kEntries;
}

// Hashing the name instead of using the table position means that adding or reordering entries
// leaves the other groups' samples as they were. Overflow of the unsigned product is part of the
// hash.
uint32_t SeedOf(std::string_view name, int variant) {
    uint32_t h = 2166136261u; // FNV-1a
    for (char c : name)
        h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
    // Adding 1 lets variant 0 alter the hash too, since an exclusive or with 0 would change
    // nothing.
    return (h ^ static_cast<uint32_t>(variant + 1)) * 16777619u;
}

// Variants count from 0 here, though clip names count from 1.
float PitchOf(std::string_view group, int variant) {
    // The fanfare moves by a whole tone; everything else by a few per cent.
    if (group == "win_fanfare") return variant == 0 ? 1.0f : 1.12246f;
    // A fourth variant would return to the first one's pitch and differ from it only in its noise.
    const float spread[] = {1.0f, 0.93f, 1.07f};
    return spread[variant % 3];
}
} // namespace

const std::vector<SoundGroup>& SoundGroups() {
    // Built on the first call and kept for the whole run, so the returned reference stays valid.
    static const std::vector<SoundGroup> groups = [] {
        std::vector<SoundGroup> out;
        for (const Entry& e : Entries())
            out.push_back(e.group);
        return out;
    }();
    return groups;
}

std::vector<std::string> SoundClipNames(std::string_view group) {
    for (const SoundGroup& g : SoundGroups()) {
        if (group != g.name) continue;
        if (g.variants == 1) return {g.name};
        std::vector<std::string> names;
        // Suffixes start at 1 while positions start at 0, so variant 0 of wood_chop is found at
        // index 0 as wood_chop_1.
        for (int i = 1; i <= g.variants; ++i)
            names.push_back(std::string(g.name) + "_" + std::to_string(i));
        return names;
    }
    return {};
}

std::function<std::optional<AudioClip>()> SoundClipMaker() {
    // The position lives inside the returned function, so each maker starts from the first clip
    // and advances independently. Once past the last entry it keeps returning nothing.
    return [entry = size_t{0}, variant = 0]() mutable -> std::optional<AudioClip> {
        const std::span<const Entry> entries = Entries();
        if (entry >= entries.size()) return std::nullopt;
        const Entry& e = entries[entry];
        // A fresh generator for each clip keeps its samples independent of the clips made before
        // it.
        Variant v{Noise(SeedOf(e.group.name, variant)), PitchOf(e.group.name, variant)};
        AudioClip clip;
        clip.name = SoundClipNames(e.group.name)[static_cast<size_t>(variant)];
        clip.sampleRate = kRate;
        clip.samples = e.recipe(v);
        Finish(clip.samples, kRate, 0.89f, 1, e.fadeOutMs);
        // After the last variant the count restarts with the next entry: three wood_chop clips,
        // then two of wood_crack.
        if (++variant == e.group.variants) {
            variant = 0;
            ++entry;
        }
        return clip;
    };
}

std::vector<AudioClip> SilentSounds() {
    std::vector<AudioClip> clips;
    for (const SoundGroup& g : SoundGroups())
        for (std::string& name : SoundClipNames(g.name)) {
            // Name and rate are set but samples is left alone, so looking a clip up by name works
            // as it does with the full set.
            AudioClip clip;
            clip.name = std::move(name);
            clip.sampleRate = kRate;
            clips.push_back(std::move(clip));
        }
    return clips;
}

std::vector<AudioClip> SynthesizeSounds() {
    std::vector<AudioClip> clips;
    auto next = SoundClipMaker();
    while (std::optional<AudioClip> clip = next())
        clips.push_back(std::move(*clip));
    return clips;
}
} // namespace isle::content
