#pragma once
#include <memory>
#include <string>

#include "platform/audio/audio_system.h"
#include "platform/settings/player_settings.h"
#include "platform/settings/settings_stores.h"

namespace isle {
class Engine;
}

namespace isle::app {
// Device: the sound card natively, Web Audio in the browser. None: nothing is heard and
// what would have played is recorded (headless runs, bots, tests).
enum class SoundOutput { None, Device };

// Sound, haptics and the player's settings of one game run, wired into its engine: the
// synthesized clips loaded, the audio system draining the sources each frame, the light tap
// going to the browser's vibration, and the sound and vibration switches loaded from and
// saved in the preferences store. Create it before loading a scene; it must not outlive the engine.
class Feedback {
public:
    // Settings live in the engine's preferences store, so open the data folder first.
    Feedback(Engine& engine, SoundOutput output);
    ~Feedback();
    Feedback(const Feedback&) = delete;
    Feedback& operator=(const Feedback&) = delete;

    AudioSystem& Audio() { return *audio_; }
    AudioBackend& Backend() { return *backend_; }
    PlayerSettings& Settings() { return *settings_; }

private:
    Engine& engine_;
    std::unique_ptr<AudioBackend> backend_;
    std::unique_ptr<AudioSystem> audio_;
    PreferencesSettingsStore store_;
    std::unique_ptr<PlayerSettings> settings_;
};
} // namespace isle::app
