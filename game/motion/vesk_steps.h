#pragma once
// Pieces every routine of the library steps with (not for use outside game/motion).
#include "platform/core/engine.h"

namespace isle::vesk {
// Game-time length of the frame being stepped.
inline float FrameTime() {
    return Engine::Current().DeltaTime();
}

// The progress of a change, 0 at its start, moving by frame time / time per step.
struct Progress {
    explicit Progress(float time) : rate(1 / time) {}
    void Advance() { value += FrameTime() * rate; }
    float value = 0;
    float rate;
};
} // namespace isle::vesk
