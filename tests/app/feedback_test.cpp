#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/feedback.h"
#include "content/scenes.h"
#include "content/sound_clips.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/null_audio_backend.h"
#include "platform/core/engine.h"
#include "platform/ui/ui_button.h"

namespace isle::app {
namespace {
namespace fs = std::filesystem;
constexpr float kFrame = 1.0f / 60.0f;

fs::path TempFolder(const std::string& name) {
    fs::path p = fs::temp_directory_path() / ("islekeep-feedback-" + std::to_string(::getpid()) + "-" + name);
    fs::remove_all(p);
    return p;
}

TEST(Feedback, GameSceneSwitchesAreRememberedByTheNextStart) {
    const fs::path dir = TempFolder("restart");
    {
        Engine engine;
        engine.GetStorage().Open(dir.string());
        Feedback feedback(engine, SoundOutput::None);
        content::RegisterScenes(engine);
        engine.LoadScene(content::kGameScene);
        engine.Frame(kFrame);
        engine.GetScene().FindObject("SoundToggle")->GetComponent<UIButton>()->onClick();
        engine.Frame(kFrame);
    }
    Engine engine;
    engine.GetStorage().Open(dir.string());
    Feedback feedback(engine, SoundOutput::None);
    EXPECT_FALSE(feedback.Settings().Current().soundOn);
    EXPECT_TRUE(feedback.Settings().Current().vibrationOn);
    EXPECT_TRUE(feedback.Audio().Muted());
    fs::remove_all(dir);
}

TEST(Feedback, EverySynthesizedClipIsLoadedAndPlaysThroughTheEngine) {
    Engine engine;
    engine.GetStorage().Open(TempFolder("clips").string());
    Feedback feedback(engine, SoundOutput::None);
    for (const content::SoundGroup& g : content::SoundGroups())
        for (const std::string& name : content::SoundClipNames(g.name))
            EXPECT_TRUE(feedback.Audio().HasClip(name));
    auto* source = engine.GetScene().CreateObject("speaker")->AddComponent<AudioSource>();
    source->PlayOneShot("wood_crack_1", 0.4f);
    engine.Frame(kFrame);
    auto& played = static_cast<NullAudioBackend&>(feedback.Backend()).played;
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0].clip, "wood_crack_1");
    EXPECT_FLOAT_EQ(played[0].gain, 0.4f);
}

TEST(Feedback, HeadlessRunReportsTheSavedSettingsAndKeepsThem) {
    const fs::path dir = TempFolder("headless");
    fs::create_directories(dir);
    std::ofstream(dir / "preferences.json") << "{\"SoundOn\":1,\"VibrationOn\":0}";
    const fs::path dump = dir / "state.json";
    const std::string cmd = std::string("\"") + ISLE_EXE + "\" --headless --seconds 0.5 --data-dir \"" +
                            dir.string() + "\" --dump-state \"" + dump.string() + "\" 2>/dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    std::stringstream text;
    text << std::ifstream(dump).rdbuf();
    EXPECT_NE(text.str().find("\"settings\":{\"sound\":true,\"vibration\":false}"), std::string::npos)
        << text.str();
    std::stringstream saved;
    saved << std::ifstream(dir / "preferences.json").rdbuf();
    EXPECT_EQ(saved.str().rfind("{\"SoundOn\":1,\"VibrationOn\":0,", 0), 0u) << saved.str();
    fs::remove_all(dir);
}
} // namespace
} // namespace isle::app
