#pragma once
#include <cstdint>
#include <functional>
#include <future>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/audio/audio_backend.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine_system.h"

namespace isle {
// Plays what the audio sources asked for during the frame, in the engine's late turn.
// Muted (the player switched sound off), requests are dropped rather than kept for later.
class AudioSystem : public EngineSystem {
public:
    explicit AudioSystem(AudioBackend& backend) : backend_(backend) {}

    void AddClip(AudioClip clip);
    // Clips still being made (on another thread, or made when first asked for): they are
    // taken in once the first frame is drawn, or earlier when a sound is asked for, so
    // making them never holds up the first frame and never drops a shot.
    void AddClipsLater(std::future<std::vector<AudioClip>> clips);
    // Clips made one at a time by `next` (nothing once all are made) where there is no other
    // thread: a few milliseconds' worth in each frame from the second on, so the start and
    // the frames stay quick; a shot for a clip not made yet has the rest made at once.
    void AddClipsInSlices(std::function<std::optional<AudioClip>()> next);
    // The frame the slices start in, where the first frame drawn is not the engine's first
    // (the browser runs one undrawn): the drawn one must not wait for sounds.
    void MakeSlicesFromFrame(uint64_t frame) { slicesFrom_ = frame; }
    bool HasClip(const std::string& name) const { return FindClip(name) != nullptr; }
    const AudioClip* FindClip(const std::string& name) const;
    std::vector<std::string> ClipNames() const;

    void SetMuted(bool muted);
    bool Muted() const { return muted_; }

    // Shots handed to the backend since the start.
    unsigned PlayedCount() const { return played_; }
    AudioBackend& Backend() { return backend_; }

    void Late(Engine& engine) override;
    // A paused game is silent: what is playing stops, and nothing new starts until it is back.
    void OnPaused(Engine&, bool paused) override {
        if (paused) backend_.StopAll();
    }

private:
    void TakeLaterClips() const;
    bool MakeOneSlice() const;
    void Keep(AudioClip& clip) const;

    AudioBackend& backend_;
    mutable std::future<std::vector<AudioClip>> later_;
    mutable std::function<std::optional<AudioClip>()> slices_;
    uint64_t slicesFrom_ = 2;
    mutable std::map<std::string, AudioClip> clips_;
    std::set<std::string> reportedMissing_;
    // A source's shots are swapped into this kept list to be played, so the two lists trade
    // their room and neither asks the heap again once both have grown.
    std::vector<AudioSource::Shot> shots_;
    unsigned played_ = 0;
    bool muted_ = false;
};
} // namespace isle
