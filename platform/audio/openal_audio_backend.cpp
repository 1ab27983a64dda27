/*
 * Plays clips through a fixed set of OpenAL sources, the voices, which share one buffer per clip
 * name. Load converts samples to 16-bit and uploads them; Play then looks the buffer up by name
 * and puts it on a voice chosen by PickVoice. A clip must be loaded before it can be heard, as an
 * unknown name is ignored. The backend owns the device and context it was created with and closes
 * both at the end.
 */
#include "platform/audio/openal_audio_backend.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/support/log.h"

namespace isle {
namespace {
// Enough voices for a battle of swords, bows and chops; past that the oldest sound gives way.
constexpr int kVoices = 24;

// Scaling by 32767 keeps both ends within int16_t: 1 becomes 32767 and -1 becomes -32767.
// Non-finite samples are caught before the clamp, which would let a NaN through.
std::vector<int16_t> ToPcm16(const std::vector<float>& samples) {
    std::vector<int16_t> pcm(samples.size());
    for (size_t i = 0; i < samples.size(); ++i) {
        const float s = std::isfinite(samples[i]) ? std::clamp(samples[i], -1.0f, 1.0f) : 0.0f;
        pcm[i] = static_cast<int16_t>(std::lround(s * 32767.0f));
    }
    return pcm;
}

class OpenAlBackend : public AudioBackend {
public:
    OpenAlBackend(ALCdevice* device, ALCcontext* context) : device_(device), context_(context) {
        // OpenAL calls act on the current context, so this comes before the sources are made.
        alcMakeContextCurrent(context_);
        sources_.resize(kVoices);
        started_.assign(kVoices, 0);
        alGenSources(kVoices, sources_.data());
        for (ALuint s : sources_) {
            // Flat one-shots: no position, no distance fall-off.
            alSourcei(s, AL_SOURCE_RELATIVE, AL_TRUE);
            alSource3f(s, AL_POSITION, 0, 0, 0);
            alSourcef(s, AL_ROLLOFF_FACTOR, 0);
        }
    }

    ~OpenAlBackend() override {
        // Teardown runs from the inside out: voices let go of their buffers, sources and buffers
        // are deleted while the context is still current, and only then do context and device go.
        alcMakeContextCurrent(context_);
        StopAll();
        alDeleteSources(kVoices, sources_.data());
        for (auto& [name, buffer] : buffers_)
            alDeleteBuffers(1, &buffer);
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context_);
        alcCloseDevice(device_);
    }

    void Load(const AudioClip& clip) override {
        // Nothing to upload; a clip already loaded under the name stays as it was.
        if (clip.samples.empty() || clip.sampleRate <= 0) return;
        if (auto it = buffers_.find(clip.name); it != buffers_.end()) {
            // A buffer still queued on a source cannot be deleted.
            StopAll();
            alDeleteBuffers(1, &it->second);
            // Erased before the upload, so if that fails the name is simply unknown to Play and no
            // deleted buffer is left in the map.
            buffers_.erase(it);
        }
        const std::vector<int16_t> pcm = ToPcm16(clip.samples);
        ALuint buffer = 0;
        alGenBuffers(1, &buffer);
        // OpenAL copies the data, so pcm may go out of scope afterwards.
        alBufferData(buffer, AL_FORMAT_MONO16, pcm.data(), static_cast<ALsizei>(pcm.size() * sizeof(int16_t)),
                     clip.sampleRate);
        if (alGetError() != AL_NO_ERROR) {
            Log("audio: cannot load clip '" + clip.name + "'");
            alDeleteBuffers(1, &buffer);
            return;
        }
        buffers_[clip.name] = buffer;
    }

    void Play(const std::string& clip, float gain) override {
        auto it = buffers_.find(clip);
        if (it == buffers_.end()) return;
        const int voice = PickVoice();
        const ALuint source = sources_[voice];
        // The chosen voice may still be sounding, and a playing source does not accept another
        // buffer.
        alSourceStop(source);
        alSourcei(source, AL_BUFFER, static_cast<ALint>(it->second));
        alSourcef(source, AL_GAIN, gain);
        alSourcePlay(source);
        // Counts from 1 upwards, so a smaller number means an earlier start and 0 a voice not used
        // yet.
        started_[voice] = ++playCounter_;
    }

    void StopAll() override {
        for (ALuint s : sources_) {
            alSourceStop(s);
            alSourcei(s, AL_BUFFER, 0);
        }
    }

    int PlayingCount() const override {
        int playing = 0;
        for (ALuint s : sources_) {
            ALint state = AL_STOPPED;
            alGetSourcei(s, AL_SOURCE_STATE, &state);
            playing += state == AL_PLAYING;
        }
        return playing;
    }

private:
    // Takes the first voice that is not playing. Only when all are busy does the smallest start
    // number decide: with starts 25, 26 and 3, the voice with 3 is cut off.
    int PickVoice() {
        int oldest = 0;
        for (int i = 0; i < kVoices; ++i) {
            ALint state = AL_STOPPED;
            alGetSourcei(sources_[i], AL_SOURCE_STATE, &state);
            if (state != AL_PLAYING) return i;
            if (started_[i] < started_[oldest]) oldest = i;
        }
        return oldest;
    }

    ALCdevice* device_;
    ALCcontext* context_;
    std::vector<ALuint> sources_;
    std::vector<uint64_t> started_;
    uint64_t playCounter_ = 0;
    std::unordered_map<std::string, ALuint> buffers_;
};
} // namespace

// Opens the default device. On success the backend takes over device and context; if the context
// fails, the device is closed here.
std::unique_ptr<AudioBackend> CreateOpenAlBackend() {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) return nullptr;
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context) {
        alcCloseDevice(device);
        return nullptr;
    }
    return std::make_unique<OpenAlBackend>(device, context);
}
} // namespace isle
