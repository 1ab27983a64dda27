#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace isle::content {
inline constexpr int kSoundSampleRate = 22050;

// A kind of sound and how many variants of it exist, so repeats do not sound mechanical.
struct SoundGroup {
    const char* name;
    int variants;
};

// wood_chop, wood_crack, apple_chop, apple_crack, stone_chop, stone_crack, ore_chop,
// ore_crack, sword_hit, bow_release, bow_hit, win_fanfare, button_click.
const std::vector<SoundGroup>& SoundGroups();

// The clip names of a group: "wood_chop_1", "wood_chop_2", ...; a group with one variant is
// one clip under the group's own name ("button_click"). Empty for an unknown group.
std::vector<std::string> SoundClipNames(std::string_view group);

// Every clip of every group, made in code (the same samples on every start).
std::vector<AudioClip> SynthesizeSounds();

// The same clips one at a time: each call makes the next, nothing after the last.
std::function<std::optional<AudioClip>()> SoundClipMaker();

// Every clip's name and rate without its samples: for a run that plays nothing (headless,
// bots, tests), where making the samples was most of the start.
std::vector<AudioClip> SilentSounds();
} // namespace isle::content
