/*
 * Converts the two switches to and from integers in a store, and selects one of them by its enum
 * value.
 */
#include "platform/settings/settings.h"

namespace isle {
Settings LoadSettings(const SettingsStore& store) {
    Settings s;
    // Any nonzero number counts as on, so a stored 2 loads as true and is saved back as 1.
    if (auto v = store.GetInt(kSoundKey)) s.soundOn = *v != 0;
    if (auto v = store.GetInt(kVibrationKey)) s.vibrationOn = *v != 0;
    return s;
}

bool SaveSettings(const Settings& settings, SettingsStore& store) {
    store.SetInt(kSoundKey, settings.soundOn ? 1 : 0);
    store.SetInt(kVibrationKey, settings.vibrationOn ? 1 : 0);
    return store.Save();
}

bool Get(const Settings& settings, Setting which) {
    return which == Setting::Sound ? settings.soundOn : settings.vibrationOn;
}

void Set(Settings& settings, Setting which, bool on) {
    (which == Setting::Sound ? settings.soundOn : settings.vibrationOn) = on;
}
} // namespace isle
