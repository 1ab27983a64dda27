#include "app/feedback.h"

#include <future>

#include "content/sound_clips.h"
#include "platform/audio/null_audio_backend.h"
#include "platform/audio/openal_audio_backend.h"
#include "platform/core/engine.h"
#include "platform/haptics/browser_vibration.h"
#include "platform/support/log.h"
#include "platform/web/web_audio_backend.h"

namespace isle::app {
namespace {
std::unique_ptr<AudioBackend> OpenOutput(SoundOutput output) {
    if (output == SoundOutput::Device) {
#ifdef __EMSCRIPTEN__
        if (auto device = web::CreateWebAudioBackend()) return device;
#else
        if (auto device = CreateOpenAlBackend()) return device;
#endif
        Log("audio: no sound device; playing silently");
    }
    return std::make_unique<NullAudioBackend>();
}
} // namespace

Feedback::Feedback(Engine& engine, SoundOutput output)
    : engine_(engine), backend_(OpenOutput(output)), audio_(std::make_unique<AudioSystem>(*backend_)),
      store_(engine.GetStorage().Prefs()) {
    // Made beside the scene's building and the window's start natively (the first frames
    // wait for them, so every sound plays as if they were there from the start); in the
    // browser (no threads) a few at a time in the frames after the first.
    // Nothing is heard without a device: the clips are there by name, as the sources ask for
    // them, but their samples are never made.
    if (output == SoundOutput::None) {
        for (AudioClip& clip : content::SilentSounds())
            audio_->AddClip(std::move(clip));
    } else {
#ifdef __EMSCRIPTEN__
        audio_->AddClipsInSlices(content::SoundClipMaker());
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
