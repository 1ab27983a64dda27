#pragma once
#include <string>

#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/core/math.h"

namespace isle {
// A burst, sparks or a glow. Playing lasts its duration, or until stopped when looping.
class ParticleEffect : public ComponentOf<ParticleEffect> {
public:
    std::string kind = "burst";
    Color color{1, 1, 1, 1};
    float duration = 1;
    bool loop = false;

    void Play() {
        playing_ = true;
        startedAt_ = GetEngine().Clock();
    }
    void Stop() { playing_ = false; }
    bool IsPlaying() const { return playing_ && (loop || GetEngine().Clock() - startedAt_ < duration); }
    double StartedAt() const { return startedAt_; }

private:
    bool playing_ = false;
    double startedAt_ = 0;
};
} // namespace isle
