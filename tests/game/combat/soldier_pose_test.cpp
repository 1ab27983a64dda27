#include <gtest/gtest.h>

#include <vector>

#include "content/army.h"
#include "game/combat/soldier.h"
#include "game/combat/soldier_pose.h"
#include "platform/animation/animator.h"
#include "platform/core/engine.h"

// A headless run poses soldiers only while someone watches, but an archer's arrow leaves
// from its drawing hand: that hand must stand where a watched run puts it, every frame.
namespace isle {
namespace {
constexpr float kFrame = 1.0f / 60.0f;

struct PosedArcher {
    Engine engine;
    Soldier* soldier = nullptr;
    Transform* leftLeg = nullptr;

    explicit PosedArcher(bool watched) {
        engine.RegisterScene("Test", [&](Scene& scene) {
            const SceneObject* arrow = content::BuildArrowTemplate(scene);
            const SceneObject* archer =
                content::BuildSoldierTemplate(scene, "Archer", ResourceType::Archer, false,
                                              content::ArcherLook(), content::kOurBarFill, arrow);
            soldier = scene.Instantiate(*archer)->GetComponent<Soldier>();
        });
        engine.LoadScene("Test");
        engine.SetWatched(watched);
        leftLeg = soldier->Object().GetComponent<SoldierPose>()->leftLeg;
    }
    void Animate(const char* flag, bool on) { soldier->Object().GetComponent<Animator>()->SetBool(flag, on); }
};

TEST(SoldierPose, AnUnwatchedArchersHandStandsWhereAWatchedOnesDoes) {
    PosedArcher seen(true), unseen(false);
    ASSERT_NE(seen.soldier->_arrow, nullptr);
    ASSERT_NE(seen.leftLeg, nullptr);
    // Walking, drawing and shooting, then falling: every state moves the hand.
    const struct Phase {
        const char* flag;
        int frames;
    } phases[] = {{"Walk", 50}, {"AttackArcher", 130}, {"DamageImpact", 10}};
    for (const Phase& phase : phases) {
        SCOPED_TRACE(phase.flag);
        for (PosedArcher* a : {&seen, &unseen})
            a->Animate(phase.flag, true);
        for (int i = 0; i < phase.frames; ++i) {
            seen.engine.Frame(kFrame);
            unseen.engine.Frame(kFrame);
            ASSERT_EQ(unseen.soldier->_arrow->transform.Position(),
                      seen.soldier->_arrow->transform.Position())
                << "frame " << i;
        }
    }
    // Watched again, the rest of the figure takes the pose at once.
    unseen.engine.SetWatched(true);
    seen.engine.Frame(kFrame);
    unseen.engine.Frame(kFrame);
    EXPECT_EQ(unseen.leftLeg->LocalRotation(), seen.leftLeg->LocalRotation());
}
} // namespace
} // namespace isle
