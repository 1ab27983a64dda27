/*
 * Checks the game's synthesized sounds by measuring their samples. One synthesis run is cached by
 * clip name; the tests take a group's variant names from SoundClipNames, look the clips up in that
 * cache and compare measured values such as peak, duration, brightness and pitch. Limits on level
 * and length apply to each variant, while comparisons between materials mostly use group averages.
 * The cache is read-only after its first use, so the tests can run in any order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "content/sound_clips.h"
#include "platform/audio/clip_analysis.h"

namespace isle::content {
namespace {
// Synthesized once for the whole file: every test reads the same clips.
const std::map<std::string, AudioClip>& Clips() {
    static const std::map<std::string, AudioClip> clips = [] {
        std::map<std::string, AudioClip> out;
        // The key is copied from c.name before the assignment moves the clip out, so the name is
        // still intact here. Two clips with one name would leave a single entry.
        for (AudioClip& c : SynthesizeSounds())
            out[c.name] = std::move(c);
        return out;
    }();
    return clips;
}

const AudioClip& ClipOf(const std::string& name) {
    // Static because the function returns a reference, which must outlive the call. An unknown
    // name yields this empty clip instead of a new map entry.
    static const AudioClip none;
    auto it = Clips().find(name);
    return it == Clips().end() ? none : it->second;
}

// Averaged over a group's variants, so one odd variant cannot carry an ordering alone.
float Mean(const std::string& group, float ClipStats::*field) {
    float sum = 0;
    const auto names = SoundClipNames(group);
    for (const auto& n : names)
        sum += Analyse(ClipOf(n)).*field;
    // A group with no names gives 0 rather than a division by zero.
    return names.empty() ? 0 : sum / static_cast<float>(names.size());
}

TEST(SoundClips, EveryGroupHasItsNamedVariantsAndNothingElse) {
    const std::vector<std::string> expected = {"wood_chop",    "wood_crack",    "apple_chop", "apple_crack",
                                               "stone_chop",   "stone_crack",   "ore_chop",   "ore_crack",
                                               "sword_hit",    "bow_release",   "bow_hit",    "win_fanfare",
                                               "button_click", "button_refused"};
    size_t total = 0;
    for (const std::string& group : expected) {
        const auto names = SoundClipNames(group);
        ASSERT_FALSE(names.empty()) << group;
        // The two button sounds may have a single variant; the other groups need at least two.
        if (group != "button_click" && group != "button_refused") {
            EXPECT_GE(names.size(), 2u) << group;
        }
        for (const auto& n : names)
            EXPECT_TRUE(Clips().count(n)) << n;
        total += names.size();
    }
    EXPECT_EQ(SoundClipNames("button_click"), std::vector<std::string>{"button_click"});
    EXPECT_EQ(SoundClipNames("wood_chop").front(), "wood_chop_1");
    EXPECT_TRUE(SoundClipNames("thunder").empty());
    // Each listed name was found above, so equal counts mean no clip exists outside the expected
    // groups. One extra clip would make the map larger than total.
    EXPECT_EQ(Clips().size(), total);
}

TEST(SoundClips, EveryClipIsCleanLoudEnoughAndEndsInSilence) {
    for (const auto& [name, clip] : Clips()) {
        const ClipStats st = Analyse(clip);
        EXPECT_EQ(clip.sampleRate, kSoundSampleRate) << name;
        EXPECT_EQ(st.nonFinite, 0) << name;
        EXPECT_EQ(st.overFullScale, 0) << name;
        EXPECT_GT(st.peak, 0.6f) << name;
        EXPECT_LT(st.peak, 0.95f) << name; // headroom for several sounds at once
        EXPECT_GT(st.rms, 0.03f) << name;
        EXPECT_LT(st.tailLevel, 0.02f) << name << " would click when it stops";
        // A first sample far from zero is a jump out of silence, heard as a click at the start.
        EXPECT_LT(std::fabs(clip.samples.front()), 0.02f) << name;
    }
}

TEST(SoundClips, DurationsFitWhatEachSoundIs) {
    struct Case {
        const char* group;
        float min, max;
    };
    const Case cases[] = {{"button_click", 0.02f, 0.1f}, {"wood_chop", 0.15f, 0.5f},
                          {"stone_chop", 0.15f, 0.5f},   {"ore_chop", 0.3f, 1.0f},
                          {"sword_hit", 0.3f, 0.8f},     {"bow_release", 0.2f, 0.5f},
                          {"bow_hit", 0.15f, 0.5f},      {"wood_crack", 0.6f, 1.5f},
                          {"win_fanfare", 1.2f, 2.5f},   {"button_refused", 0.15f, 0.4f}};
    // Both bounds are inclusive and hold for each variant, not for the average. Groups missing
    // from the table, such as apple_crack, are held only by the crack and chop comparison below.
    for (const Case& c : cases)
        for (const auto& n : SoundClipNames(c.group)) {
            EXPECT_GE(ClipOf(n).Duration(), c.min) << n;
            EXPECT_LE(ClipOf(n).Duration(), c.max) << n;
        }
    // A resource that breaks sounds longer than one that is only hit.
    for (const char* material : {"wood", "apple", "stone", "ore"})
        EXPECT_GT(Mean(std::string(material) + "_crack", &ClipStats::duration),
                  Mean(std::string(material) + "_chop", &ClipStats::duration))
            << material;
}

TEST(SoundClips, MaterialsDifferInBrightnessAndRing) {
    // Stone and steel are brighter than a wooden knock or an arrow in a body.
    EXPECT_GT(Mean("stone_chop", &ClipStats::centroidHz), 1.5f * Mean("wood_chop", &ClipStats::centroidHz));
    EXPECT_GT(Mean("sword_hit", &ClipStats::centroidHz), 2 * Mean("bow_hit", &ClipStats::centroidHz));
    EXPECT_LT(Mean("wood_chop", &ClipStats::centroidHz), 1500);
    // Ore rings with clear metallic partials; a pick on plain stone is mostly noise.
    EXPECT_LT(Mean("ore_chop", &ClipStats::flatness), 0.1f * Mean("stone_chop", &ClipStats::flatness));
    // A hit on metal rings on where a hit on stone is over.
    const AudioClip& ore = ClipOf("ore_chop_1");
    const AudioClip& stone = ClipOf("stone_chop_1");
    // The window opens 0.2 s in, when a stone chop, allowed to be as short as 0.15 s, may already
    // have ended.
    EXPECT_GT(WindowRms(ore, 0.2f, 0.05f), 10 * WindowRms(stone, 0.2f, 0.05f));
}

TEST(SoundClips, FanfareClimbsAMajorArpeggio) {
    for (const auto& n : SoundClipNames("win_fanfare")) {
        const AudioClip& clip = ClipOf(n);
        float previous = 0;
        std::vector<float> notes;
        for (int i = 0; i < 4; ++i) {
            // Notes start 0.15 s apart. The windows open at 0.03, 0.18, 0.33 and 0.48 s and last
            // 0.09 s, leaving 0.03 s clear at either end so that neighbouring notes stay out.
            const float f = DominantFrequency(clip, 0.15f * static_cast<float>(i) + 0.03f, 0.09f, 300, 1500);
            // The smallest expected step, third to fifth, is about 1.5 / 1.26 = 1.19, so a factor
            // of 1.1 passes it but rejects a repeated note.
            EXPECT_GT(f, previous * 1.1f) << n << " note " << i;
            previous = f;
            notes.push_back(f);
        }
        // Root, major third, fifth, octave.
        EXPECT_NEAR(notes[1] / notes[0], 1.26f, 0.06f) << n;
        // The tolerance is under a semitone: the neighbouring notes, at ratios of about 1.41 and
        // 1.59, fall outside 1.44 to 1.56.
        EXPECT_NEAR(notes[2] / notes[0], 1.5f, 0.06f) << n;
        EXPECT_NEAR(notes[3] / notes[0], 2.0f, 0.08f) << n;
        // The last chord is held well after the arpeggio.
        EXPECT_GT(WindowRms(clip, 1.0f, 0.2f), 0.1f) << n;
    }
    // Ratios alone would pass in any key; this pins the first variant's root to C5, with a
    // tolerance narrower than a semitone.
    EXPECT_NEAR(DominantFrequency(ClipOf("win_fanfare_1"), 0.03f, 0.09f, 300, 1500), 523.25f, 15);
}

TEST(SoundClips, VariantsDifferAndEveryStartMakesTheSameSamples) {
    for (const SoundGroup& g : SoundGroups()) {
        const auto names = SoundClipNames(g.name);
        // Starting at 1 means a group with a single clip compares nothing.
        for (size_t i = 1; i < names.size(); ++i)
            EXPECT_NE(ClipOf(names[0]).samples, ClipOf(names[i]).samples) << names[i];
    }
    // A second synthesis in the same process must match the cached one exactly, so the generator
    // may not carry state, such as a running random sequence, from one call to the next.
    const auto again = SynthesizeSounds();
    for (const AudioClip& c : again)
        EXPECT_EQ(c.samples, ClipOf(c.name).samples) << c.name;
}
} // namespace
} // namespace isle::content
