#include <gtest/gtest.h>

#include "game/core/game_controller.h"
#include "game/player/game_ui.h"
#include "game/tutorial/help_arrow.h"
#include "game/tutorial/tutorial_arrows_holder.h"
#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/ui/ui_image.h"
#include "tests/support/log_capture.h"

namespace isle {
namespace {
constexpr float kFrame = 1.0f / 60.0f;

// A camera at the origin looking along +z, the pointer on its canvas and a one-step guide
// whose arrow the test moves around.
struct PointerScene {
    testing::LogCapture log;
    Engine engine;
    GameController* game = nullptr;
    GameUI* ui = nullptr;
    UIImage* image = nullptr;
    SceneObject* arrow = nullptr;
    TutorialArrowsHolder* guide = nullptr;
    PointerScene() {
        engine.RegisterScene("Pointer", [this](Scene& scene) {
            game = scene.CreateObject("GameController")->AddComponent<GameController>();
            scene.CreateObject("Camera")->AddComponent<Camera>();
            ui = scene.CreateObject("Canvas")->AddComponent<GameUI>();
            SceneObject* pointer = scene.CreateObject("TutorialArrow", &ui->GetTransform());
            image = pointer->AddComponent<UIImage>();
            image->enabled = false;
            ui->_tutorialArrow = &pointer->transform;
            ui->_tutorialArrowImage = image;
            scene.CreateObject("HelpArrow")->AddComponent<HelpArrow>();
            arrow = scene.CreateObject("Arrow");
            arrow->SetActive(false);
            guide = scene.CreateObject("Guide")->AddComponent<TutorialArrowsHolder>();
            guide->_arrows = {arrow};
        });
        engine.LoadScene("Pointer");
    }
    void Run(float seconds) {
        for (int i = 0, n = int(seconds * 60 + 0.5f); i < n; ++i)
            engine.Frame(kFrame);
    }
};

TEST(TutorialPointer, PointsAtTheArrowOnlyWhileItIsOffScreenAndGoesWithTheGuide) {
    PointerScene s;
    s.arrow->transform.SetPosition({0, 3, 10}); // straight ahead; the pointer looks at height 0
    s.Run(0.1f);
    EXPECT_FALSE(s.image->enabled);

    s.arrow->transform.SetPosition({-200, 3, 10}); // far off to the left
    s.Run(0.1f);
    EXPECT_TRUE(s.image->enabled);
    const Vec2 screen = s.engine.ScreenSize();
    EXPECT_FLOAT_EQ(s.ui->_tutorialArrow->LocalPosition().x, -screen.x / 2 + 50);
    EXPECT_NEAR(s.ui->_tutorialArrow->LocalEulerAngles().z, 180, 5); // pointing left

    // The guide's only step is done: the pointer goes for good.
    s.game->Data.ResourceCountList[Index(ResourceType::Wood)] = 6;
    s.Run(0.5f);
    EXPECT_FALSE(s.guide->IsTutorialActive());
    EXPECT_FALSE(s.image->enabled);
}
} // namespace
} // namespace isle
