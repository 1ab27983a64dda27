/*
 * Taps the sound and vibration buttons that content::BuildSettingsButtons puts into a scene and
 * checks what follows in the sprite, the stored value, the audio and the haptics. Game wires an
 * engine to an in-memory store and an audio backend that lists what was played; its Tap clicks a
 * button and then runs one frame. The last two tests build their own engine, to see a saved state
 * at start and a toggle without PlayerSettings.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "content/settings_buttons.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/null_audio_backend.h"
#include "platform/core/engine.h"
#include "platform/settings/player_settings.h"
#include "platform/settings/setting_toggle.h"
#include "platform/settings/settings_stores.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_image.h"

namespace isle {
namespace {
constexpr float kFrame = 1.0f / 60.0f;

struct Game {
    Engine engine;
    NullAudioBackend backend;
    AudioSystem audio{backend};
    MemorySettingsStore store;
    // Built from the store, the audio and the engine's haptics, so it must be declared after them;
    // it is then also destroyed before them.
    PlayerSettings settings{store, &audio, &engine.GetHaptics()};
    int vibrations = 0;
    Game() {
        AudioClip click;
        click.name = "button_click";
        click.samples.assign(10, 0.1f);
        audio.AddClip(click);
        engine.AddSystem(&audio);
        engine.AddSystem(&settings);
        // The callback keeps `this`, so a Game must stay where it was constructed.
        engine.GetHaptics().SetBackend([this] { ++vibrations; });
        engine.RegisterScene("Game", [](Scene& s) { content::BuildSettingsButtons(s); });
        engine.LoadScene("Game");
        engine.Frame(kFrame);
    }
    ~Game() {
        // The engine is the first member and so the last destroyed; both systems leave it here,
        // while they still exist.
        engine.RemoveSystem(&settings);
        engine.RemoveSystem(&audio);
    }
    SceneObject* Button(const char* name) { return engine.GetScene().FindObject(name); }
    void Tap(const char* name) {
        Button(name)->GetComponent<UIButton>()->Click();
        engine.Frame(kFrame);
    }
    std::string Sprite(const char* name) { return Button(name)->GetComponent<UIImage>()->sprite; }
};

TEST(SettingToggle, SoundSwitchMutesSavesAndClicksWhenSoundComesBack) {
    Game g;
    EXPECT_EQ(g.Sprite("SoundToggle"), "sound_on");
    g.Tap("SoundToggle");
    EXPECT_EQ(g.Sprite("SoundToggle"), "sound_off");
    EXPECT_TRUE(g.audio.Muted());
    EXPECT_EQ(g.store.values[kSoundKey], 0);
    // The button was clicked, yet nothing played: the mute takes hold before the click could
    // sound.
    EXPECT_TRUE(g.backend.played.empty());

    g.Tap("SoundToggle");
    EXPECT_EQ(g.Sprite("SoundToggle"), "sound_on");
    EXPECT_FALSE(g.audio.Muted());
    EXPECT_EQ(g.store.values[kSoundKey], 1);
    ASSERT_EQ(g.backend.played.size(), 1u);
    EXPECT_EQ(g.backend.played[0].clip, "button_click");
}

TEST(SettingToggle, VibrationSwitchStopsTapsAndGivesOneWhenSwitchedOn) {
    Game g;
    g.Tap("VibrationToggle");
    EXPECT_EQ(g.Sprite("VibrationToggle"), "vibration_off");
    g.engine.GetHaptics().LightTap();
    // Covers two things: the tap that switched vibration off gave none itself, and neither did
    // LightTap afterwards.
    EXPECT_EQ(g.vibrations, 0);
    g.Tap("VibrationToggle");
    EXPECT_EQ(g.vibrations, 1); // the switch confirms itself
    EXPECT_EQ(g.store.values[kVibrationKey], 1);
    EXPECT_TRUE(g.settings.Get(Setting::Sound)); // the other switch is untouched
}

TEST(SettingToggle, ShowsTheSavedStateOnStartAndSitsOnScreen) {
    Engine engine;
    MemorySettingsStore store;
    // Set before PlayerSettings is built and the scene loaded, as if left by an earlier run.
    // Nothing is stored for vibration, which must then show as on.
    store.values[kSoundKey] = 0;
    PlayerSettings settings(store, nullptr, nullptr);
    engine.AddSystem(&settings);
    engine.RegisterScene("Game", [](Scene& s) { content::BuildSettingsButtons(s); });
    engine.LoadScene("Game");
    SceneObject* sound = engine.GetScene().FindObject("SoundToggle");
    EXPECT_EQ(sound->GetComponent<UIImage>()->sprite, "sound_off");
    EXPECT_EQ(engine.GetScene().FindObject("VibrationToggle")->GetComponent<UIImage>()->sprite,
              "vibration_on");
    // Inside the screen (origin at its centre) and clear of each other.
    const Vec2 half = engine.ScreenSize() / 2.0f;
    for (const char* name : {"SoundToggle", "VibrationToggle"}) {
        SceneObject* b = engine.GetScene().FindObject(name);
        const Vec3 p = b->transform.Position();
        const Vec2 size = b->GetComponent<UIButton>()->size;
        EXPECT_LE(p.x + size.x / 2, half.x) << name;
        EXPECT_LE(p.y + size.y / 2, half.y) << name;
    }
    const float dx = sound->transform.Position().x -
                     engine.GetScene().FindObject("VibrationToggle")->transform.Position().x;
    // With centres at least one button width apart, two buttons of equal width do not overlap,
    // whichever comes first.
    EXPECT_GE(std::fabs(dx), sound->GetComponent<UIButton>()->size.x);
    engine.RemoveSystem(&settings);
}

TEST(SettingToggle, WithoutPlayerSettingsTheSwitchStillFlips) {
    Engine engine;
    engine.RegisterScene("Game", [](Scene& s) { content::BuildSettingsButtons(s); });
    engine.LoadScene("Game");
    SceneObject* sound = engine.GetScene().FindObject("SoundToggle");
    // No frame runs after the click, so the toggle must change its state and its sprite at once.
    sound->GetComponent<UIButton>()->Click();
    EXPECT_FALSE(sound->GetComponent<SettingToggle>()->IsOn());
    EXPECT_EQ(sound->GetComponent<UIImage>()->sprite, "sound_off");
}
} // namespace
} // namespace isle
