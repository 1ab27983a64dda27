#include <gtest/gtest.h>

#include "content/requirement_signs.h"
#include "game/island/requirement_sign_look.h"
#include "game/island/resource_requirement_panel.h"
#include "game/player/player.h"
#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"

namespace isle {
namespace {
constexpr float kFrame = 1.0f / 60.0f;

// A camera looking at a stack of two signs from a given pitch and distance.
struct SignScene {
    Engine engine;
    Camera* camera = nullptr;
    SceneObject* holder = nullptr;
    Transform* stack = nullptr;
    std::vector<ResourceRequirementPanel*> signs;

    SignScene(float pitch, float distance, Vec3 holderAt = {0, 1, 0}, Vec2 screen = {720, 1280}) {
        engine.SetScreenSize(screen);
        Scene& scene = engine.GetScene();
        SceneObject* eye = scene.CreateObject("Camera");
        camera = eye->AddComponent<Camera>();
        const float a = glm::radians(pitch);
        eye->transform.SetPosition({0, std::sin(a) * distance, -std::cos(a) * distance});
        eye->transform.LookAt({0, 0, 0});
        const content::SignHolder h = content::BuildSignHolder(scene, nullptr);
        holder = h.holder;
        stack = h.stack;
        holder->transform.SetPosition(holderAt);
        signs.push_back(content::BuildRequirementSign(scene, stack));
        // Stacked as the owners do: one unit up the holder per sign.
        SceneObject* second = scene.Instantiate(signs[0]->Object(), stack);
        second->transform.SetLocalPosition({0, 1, 0});
        signs.push_back(second->GetComponent<ResourceRequirementPanel>());
        for (auto* s : signs)
            s->InitializeRequirements(0, 5);
        Run(2);
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i)
            engine.Frame(kFrame);
    }
    Vec2 OnScreen(const Transform& t) const {
        const Vec2 screen = engine.ScreenSize();
        return Vec2(camera->WorldToViewport(t.Position(), screen.x / screen.y)) * screen;
    }
};

TEST(RequirementSigns, RowsStayOneRowApartOnScreenAtAFixedSizeFromAnyPitch) {
    struct Case {
        float pitch, distance;
        Vec2 screen;
        float rowPixels; // one row's height on screen; 0: held at a world limit
        float heldAt = 0;
    };
    const Case cases[] = {
        {35, 20, {720, 1280}, 54},
        {60, 20, {720, 1280}, 54},
        {85, 20, {720, 1280}, 54}, // nearly straight down: rows used to fall on each other
        {60, 45, {720, 1280}, 54}, // further: still the same size on screen
        {60, 30, {1170, 2532}, 54 * 1.625f},
        {60, 4, {720, 1280}, 0, 0.8f},   // close up: not smaller than the smallest world size
        {60, 120, {720, 1280}, 0, 3.2f}, // far away: not larger than the largest
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.pitch << " deg, " << c.distance << " m, " << c.screen.x);
        SignScene s(c.pitch, c.distance, {0, 1, 0}, c.screen);
        const Vec2 a = s.OnScreen(s.signs[0]->GetTransform()), b = s.OnScreen(s.signs[1]->GetTransform());
        EXPECT_NEAR(b.x, a.x, 1.0f) << "rows stack straight up the screen";
        if (c.rowPixels > 0)
            EXPECT_NEAR(glm::length(b - a), c.rowPixels, c.rowPixels * 0.03f);
        else
            EXPECT_NEAR(s.stack->LossyScale().y, c.heldAt, 1e-3f);
    }
}

TEST(RequirementSigns, ASignNearTheEdgeIsPulledInsideTheScreen) {
    for (Vec3 at : {Vec3{14, 1, 0}, Vec3{-14, 1, 0}, Vec3{0, 1, 18}, Vec3{0, 1, -9}}) {
        SCOPED_TRACE(::testing::Message() << at.x << "," << at.z);
        SignScene s(55, 20, at);
        for (auto* sign : s.signs) {
            const Vec2 p = s.OnScreen(sign->GetTransform());
            EXPECT_GT(p.x, 40);
            EXPECT_LT(p.x, 720 - 40);
            EXPECT_GT(p.y, 20);
            EXPECT_LT(p.y, 1280 - 132); // under the settings switches
        }
    }
}

