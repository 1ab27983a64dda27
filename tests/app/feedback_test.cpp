/*
 * Checks that Feedback ties saved settings, sound clips and the audio backend to an engine.
 * Storage is opened before Feedback is built, so the settings can come from the data folder. Sound
 * output is None in the in-process tests, and the last test runs the built program on a prepared
 * folder instead.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/feedback.h"
#include "content/scenes.h"
#include "content/sound_clips.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/null_audio_backend.h"
#include "platform/core/engine.h"
#include "platform/ui/ui_button.h"
#include "tests/support/temp_folder.h"

namespace isle::app {
namespace {
constexpr float kFrame = 1.0f / 60.0f;

using testing::TempFolder;

TEST(Feedback, GameSceneSwitchesAreRememberedByTheNextStart) {
    const TempFolder dir;
    {
        // This scope ends the first engine before the second opens the same folder, so the switch
        // can only come back from disk.
        Engine engine;
        engine.GetStorage().Open(dir.Path());
        Feedback feedback(engine, SoundOutput::None);
        content::RegisterScenes(engine);
        engine.LoadScene(content::kGameScene);
        engine.Frame(kFrame);
        engine.GetScene().FindObject("SoundToggle")->GetComponent<UIButton>()->Click();
        engine.Frame(kFrame);
    }
    Engine engine;
    engine.GetStorage().Open(dir.Path());
    Feedback feedback(engine, SoundOutput::None);
    EXPECT_FALSE(feedback.Settings().Current().soundOn);
    // Only sound was clicked; vibration must keep its default.
    EXPECT_TRUE(feedback.Settings().Current().vibrationOn);
    EXPECT_TRUE(feedback.Audio().Muted());
}

TEST(Feedback, EverySynthesizedClipIsLoadedAndPlaysThroughTheEngine) {
    const TempFolder dir;
    Engine engine;
    engine.GetStorage().Open(dir.Path());
    Feedback feedback(engine, SoundOutput::None);
    for (const content::SoundGroup& g : content::SoundGroups())
        for (const std::string& name : content::SoundClipNames(g.name))
            EXPECT_TRUE(feedback.Audio().HasClip(name));
    auto* source = engine.GetScene().CreateObject("speaker")->AddComponent<AudioSource>();
    // The gain is not 1, so a volume lost on the way to the backend would show.
    source->PlayOneShot("wood_crack_1", 0.4f);
    engine.Frame(kFrame);
    // With SoundOutput::None the backend is the null one, which records what it is asked to play;
    // the cast depends on that.
    auto& played = static_cast<NullAudioBackend&>(feedback.Backend()).played;
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0].clip, "wood_crack_1");
    EXPECT_FLOAT_EQ(played[0].gain, 0.4f);
}

TEST(Feedback, HeadlessRunReportsTheSavedSettingsAndKeepsThem) {
    const TempFolder dir;
    // The two values differ, so swapped settings would be noticed.
    testing::WriteBytes(dir / "preferences.json", "{\"SoundOn\":1,\"VibrationOn\":0}");
    const std::string dump = dir / "state.json";
    const std::string cmd = std::string("\"") + ISLE_EXE + "\" --headless --seconds 0.5 --data-dir \"" +
                            dir.Path() + "\" --dump-state \"" + dump + "\" 2>/dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    const std::string text = testing::ReadBytes(dump);
    EXPECT_NE(text.find("\"settings\":{\"sound\":true,\"vibration\":false}"), std::string::npos) << text;
    const std::string saved = testing::ReadBytes(dir / "preferences.json");
    // rfind from position 0 is a prefix test, and the trailing comma lets the run add other keys
    // after these two.
    EXPECT_EQ(saved.rfind("{\"SoundOn\":1,\"VibrationOn\":0,", 0), 0u) << saved;
}
} // namespace
} // namespace isle::app
