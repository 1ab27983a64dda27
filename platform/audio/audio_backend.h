#pragma once
#include <string>

#include "platform/audio/audio_clip.h"

namespace isle {
// Where sounds end up: the sound card through OpenAL, the browser's audio, or nowhere.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // Makes the clip playable under its name; loading a name again replaces it.
    virtual void Load(const AudioClip& clip) = 0;
    // Starts one more playback of a loaded clip; earlier ones keep playing. Gain is 0..1.
    virtual void Play(const std::string& clip, float gain) = 0;
    virtual void StopAll() = 0;
    // Sounds audible right now (always 0 where nothing is played).
    virtual int PlayingCount() const = 0;
};
} // namespace isle
