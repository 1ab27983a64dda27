/*
 * Feeds a scale sequence, one value per engine frame, to a piece carrying PopFx and counts how
 * often the dust effect it was handed starts. Each case has an engine of its own, so neither the
 * clock nor a running effect carries over.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/motion/pop_fx.h"
#include "platform/core/engine.h"
#include "platform/render/particle_effect.h"

namespace isle {
namespace {
// The object's scale frame by frame (its own, or its holder's), and whether the effect
// fired by the end.
TEST(PopFx, PlaysWhenItsObjectGrowsFromNothing) {
    struct Case {
        const char* what;
        std::vector<float> scales;
        int plays;
        bool byHolder = false;
    };
    const Case cases[] = {
        {"already full-size", {1, 1, 1}, 0},
        {"grows from nothing", {0, 0.3f, 1.1f, 1}, 1},
        {"creeps past the threshold", {0, 0.01f, 0.04f, 0.06f, 1}, 1},
        {"pops out and in again", {0, 1, 0, 0.5f, 1}, 2},
        {"shrinks away", {1, 0.5f, 0}, 0},
        {"grows with its holder", {0, 0, 0.3f, 1}, 1, true},
        {"pops out and in with its holder", {0, 1, 1, 0, 0.5f}, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine engine;
        SceneObject* holder = engine.GetScene().CreateObject("Holder");
        SceneObject* piece = engine.GetScene().CreateObject("Piece", &holder->transform);
        // PopFx sits on the piece either way. In the holder cases the piece's own local scale is
        // never touched, so the growth reaches it through its parent alone.
        Transform& grows = c.byHolder ? holder->transform : piece->transform;
        SceneObject* spot = engine.GetScene().CreateObject("Dust");
        auto* dust = spot->AddComponent<ParticleEffect>();
        // Shorter than the 1/60 s frame, to keep one play from running on into the next pop.
        dust->duration = 0.01f;
        piece->AddComponent<PopFx>()->effects = {dust};
        int plays = 0;
        double lastStart = -1;
        for (float s : c.scales) {
            grows.SetLocalScale(Vec3{s});
            engine.Frame(1.0f / 60.0f);
            // A new start time marks a new play, so an effect seen playing in several frames
            // counts once. The initial -1 matches no clock time.
            if (dust->IsPlaying() && dust->StartedAt() != lastStart) {
                ++plays;
                lastStart = dust->StartedAt();
            }
        }
        EXPECT_EQ(plays, c.plays);
    }
}
} // namespace
} // namespace isle
