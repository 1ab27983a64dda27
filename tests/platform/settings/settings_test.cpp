/*
 * Checks that the sound and vibration switches outlive a restart and reach the devices they
 * control. The first test goes through real preferences on disk; the second uses a store in memory
 * that counts saves, to show that loading applies the switches and that only changes are written.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/audio/audio_system.h"
#include "platform/audio/null_audio_backend.h"
#include "platform/haptics/haptics.h"
#include "platform/settings/player_settings.h"
#include "platform/settings/settings_stores.h"
#include "platform/storage/storage.h"
#include "tests/support/temp_folder.h"

namespace isle {
namespace {
using testing::TempFolder;

TEST(PreferencesSettingsStore, RemembersSettingsAcrossARestart) {
    TempFolder dir;
    {
        Storage storage;
        storage.Open(dir.Path());
        PreferencesSettingsStore store(storage.Prefs());
        EXPECT_FALSE(store.GetInt(kSoundKey)); // first start: nothing saved yet
        const Settings defaults = LoadSettings(store);
        EXPECT_TRUE(defaults.soundOn);
        EXPECT_TRUE(defaults.vibrationOn);
        // Sound is saved as the opposite of its default, so the second session cannot pass by
        // falling back to defaults.
        ASSERT_TRUE(SaveSettings({.soundOn = false, .vibrationOn = true}, store));
    }
    Storage reopened;
    reopened.Open(dir.Path());
    PreferencesSettingsStore store(reopened.Prefs());
    const Settings s = LoadSettings(store);
    EXPECT_FALSE(s.soundOn);
    EXPECT_TRUE(s.vibrationOn);
}

TEST(PlayerSettings, AppliesLoadedSwitchesAndSavesOnlyRealChanges) {
    MemorySettingsStore store;
    // Filled in directly, which leaves the save count at 0.
    store.values = {{kSoundKey, 0}, {kVibrationKey, 0}};
    NullAudioBackend backend;
    AudioSystem audio(backend);
    Haptics haptics;
    int vibrations = 0;
    haptics.SetBackend([&] { ++vibrations; });

    // Building the settings is enough to mute the audio and stop the haptics; no call to set them
    // is needed.
    PlayerSettings settings(store, &audio, &haptics);
    EXPECT_TRUE(audio.Muted());
    haptics.LightTap();
    EXPECT_EQ(vibrations, 0);
    EXPECT_EQ(haptics.Taps(), 1u); // still counted: the game asked for it

    settings.Set(Setting::Sound, false); // unchanged: no write
    EXPECT_EQ(store.saves, 0);
    settings.Toggle(Setting::Sound);
    settings.Set(Setting::Vibration, true);
    EXPECT_FALSE(audio.Muted());
    haptics.LightTap();
    EXPECT_EQ(vibrations, 1);
    // One save for the toggle and one for the vibration change, none for the call that changed
    // nothing.
    EXPECT_EQ(store.saves, 2);
    EXPECT_EQ(store.values[kSoundKey], 1);
    EXPECT_EQ(store.values[kVibrationKey], 1);

    PlayerSettings withoutOutputs(store, nullptr, nullptr); // no audio, no haptics: still works
    EXPECT_TRUE(withoutOutputs.Get(Setting::Sound));
}
} // namespace
} // namespace isle
