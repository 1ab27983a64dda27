#pragma once
#include "platform/core/engine_system.h"
#include "platform/settings/settings.h"

namespace isle {
class AudioSystem;
class Haptics;

// The player's sound and vibration switches: loaded at start, applied to the audio system
// and the haptics, saved at every change. It sits among the engine systems so the toggle
// buttons find it with engine.FindSystem<PlayerSettings>(); it takes no turn of its own.
class PlayerSettings : public EngineSystem {
public:
    // Either of audio and haptics may be null where that output does not exist.
    PlayerSettings(SettingsStore& store, AudioSystem* audio, Haptics* haptics);

    const Settings& Current() const { return settings_; }
    bool Get(Setting which) const { return isle::Get(settings_, which); }
    // Applies at once and saves; setting the value it already has changes and writes nothing.
    void Set(Setting which, bool on);
    void Toggle(Setting which) { Set(which, !Get(which)); }

private:
    void Apply();

    SettingsStore& store_;
    AudioSystem* audio_;
    Haptics* haptics_;
    Settings settings_;
};
} // namespace isle