TEST(RequirementSigns, SignsSlideClearOfTheCharacterStayingWholeAndTurnGreenWhenMet) {
    SignScene s(55, 20);
    SceneObject* body = s.engine.GetScene().CreateObject("Player");
    body->AddComponent<Player>();
    body->transform.SetPosition({0, 0, 0.5f}); // just behind the signs, as when it hands over
    s.Run(40);
    auto* look = s.stack->Object().GetComponent<RequirementSignLook>();
    // Readable, not faded: the stack stands above the character's head on screen instead.
    EXPECT_EQ(look->Alpha(), 1);
    SceneObject* top = s.engine.GetScene().CreateObject("Head");
    top->transform.SetPosition({0, 1.9f, 0.5f});
    const float headY = s.OnScreen(top->transform).y;
    EXPECT_GT(s.OnScreen(s.signs[0]->GetTransform()).y - 27, headY) << "the lowest row clears the head";
    body->transform.SetPosition({8, 0, 0});
    s.Run(40);
    EXPECT_EQ(look->Alpha(), 1);
    EXPECT_NEAR(glm::length(s.stack->Position() - s.holder->transform.Position()), 0, 1e-3f) << "back home";

    const Color waiting = s.signs[0]->_plate->color;
    s.signs[0]->UpdateRequirementPanel(5, 5);
    const Color met = s.signs[0]->_plate->color;
    EXPECT_GT(met.g, met.r + 0.2f);
    EXPECT_NE(met.g, waiting.g);
    s.signs[0]->UpdateRequirementPanel(4, 5); // an owner resetting its counts
    EXPECT_EQ(s.signs[0]->_plate->color.g, waiting.g);
    EXPECT_EQ(s.signs[1]->_plate->color.g, waiting.g);
}
TEST(RequirementSigns, OfTwoStacksOnOnePlaceTheOneNearerTheCharacterKeepsItsPlace) {
    SignScene s(55, 20);
    // A second owner's stack right beside the first, so the two would print over each other.
    const content::SignHolder other = content::BuildSignHolder(s.engine.GetScene(), nullptr);
    other.holder->transform.SetPosition({0.8f, 1.2f, 0});
    content::BuildRequirementSign(s.engine.GetScene(), other.stack)->InitializeRequirements(0, 3);
    SceneObject* body = s.engine.GetScene().CreateObject("Player");
    body->AddComponent<Player>();
    body->transform.SetPosition({6, 0, -1}); // nearer the second one, and off both on screen
    s.Run(40);
    auto* first = s.stack->Object().GetComponent<RequirementSignLook>();
    auto* second = other.stack->Object().GetComponent<RequirementSignLook>();
    EXPECT_EQ(second->Alpha(), 1);
    EXPECT_NEAR(glm::length(other.stack->Position() - other.holder->transform.Position()), 0, 1e-3f);
    // The farther one steps aside, whole, rather than printing over it.
    EXPECT_EQ(first->Alpha(), 1);
    const Vec2 a = s.OnScreen(s.signs[0]->GetTransform());
    const Vec2 b = s.OnScreen(other.stack->Object().transform.Children()[0]->Object().transform);
    EXPECT_TRUE(std::abs(a.y - b.y) >= 54 || std::abs(a.x - b.x) >= 2.8f * 54)
        << a.x << "," << a.y << " vs " << b.x << "," << b.y;
    // Apart on screen, both show.
    other.holder->transform.SetPosition({-8, 1, 4});
    s.Run(40);
    EXPECT_EQ(first->Alpha(), 1);
    EXPECT_EQ(second->Alpha(), 1);
}
// A building panel (its background, facing the camera) open right over the stack's place.
SpriteRenderer* OpenPanelOver(SignScene& s, Vec3 at, Vec2 size) {
    SceneObject* back = s.engine.GetScene().CreateObject("PanelBackground");
    back->transform.SetPosition(at);
    back->transform.SetRotation(s.camera->GetTransform().Rotation());
    auto* panel = back->AddComponent<SpriteRenderer>();
    panel->size = size;
    content::KeepSignsClearOf(s.engine.GetScene(), *panel);
    return panel;
}

TEST(RequirementSigns, SignsStepAsideOfAnOpenBuildingPanelAndComeBackWhenItCloses) {
    SignScene s(55, 20);
    auto* look = s.stack->Object().GetComponent<RequirementSignLook>();
    SpriteRenderer* panel = OpenPanelOver(s, {0, 1.5f, 0}, {6, 3});
    s.Run(40);
    // The panel's box on screen, from two of its corners.
    SceneObject* corner = s.engine.GetScene().CreateObject("Corner");
    const Transform& p = panel->GetTransform();
    corner->transform.SetPosition(p.TransformPoint({-3, -1.5f, 0}));
    const Vec2 a = s.OnScreen(corner->transform);
    corner->transform.SetPosition(p.TransformPoint({3, 1.5f, 0}));
    const Vec2 b = s.OnScreen(corner->transform);
    const Vec2 lo = glm::min(a, b), hi = glm::max(a, b);
    EXPECT_EQ(look->Alpha(), 1) << "a slide clears it: the stack shows whole";
    for (auto* sign : s.signs) {
        const Vec2 at = s.OnScreen(sign->GetTransform());
        const bool over = at.x > lo.x && at.x < hi.x && at.y + 27 > lo.y && at.y - 27 < hi.y;
        EXPECT_FALSE(over) << at.x << "," << at.y << " inside " << lo.x << "," << lo.y << " - " << hi.x << ","
                           << hi.y;
    }
    // A closed panel (faded out) is in no one's way.
    panel->color.a = 0;
    s.Run(40);
    EXPECT_EQ(look->Alpha(), 1);
    EXPECT_NEAR(glm::length(s.stack->Position() - s.holder->transform.Position()), 0, 1e-3f) << "back home";
}

// No one watches a headless run: a stack does not move then, and once watched it stands
// and fades as if it had been watched all along.
TEST(RequirementSigns, UnwatchedFramesLeaveTheStackAndItCatchesUpWhenWatched) {
    SignScene s(55, 20);
    auto* look = s.stack->Object().GetComponent<RequirementSignLook>();
    const Vec3 home = s.stack->Position();
    s.engine.SetWatched(false);
    // A panel covering the whole screen: no slide clears it, so the stack must fade out.
    OpenPanelOver(s, {0, 1, 0}, {200, 200});
    s.Run(30);
    EXPECT_EQ(look->Alpha(), 1);
    EXPECT_EQ(s.stack->Position(), home);
    s.engine.SetWatched(true);
    s.Run(1);
    EXPECT_EQ(look->Alpha(), 0) << "half a second of fading caught up in one frame";
}
} // namespace
} // namespace isle
