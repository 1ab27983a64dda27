#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/audio/audio_system.h"
#include "platform/audio/null_audio_backend.h"
#include "platform/haptics/haptics.h"
#include "platform/settings/file_settings_store.h"
#include "platform/settings/player_settings.h"

namespace isle {
namespace {
namespace fs = std::filesystem;

struct TempFolder {
    fs::path path;
    TempFolder() {
        path = fs::temp_directory_path() / ("islekeep-settings-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(path);
    }
    ~TempFolder() { fs::remove_all(path); }
};

void WriteText(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

TEST(FileSettingsStore, RemembersSettingsAcrossARestartInAFolderItCreates) {
    TempFolder dir;
    const std::string path = (dir.path / "nested" / "settings.txt").string();
    {
        FileSettingsStore store(path);
        EXPECT_FALSE(store.GetInt(kSoundKey)); // first start: nothing saved yet
        const Settings defaults = LoadSettings(store);
        EXPECT_TRUE(defaults.soundOn);
        EXPECT_TRUE(defaults.vibrationOn);
        ASSERT_TRUE(SaveSettings({.soundOn = false, .vibrationOn = true}, store));
    }
    FileSettingsStore reopened(path);
    const Settings s = LoadSettings(reopened);
    EXPECT_FALSE(s.soundOn);
    EXPECT_TRUE(s.vibrationOn);
    EXPECT_FALSE(fs::exists(path + ".tmp")); // written through a rename, nothing left over
}

TEST(FileSettingsStore, DamagedLinesAreSkippedAndTheRestIsKept) {
    TempFolder dir;
    const fs::path path = dir.path / "settings.txt";
    WriteText(path, "garbage\nSoundOn=0\r\nVibrationOn=yes\n=5\nBad Key=1\nBig=99999999999999\nLast=7");
    FileSettingsStore store(path.string());
    EXPECT_EQ(store.GetInt("SoundOn"), 0);
    EXPECT_FALSE(store.GetInt("VibrationOn"));
    EXPECT_FALSE(store.GetInt("Big"));
    EXPECT_EQ(store.GetInt("Last"), 7);
    const Settings s = LoadSettings(store);
    EXPECT_FALSE(s.soundOn);
    EXPECT_TRUE(s.vibrationOn); // unreadable: the default
}

TEST(FileSettingsStore, AFailedSaveReportsFailureAndKeepsTheOldFile) {
    TempFolder dir;
    const fs::path path = dir.path / "settings.txt";
    WriteText(path, "SoundOn=0\n");
    fs::create_directories(dir.path / "settings.txt.tmp"); // the temporary cannot be created
    FileSettingsStore store(path.string());
    store.SetInt("SoundOn", 1);
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(FileSettingsStore(path.string()).GetInt("SoundOn"), 0);
}

TEST(PlayerSettings, AppliesLoadedSwitchesAndSavesOnlyRealChanges) {
    MemorySettingsStore store;
    store.values = {{kSoundKey, 0}, {kVibrationKey, 0}};
    NullAudioBackend backend;
    AudioSystem audio(backend);
    Haptics haptics;
    int vibrations = 0;
    haptics.SetBackend([&] { ++vibrations; });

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
    EXPECT_EQ(store.saves, 2);
    EXPECT_EQ(store.values[kSoundKey], 1);
    EXPECT_EQ(store.values[kVibrationKey], 1);

    PlayerSettings withoutOutputs(store, nullptr, nullptr); // no audio, no haptics: still works
    EXPECT_TRUE(withoutOutputs.Get(Setting::Sound));
}
} // namespace
} // namespace isle
