#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_backend.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text3d.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"

namespace isle {
namespace {
TEST(TextContrast, FollowsTheWcagRatios) {
    struct Case {
        Color a, b;
        float ratio;
    };
    const Case cases[] = {
        {{0, 0, 0, 1}, {1, 1, 1, 1}, 21},
        {{1, 1, 1, 1}, {1, 1, 1, 1}, 1},
        {{1, 1, 1, 1}, {0.4663f, 0.4663f, 0.4663f, 1}, 4.5f}, // #777 on white, the classic pass line
        {{1, 0, 0, 1}, {0, 1, 0, 1}, 2.91f},                  // red on green reads worse than it looks
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(ContrastRatio(c.a, c.b), c.ratio, 0.05f);
        EXPECT_NEAR(ContrastRatio(c.b, c.a), c.ratio, 0.05f);
    }
    EXPECT_EQ(Over({1, 1, 1, 0.5f}, {0, 0, 0, 1}), (Color{0.5f, 0.5f, 0.5f, 1}));
}

// A 720x1280 screen with a camera looking along +z from the origin, and the audit on.
class TextAuditTest : public ::testing::Test {
protected:
    TextAuditTest() {
        engine.SetScreenSize({720, 1280});
        EXPECT_TRUE(renderer.LoadDefaultFont()) << "fonts-dejavu-core is needed";
        engine.GetScene().CreateObject("Camera")->AddComponent<Camera>();
        renderer.audit = &audit;
        canvas = engine.GetScene().CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
    }
    UIText* ScreenText(const char* words, Vec2 at, float size, Transform* parent = nullptr) {
        SceneObject* o = engine.GetScene().CreateObject(words, parent ? parent : &canvas->transform);
        o->transform.SetLocalPosition({at, 0});
        auto* t = o->AddComponent<UIText>();
        t->text = words;
        t->fontSize = size;
        t->size = {400, size * 1.5f};
        return t;
    }
    UIImage* Image(Vec2 at, Vec2 size, Color color, Transform* parent = nullptr) {
        SceneObject* o = engine.GetScene().CreateObject("Image", parent ? parent : &canvas->transform);
        o->transform.SetLocalPosition({at, 0});
        auto* i = o->AddComponent<UIImage>();
        i->size = size;
        i->color = color;
        return i;
    }
    Text3D* WorldText(const char* words, Vec3 at) {
        SceneObject* o = engine.GetScene().CreateObject(words);
        o->transform.SetLocalPosition(at);
        auto* t = o->AddComponent<Text3D>();
        t->text = words;
        t->characterSize = 1;
        return t;
    }
    const AuditedText& Only() {
        renderer.BuildDrawList(engine);
        EXPECT_EQ(audit.texts.size(), 1u);
        static const AuditedText none;
        return audit.texts.empty() ? none : audit.texts.front();
    }
    Engine engine;
    NullRenderBackend backend;
    Renderer renderer{backend};
    TextAudit audit;
    SceneObject* canvas = nullptr;
};

TEST_F(TextAuditTest, AScreenTextsBoxSizeAndContrastComeFromWhatIsDrawn) {
    UIImage* plate = Image({0, 0}, {500, 120}, {0.1f, 0.1f, 0.1f, 1});
    UIText* text = ScreenText("PLAY ON", {0, 0}, 40, &plate->GetTransform());
    const AuditedText& a = Only();
    EXPECT_EQ(a.text, "PLAY ON");
    EXPECT_FALSE(a.world);
    EXPECT_FLOAT_EQ(a.size, 40);
    // Centred on the screen's middle, capitals about 0.73 of the size tall.
    EXPECT_NEAR(a.x + a.w / 2, 360, 2);
    EXPECT_NEAR(a.y + a.h / 2, 640, 6);
    EXPECT_NEAR(a.h, 29, 3);
    EXPECT_GT(a.contrast, 15); // white on near-black
    EXPECT_FALSE(a.clipped || a.hidden || a.veiled);

    // A cream plate under white letters: the very fault of the cost labels.
    plate->color = {0.96f, 0.91f, 0.80f, 1};
    EXPECT_LT(Only().contrast, 1.5f);
    // A dark rim gives the letters their own backdrop.
    text->outline = {0.05f, 0.05f, 0.1f, 1};
    EXPECT_GT(Only().contrast, 15);
}

TEST_F(TextAuditTest, TextsRunningOffTheirPlateOrTheScreenAreClippedAndCoveredOnesHidden) {
    UIImage* plate = Image({0, 0}, {120, 60}, {0.1f, 0.1f, 0.1f, 1});
    ScreenText("MUCH TOO LONG FOR IT", {0, 0}, 40, &plate->GetTransform());
    EXPECT_TRUE(Only().clipped);
    plate->size = {600, 60};
    EXPECT_FALSE(Only().clipped);
    plate->GetTransform().SetLocalPosition({300, 0, 0});
    EXPECT_TRUE(Only().clipped); // past the right edge of the screen

    plate->GetTransform().SetLocalPosition({0, 0, 0});
    UIImage* cover = Image({0, 0}, {600, 80}, {0.5f, 0.5f, 0.5f, 1});
    EXPECT_TRUE(Only().hidden);
    // A see-through curtain over the whole screen dims it on purpose behind a panel.
    cover->size = {720, 1280};
    cover->color.a = 0.6f;
    const AuditedText& a = Only();
    EXPECT_FALSE(a.hidden);
    EXPECT_TRUE(a.veiled);
}

TEST_F(TextAuditTest, AWorldTextBehindAMeshIsHiddenUnlessDrawnOverTheScenery) {
    Text3D* text = WorldText("0/8", {0, 0, 20});
    const AuditedText& seen = Only();
    EXPECT_TRUE(seen.world);
    EXPECT_FALSE(seen.hidden);
    // One world unit at 20 in front of a 60-degree lens on 1280 rows.
    EXPECT_NEAR(seen.size, 1280 / (2 * 20 * std::tan(glm::radians(30.0f))), 2);

    SceneObject* wall = engine.GetScene().CreateObject("Wall");
    wall->transform.SetLocalPosition({0, 0, 10});
    wall->transform.SetLocalScale({6, 6, 1});
    wall->AddComponent<MeshRenderer>()->mesh = "box";
    EXPECT_TRUE(Only().hidden);
    text->overScenery = true;
    EXPECT_FALSE(Only().hidden);
    // A panel drawn over it on the screen: not meant to be read now.
    UIImage* card = Image({0, 0}, {720, 1280}, {0.2f, 0.2f, 0.3f, 1});
    EXPECT_TRUE(Only().veiled);
    EXPECT_FALSE(Only().hidden);
    card->Object().SetActive(false);

    // Moved out of view it is not listed at all.
    text->GetTransform().SetLocalPosition({0, 0, -20});
    renderer.BuildDrawList(engine);
    EXPECT_TRUE(audit.texts.empty());
}

TEST_F(TextAuditTest, AWorldTextsContrastIsAgainstThePlateBehindIt) {
    Text3D* text = WorldText("CALL WAVE", {0, 0, 20});
    text->outline.a = 0;
    text->color = {1, 1, 1, 1};
    SceneObject* plate = engine.GetScene().CreateObject("Plate");
    plate->transform.SetLocalPosition({0, 0, 20.02f});
    auto* sprite = plate->AddComponent<SpriteRenderer>();
    sprite->size = {8, 2};
    sprite->color = {0.95f, 0.95f, 0.9f, 1};
    EXPECT_LT(Only().contrast, 1.3f);
    sprite->color = {0.1f, 0.12f, 0.2f, 1};
    EXPECT_GT(Only().contrast, 12);
}
} // namespace
} // namespace isle
