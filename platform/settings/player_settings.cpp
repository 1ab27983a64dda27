/*
 * Holds the working copy of the switches: the constructor loads and applies it, and Set changes,
 * applies and then saves it. The store is kept by reference and must outlive this object.
 */
#include "platform/settings/player_settings.h"

#include "platform/audio/audio_system.h"
#include "platform/haptics/haptics.h"

namespace isle {
PlayerSettings::PlayerSettings(SettingsStore& store, AudioSystem* audio, Haptics* haptics)
    : store_(store), audio_(audio), haptics_(haptics), settings_(LoadSettings(store)) {
    Apply();
}

void PlayerSettings::Set(Setting which, bool on) {
    if (Get(which) == on) return;
    isle::Set(settings_, which, on);
    Apply();
    SaveSettings(settings_, store_);
}

void PlayerSettings::Apply() {
    if (audio_) audio_->SetMuted(!settings_.soundOn);
    if (haptics_) haptics_->SetEnabled(settings_.vibrationOn);
}
} // namespace isle
