#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/audio/openal_audio_backend.h"

namespace isle {
namespace {
// OpenAL Soft's silent output: the real mixer runs, nothing needs a sound card.
std::unique_ptr<AudioBackend> SilentDevice() {
    setenv("ALSOFT_DRIVERS", "null", 1);
    auto backend = CreateOpenAlBackend();
    unsetenv("ALSOFT_DRIVERS");
    return backend;
}

AudioClip Tone(const std::string& name, float seconds) {
    AudioClip c;
    c.name = name;
    c.samples.resize(static_cast<size_t>(seconds * static_cast<float>(c.sampleRate)));
    for (size_t i = 0; i < c.samples.size(); ++i)
        c.samples[i] = (i / 20) % 2 ? 0.5f : -0.5f;
    return c;
}

TEST(OpenAlBackend, OverlappingShotsShareTheVoicesAndTheOldestGivesWay) {
    auto backend = SilentDevice();
    if (!backend) GTEST_SKIP() << "OpenAL cannot open its silent output here";
    backend->Load(Tone("long", 5));
    backend->Play("missing", 1); // unknown names are ignored
    EXPECT_EQ(backend->PlayingCount(), 0);
    for (int i = 0; i < 3; ++i)
        backend->Play("long", 0.5f);
    EXPECT_EQ(backend->PlayingCount(), 3);
    for (int i = 0; i < 40; ++i)
        backend->Play("long", 0.5f);
    EXPECT_EQ(backend->PlayingCount(), 24); // every voice busy, none lost to an error
    // Reloading a clip that is sounding must not fail on the buffer still in use.
    backend->Load(Tone("long", 1));
    backend->Play("long", 1);
    EXPECT_EQ(backend->PlayingCount(), 1);
    backend->StopAll();
    EXPECT_EQ(backend->PlayingCount(), 0);
}
} // namespace
} // namespace isle
