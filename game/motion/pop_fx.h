#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/component.h"

namespace isle {
class ParticleEffect;

// Plays its effects the moment its object starts to grow from nothing: dust as an island
// cell rises, a burst as a building pops in. Something already full-size when it first
// shows (a cell opened in an earlier session) stays quiet.
class PopFx : public ComponentOf<PopFx> {
public:
    // Set in the scene; they stand apart from the growing object so they do not move with it.
    std::vector<ParticleEffect*> effects;
    float fromScale = 0.05f;

    void OnFrame() override;

private:
    float _lastScale = 1;
    // The transform's count of changes when the scale was last read: while it holds, nothing
    // on or above the object changed and the scale is the one seen. A copy reads afresh.
    struct Seen {
        bool valid = false;
        uint32_t changes = 0;
        Seen() = default;
        Seen(const Seen&) {}
        Seen& operator=(const Seen&) { return *this; }
    };
    Seen _seen;
};
} // namespace isle
