#include "platform/web/web_audio_backend.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "platform/support/log.h"

namespace {
// The page's side: the context, the clips' buffers by id and the sounds now playing, oldest
// first. The context starts suspended on phones; page_bridge.js resumes it on a touch. Making
// it takes a few ms of the start, so it comes once the turn that draws the first frame is over:
// clips are kept without it, and a sound asked for before then makes it at once.
// clang-format off
EM_JS(int, isle_web_audio_open, (), {
    var Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return 0;
    var audio = Module['islekeepWebAudio'] = { context: null, buffers: [], voices: [] };
    audio.ready = function () {
        if (!audio.context) audio.context = new Context();
        return audio.context;
    };
    setTimeout(function () {
        try {
            audio.ready();
        } catch (e) {
            console.warn('islekeep: no sound: ' + e);
        }
    }, 0);
    return 1;
});

EM_JS(int, isle_web_audio_load, (int id, const float* samples, int count, int rate), {
    var audio = Module['islekeepWebAudio'];
    try {
        var buffer = typeof AudioBuffer === 'function'
            ? new AudioBuffer({ 'length': count, 'sampleRate': rate, 'numberOfChannels': 1 })
            : audio.ready().createBuffer(1, count, rate);
    } catch (e) {
        return 0; // a sample rate this browser does not take
    }
    buffer.getChannelData(0).set(HEAPF32.subarray(samples >> 2, (samples >> 2) + count));
    audio.buffers[id] = buffer;
    return 1;
});

EM_JS(void, isle_web_audio_play, (int id, float gain, int voices), {
    var audio = Module['islekeepWebAudio'];
    try {
        var context = audio.ready();
    } catch (e) {
        return;
    }
    if (audio.voices.length >= voices) audio.voices.shift().stop();
    var source = context.createBufferSource();
    var volume = context.createGain();
    source.buffer = audio.buffers[id];
    volume.gain.value = gain;
    source.connect(volume);
    volume.connect(context.destination);
    source.onended = function () {
        var at = audio.voices.indexOf(source);
        if (at >= 0) audio.voices.splice(at, 1);
    };
    audio.voices.push(source);
    source.start();
});

EM_JS(void, isle_web_audio_stop_all, (), {
    var audio = Module['islekeepWebAudio'];
    var playing = audio.voices;
    audio.voices = [];
    playing.forEach(function (source) { source.stop(); });
});

EM_JS(int, isle_web_audio_playing, (), {
    return Module['islekeepWebAudio'].voices.length;
});
// clang-format on

// Enough voices for a battle of swords, bows and chops; past that the oldest sound gives way.
constexpr int kVoices = 24;

class WebAudioBackend : public isle::AudioBackend {
public:
    void Load(const isle::AudioClip& clip) override {
        if (clip.samples.empty() || clip.sampleRate <= 0) return;
        // What the speaker can play: within -1..1, and silence for what is not a number.
        std::vector<float> samples(clip.samples.size());
        std::transform(clip.samples.begin(), clip.samples.end(), samples.begin(),
                       [](float s) { return std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f; });
        const int id = ids_.try_emplace(clip.name, static_cast<int>(ids_.size())).first->second;
        if (!isle_web_audio_load(id, samples.data(), static_cast<int>(samples.size()), clip.sampleRate))
            isle::Log("audio: cannot load clip '" + clip.name + "'");
    }

    void Play(const std::string& clip, float gain) override {
        auto it = ids_.find(clip);
        if (it != ids_.end()) isle_web_audio_play(it->second, gain, kVoices);
    }

    void StopAll() override { isle_web_audio_stop_all(); }
    int PlayingCount() const override { return isle_web_audio_playing(); }

private:
    std::unordered_map<std::string, int> ids_;
};
} // namespace
#endif

namespace isle::web {
std::unique_ptr<AudioBackend> CreateWebAudioBackend() {
#ifdef __EMSCRIPTEN__
    if (isle_web_audio_open()) return std::make_unique<WebAudioBackend>();
#endif
    return nullptr;
}
} // namespace isle::web
