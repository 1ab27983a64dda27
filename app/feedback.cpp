#include "app/feedback.h"

#include <future>

#include "content/sound_clips.h"
#include "platform/audio/null_audio_backend.h"
#include "platform/audio/openal_audio_backend.h"
#include "platform/core/engine.h"
#include "platform/haptics/browser_vibration.h"
#include "platform/support/log.h"

namespace isle::app {
namespace {
std::unique_ptr<AudioBackend> OpenOutput(SoundOutput output) {
    if (output == SoundOutput::Device) {
        if (auto device = CreateOpenAlBackend()) return device;
        Log("audio: no sound device; playing silently");
    }
    return std::make_unique<NullAudioBackend>();
}
} // namespace

Feedback::Feedback(Engine& engine, SoundOutput output, std::optional<std::vector<AudioClip>> madeClips)
    : engine_(engine), backend_(OpenOutput(output)), audio_(std::make_unique<AudioSystem>(*backend_)),
      store_(engine.GetStorage().Prefs()) {
    if (madeClips) {
        for (AudioClip& clip : *madeClips)
            audio_->AddClip(std::move(clip));
    } else {
        // Made beside the scene's building and the window's start natively (the first
        // frames wait for them, so every sound plays as if they were there from the
        // start); in the browser (no threads) after the first frame.
#ifdef __EMSCRIPTEN__
        audio_->AddClipsLater(std::async(std::launch::deferred, content::SynthesizeSounds));
#else
        audio_->AddClipsLater(std::async(std::launch::async, content::SynthesizeSounds));
#endif
    }
    engine.GetHaptics().SetBackend(BrowserVibration());
    settings_ = std::make_unique<PlayerSettings>(store_, audio_.get(), &engine.GetHaptics());
    engine.AddSystem(audio_.get());
    engine.AddSystem(settings_.get());
}

Feedback::~Feedback() {
    engine_.RemoveSystem(settings_.get());
    engine_.RemoveSystem(audio_.get());
    engine_.GetHaptics().SetBackend(nullptr);
}
} // namespace isle::app
