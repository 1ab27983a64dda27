/*
 * Plays fades, colour blends and value changes frame by frame and checks what they write to
 * images, texts, renderers, cameras and an animator. Starting a routine already runs its first
 * step, so one without a delay may have written before the next frame, while one with a delay
 * writes only once the wait is over. The tests tell two endings apart: exact arrival on the
 * target, and a stop within a tolerance that can leave the value slightly short. A frame is 1/60
 * s, so a 0.2 s delay spans 12 frames.
 */
#include <cmath>

#include "game/motion/interpolation.h"
#include "game/motion/vesk_library.h"
#include "tests/game/motion/motion_fixture.h"

namespace isle {
namespace {
using namespace motion_test;

TEST(VeskColor, AlphaToAlphaStartsFromTheAlphaWhenTheDelayEnds) {
    MotionFixture f;
    auto* image = f.Object()->AddComponent<UIImage>();
    image->color = {0.2f, 0.4f, 0.6f, 1};
    // The 1 passed as starting alpha does not decide where the fade begins: the routine reads the
    // image when the delay is over. The 0.4 set after six frames is therefore picked up on the
    // twelfth, and the first step gives 0.4 * (1 - 1/30), about 0.387.
    RoutineHandle h = f.Start(VeskLibrary::ImageAlphaToAlphaWithDelay(image, 1, 0, 0.5f, 0.2f));
    f.Frames(6);
    image->color.a = 0.4f; // someone else faded it meanwhile
    f.Frames(6);
    EXPECT_EQ(image->color.a, LerpLinear(0.4f, 0.0f, kFrame / 0.5f));
    image->color.r = 0.9f; // colour changes are kept: only the alpha is written
    f.FramesUntilDone(h);
    EXPECT_LE(image->color.a, 0.01f);
    EXPECT_EQ(image->color.r, 0.9f);
    EXPECT_EQ(image->color.b, 0.6f);
}

TEST(VeskColor, AlphaRoutinesRunUntilTheirAlphaTest) {
    MotionFixture f;
    auto* text = f.Object()->AddComponent<UIText>();
    text->color.a = 0.25f;
    RoutineHandle h = f.Start(VeskLibrary::TextAlphaToOne(text, 0.5f));
    f.FramesUntilDone(h);
    EXPECT_EQ(text->color.a, 1);

    auto* image = f.Object()->AddComponent<UIImage>();
    image->color.a = 0;
    // Even a delay of 0 uses up the start call, so the alpha is first tested one frame later.
    h = f.Start(VeskLibrary::ImageAlphaToZeroDelay(image, 0.5f, 0));
    EXPECT_TRUE(f.Running(h));
    f.Frames(1);
    EXPECT_FALSE(f.Running(h)); // nothing to fade

    auto* mesh = f.Object()->AddComponent<Text3D>();
    h = f.Start(VeskLibrary::TextMeshAlphaToZero(mesh, 0.3f));
    f.FramesUntilDone(h);
    EXPECT_EQ(mesh->color.a, 0);
}

TEST(VeskColor, ColorToColorAndMaterialColourEndOnTarget) {
    MotionFixture f;
    auto* image = f.Object()->AddComponent<UIImage>();
    const Color from{1, 0, 0, 1}, to{0, 0, 1, 0.5f};
    // The blend starts from `from`, not from the image's own colour. Its first step falls on the
    // sixth frame, 1/30 of the way: red about 0.967, alpha about 0.983.
    RoutineHandle h = f.Start(VeskLibrary::ColorToColor(image, from, to, 0.5f, 0.1f));
    f.Frames(6);
    EXPECT_EQ(image->color, LerpLinear(from, to, kFrame / 0.5f));
    f.FramesUntilDone(h);
    EXPECT_EQ(image->color, to);

    SceneObject* body = f.Object();
    auto* renderer = body->AddComponent<MeshRenderer>();
    renderer->MainMaterial().color = {1, 1, 1, 1};
    h = f.Start(VeskLibrary::ChangeMaterialColor(body, {1, 0, 0, 1}, 0.3f));
    f.Frames(3);
    EXPECT_LT(renderer->MainMaterial().color.g, 1);
    // The emission follows the colour during the change, not just at its end.
    EXPECT_EQ(renderer->MainMaterial().emission, renderer->MainMaterial().color);
    f.FramesUntilDone(h);
    EXPECT_EQ(renderer->MainMaterial().color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(renderer->MainMaterial().emission, (Color{1, 0, 0, 1}));
}

TEST(VeskValues, ToleranceRoutinesStopWithinTheirToleranceAndMayStopShort) {
    MotionFixture f;
    auto* image = f.Object()->AddComponent<UIImage>();
    image->fillAmount = 0.2f;
    RoutineHandle h = f.Start(VeskLibrary::SmoothFillAmount(image, 0.8f, 0.4f));
    // One frame is 1/24 of 0.4 s, so the start call alone moves the fill from 0.2 to 0.225.
    EXPECT_EQ(image->fillAmount, LerpLinear(0.2f, 0.8f, kFrame / 0.4f));
    f.FramesUntilDone(h);
    EXPECT_NEAR(image->fillAmount, 0.8f, 0.001f);

    // Already within 0.001: no write at all.
    image->fillAmount = 0.9995f;
    h = f.Start(VeskLibrary::SmoothFillAmount(image, 1, 1));
    EXPECT_FALSE(f.Running(h));
    EXPECT_EQ(image->fillAmount, 0.9995f);

    auto* camera = f.Object()->AddComponent<Camera>();
    camera->fieldOfView = 60;
    h = f.Start(VeskLibrary::SmoothCameraFOWDelay(camera, 40, 0.5f, 0.2f));
    f.Frames(11);
    EXPECT_EQ(camera->fieldOfView, 60); // still waiting
    f.FramesUntilDone(h);
    EXPECT_NEAR(camera->fieldOfView, 40, 0.01f);

    camera->orthographicSize = 5;
    // A gap of 0.005 already counts as arrived, so the size stays at 5 instead of being set to
    // 5.005.
    h = f.Start(VeskLibrary::SmoothCameraOrthoSize(camera, 5.005f, 1));
    EXPECT_FALSE(f.Running(h));
    EXPECT_EQ(camera->orthographicSize, 5);
}

TEST(VeskValues, FillersAnimatorSpeedAndBlendShapeEndOnTarget) {
    MotionFixture f;
    auto* image = f.Object()->AddComponent<UIImage>();
    image->fillAmount = 0.7f;
    RoutineHandle h = f.Start(VeskLibrary::SmoothFillerAmountWithDelay(image, 0, 1, 0.3f, 0.1f));
    EXPECT_EQ(image->fillAmount, 0.7f); // `from` is not written before the delay ends
    f.FramesUntilDone(h);
    EXPECT_EQ(image->fillAmount, 1);

    SceneObject* unit = f.Object();
    auto* animator = unit->AddComponent<Animator>();
    h = f.Start(VeskLibrary::SmoothAnimatorSpeed(unit, 0.25f, 0.3f));
    f.FramesUntilDone(h);
    EXPECT_EQ(animator->speed, 0.25f);

    auto* renderer = f.Object()->AddComponent<MeshRenderer>();
    // Only weight 0 is driven; the 7 shows that its neighbour is left as it was.
    renderer->blendShapeWeights = {0, 7};
    h = f.Start(VeskLibrary::ChangeBlendshape(renderer, 100, 20, 0.3f, 0));
    f.Frames(1);
    // One frame is 1/18 of 0.3 s, so the weight is about 95.6.
    EXPECT_EQ(renderer->blendShapeWeights[0], LerpLinear(100.0f, 20.0f, kFrame / 0.3f));
    f.FramesUntilDone(h);
    EXPECT_EQ(renderer->blendShapeWeights, (std::vector<float>{20, 7}));

    auto* plain = f.Object()->AddComponent<MeshRenderer>(); // no blend shapes: nothing to do
    h = f.Start(VeskLibrary::ChangeBlendshape(plain, 0, 1, 0.3f, 0));
    f.FramesUntilDone(h);
    EXPECT_TRUE(plain->blendShapeWeights.empty());
}
} // namespace
} // namespace isle
