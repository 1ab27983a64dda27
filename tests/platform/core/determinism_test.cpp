#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "platform/core/engine.h"

namespace isle {
namespace {
constexpr float kFrame = 1.0f / 60.0f;

// Wanders by the engine's random source, drops pooled sparks that it takes back later, and
// re-arms a named invocation: every engine mechanism that could drift takes part.
class Wanderer : public ComponentOf<Wanderer> {
public:
    SceneObject* spark = nullptr;
    int turns = 0;
    void OnFirstFrame() override {
        INVOKE(Turn, 0.3);
        StartRoutine(Drift());
    }
    void OnPhysicsStep() override {
        Random& r = GetEngine().Rand();
        GetTransform().Translate({r.Range(-0.1f, 0.1f), 0, r.Range(-0.1f, 0.1f)});
    }
    void Turn() {
        ++turns;
        GetTransform().RotateAround({0, 0, 0}, {0, 1, 0},
                                    static_cast<float>(GetEngine().Rand().Range(5, 45)));
        SceneObject* s = GetEngine().GetPool().Spawn(*spark, GetTransform().Position());
        GetEngine().GetPool().ReturnAfter(s, GetEngine().Rand().Range(0.1f, 1.0f));
        INVOKE(Turn, 0.3);
    }
    Routine Drift() {
        for (;;) {
            co_await WaitSeconds(GetEngine().Rand().Range(0.05f, 0.4f));
            GetTransform().SetLocalScale(GetTransform().LocalScale() * 1.001f);
        }
    }
};

uint64_t Fnv(uint64_t h, int64_t v) {
    for (int i = 0; i < 8; ++i) {
        h ^= static_cast<uint64_t>(v >> (8 * i)) & 0xff;
        h *= 0x100000001b3ULL;
    }
    return h;
}

uint64_t SimulateAndHash(uint64_t seed) {
    Engine engine(seed);
    engine.RegisterScene("Sim", [](Scene& scene) {
        SceneObject* spark = scene.CreateTemplate("spark");
        for (int i = 0; i < 20; ++i) {
            SceneObject* o = scene.CreateObject("w" + std::to_string(i));
            o->transform.SetPosition({static_cast<float>(i), 0, 0});
            o->AddComponent<Wanderer>()->spark = spark;
        }
    });
    engine.LoadScene("Sim");
    for (int i = 0; i < 600; ++i)
        engine.Frame(kFrame);
    uint64_t h = 0xcbf29ce484222325ULL;
    for (Wanderer* w : engine.GetScene().FindAll<Wanderer>()) {
        const Vec3 p = w->GetTransform().Position();
        for (float c : {p.x, p.y, p.z, w->GetTransform().LocalScale().x})
            h = Fnv(h, static_cast<int64_t>(std::llround(c * 1000)));
        h = Fnv(h, w->turns);
    }
    h = Fnv(h, static_cast<int64_t>(engine.GetScene().ObjectCount()));
    h = Fnv(h, static_cast<int64_t>(engine.Routines().RunningCount()));
    return h;
}

TEST(Determinism, SameSeedGivesTheSameRunAndTheGoldenHash) {
    const uint64_t a = SimulateAndHash(1234);
    EXPECT_EQ(a, SimulateAndHash(1234));
    EXPECT_NE(a, SimulateAndHash(1235));
    // Changes to the frame order, the clock, the pool or the random source move this.
    EXPECT_EQ(a, 0x67c5f85e3fe8ce12ULL) << "golden: 0x" << std::hex << a;
}
// Sound variants, shake and sparks draw from a stream of their own: a run that plays more
// effects replays the same game.
TEST(Determinism, CosmeticDrawsLeaveTheGameStreamAlone) {
    Engine plain(77), noisy(77);
    for (int i = 0; i < 100; ++i) {
        for (int k = 0; k < i % 5; ++k)
            noisy.CosmeticRand().NextU32();
        ASSERT_EQ(plain.Rand().NextU32(), noisy.Rand().NextU32()) << "draw " << i;
    }
    Engine fresh(77);
    EXPECT_NE(fresh.Rand().NextU32(), fresh.CosmeticRand().NextU32());
}
} // namespace
} // namespace isle
