#include <gtest/gtest.h>

#include <array>

#include "content/words_en.h"

#include "game/island/requirement_sign_look.h"
#include "game/tutorial/arrow_bounce.h"
#include "game/tutorial/guide_arrow.h"
#include "game/tutorial/tutorial_captions.h"
#include "game/tutorial/tutorial_steps.h"
#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_atlas.h"
#include "platform/render/text3d.h"
#include "platform/ui/font.h"
#include "platform/ui/font_bake.h"
#include "platform/ui/text_layout.h"
#include "platform/ui/words.h"

namespace isle {
namespace {
constexpr float kFrame = 1.0f / 60.0f;

// The play camera's kind of view: from above and behind, looking down at 50 degrees.
struct ArrowScene {
    Engine engine;
    Camera* camera = nullptr;
    Transform* target = nullptr;
    GuideArrow* arrow = nullptr;
    ArrowBounce* look = nullptr;
    ArrowScene() {
        engine.SetScreenSize({720, 1280});
        Scene& scene = engine.GetScene();
        SceneObject* eye = scene.CreateObject("Camera");
        camera = eye->AddComponent<Camera>();
        eye->transform.SetPosition({0, 15, -12.6f});
        eye->transform.LookAt({0, 0, 0});
        target = &scene.CreateObject("Zone")->transform;
        SceneObject* a = scene.CreateObject("Arrow");
        arrow = a->AddComponent<GuideArrow>();
        arrow->target = target;
        arrow->height = 2;
        look = scene.CreateObject("Look", &a->transform)->AddComponent<ArrowBounce>();
        look->height = 0;
        arrow->look = look;
    }
    Vec2 OnScreen(Vec3 p) const { return Vec2(camera->WorldToViewport(p, 720.0f / 1280)) * Vec2{720, 1280}; }
};

TEST(GuideArrow, StandsOverItsTargetAndItsLookStepsAsideOfATextItWouldCover) {
    ArrowScene s;
    s.engine.Frame(kFrame);
    const Vec3 over{0, 2, 0};
    EXPECT_NEAR(glm::length(s.arrow->GetTransform().Position() - over), 0, 1e-4f);
    EXPECT_NEAR(glm::length(s.look->GetTransform().Position() - over), 0, 1e-4f);

    // A counter standing where the arrow would be, as the troop counter over the call zone.
    SceneObject* o = s.engine.GetScene().CreateObject("Counter");
    o->transform.SetPosition({0, 3, 0});
    auto* counter = o->AddComponent<Text3D>();
    counter->text = "1/2";
    counter->characterSize = 0.8f;
    s.engine.Frame(kFrame);
    // The arrow stays over its target (the pointer and the bot go there); its look moves.
    EXPECT_NEAR(glm::length(s.arrow->GetTransform().Position() - over), 0, 1e-4f);
    const Vec3 at = s.look->GetTransform().Position();
    EXPECT_NEAR(at.y, 2, 1e-3f) << "still at the target's height";
    // The arrow's box on screen (its tip and the top of its shaft, its width) clears the text's.
    const Vec2 tip = s.OnScreen(at), top = s.OnScreen(at + Vec3{0, s.arrow->tall, 0});
    const float half = s.OnScreen(at + Vec3{s.arrow->halfWidth, 0, 0}).x - tip.x;
    // The text's real width, from the game's font.
    SpriteAtlas atlas;
    Font font;
    ASSERT_TRUE(font.LoadBaked(DefaultBakedFont(), atlas));
    const float halfText = MeasureLine(font, counter->text, counter->characterSize) / 2;
    const Vec2 textLeft = s.OnScreen({-halfText, 3, 0}), textRight = s.OnScreen({halfText, 3, 0});
    const bool clearSideways = tip.x + half <= textLeft.x || tip.x - half >= textRight.x;
    EXPECT_TRUE(clearSideways) << tip.x << " +- " << half << " vs " << textLeft.x << ".." << textRight.x;
    EXPECT_LT(std::abs(tip.x - 360), 360) << "and still on screen";
    EXPECT_GT(top.y, tip.y);

    // Gone again: back over the target.
    o->SetActive(false);
    s.engine.Frame(kFrame);
    s.engine.Frame(kFrame);
    EXPECT_NEAR(glm::length(s.look->GetTransform().Position() - over), 0, 1e-4f);
}

// Every step says what to do in a line that fits the chip on the narrowest phone.
TEST(TutorialCaptions, EveryStepHasALineThatFitsItsChip) {
    SpriteAtlas atlas;
    Font font;
    ASSERT_TRUE(font.LoadBaked(DefaultBakedFont(), atlas));
    Words words;
    words.UseTable(content::EnglishWords());
    constexpr float kChipText = 470, kSize = 34; // the chip's text box and size, reference units
    for (int step = 0; step < kTutorialStepCount; ++step)
        for (bool raiders : {false, true}) {
            const std::string_view caption = TutorialCaption(words, step, raiders);
            SCOPED_TRACE(testing::Message() << "step " << step << ": " << caption);
            EXPECT_FALSE(caption.empty());
            EXPECT_LE(MeasureLine(font, caption, kSize), kChipText);
        }
    EXPECT_TRUE(TutorialCaption(words, kTutorialStepCount).empty());
    EXPECT_EQ(TutorialCaption(words, 6, true), "Beat the raiders");
    EXPECT_EQ(TutorialCaption(words, 6, false), "Call the wave");
}
} // namespace
} // namespace isle
