// render_sounds DIR: writes every synthesized clip to DIR/<name>.wav and prints what each
// measures, so the sounds can be listened to or compared outside the game.
#include <cstdio>
#include <filesystem>

#include "content/sound_clips.h"
#include "platform/audio/clip_analysis.h"
#include "platform/audio/wav.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: render_sounds DIR\n");
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    std::printf("%-16s %8s %6s %6s %10s %8s\n", "clip", "seconds", "peak", "rms", "centroid", "flatness");
    int failures = 0;
    for (const isle::AudioClip& clip : isle::content::SynthesizeSounds()) {
        const isle::ClipStats st = isle::Analyse(clip);
        std::printf("%-16s %8.3f %6.3f %6.3f %8.0fHz %8.4f\n", clip.name.c_str(), st.duration, st.peak,
                    st.rms, st.centroidHz, st.flatness);
        if (!isle::WriteWav((dir / (clip.name + ".wav")).string(), clip)) {
            std::fprintf(stderr, "render_sounds: cannot write %s\n", (dir / (clip.name + ".wav")).c_str());
            ++failures;
        }
    }
    return failures ? 1 : 0;
}
