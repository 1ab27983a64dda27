#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_backend.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_image.h"

namespace isle {
namespace {
// A camera 10 m up looking 30 degrees down the z axis over a wide flat ground.
class CullingTest : public ::testing::Test {
protected:
    CullingTest() {
        SceneObject* cam = engine.GetScene().CreateObject("Camera");
        cam->transform.SetLocalPosition({0, 10, -20});
        cam->transform.SetLocalEulerAngles({30, 0, 0});
        camera = cam->AddComponent<Camera>();
        ground = Box({0, -0.5f, 0}, {80, 1, 80});
    }
    MeshRenderer* Box(Vec3 at, Vec3 scale = Vec3{1}, float yaw = 0, bool shadow = true) {
        SceneObject* o = engine.GetScene().CreateObject("Box");
        o->transform.SetLocalPosition(at);
        o->transform.SetLocalScale(scale);
        o->transform.SetLocalEulerAngles({0, yaw, 0});
        auto* r = o->AddComponent<MeshRenderer>();
        r->mesh = "box";
        r->castsShadow = shadow;
        return r;
    }
    void Sun(Vec3 euler) {
        SceneObject* o = engine.GetScene().CreateObject("Sun");
        o->transform.SetLocalEulerAngles(euler);
        o->AddComponent<DirectionalLight>();
    }
    float Aspect() const { return engine.ScreenSize().x / engine.ScreenSize().y; }
    // Where the camera's ray through a viewport point is this far along.
    Vec3 AlongRay(Vec2 viewport, float distance) const {
        Vec3 origin, direction;
        camera->ViewportRay(viewport, Aspect(), origin, direction);
        return origin + direction * distance;
    }

    struct Passes {
        bool screen = false, shadow = false;
        bool operator==(const Passes&) const = default;
    };
    // Which passes draw the renderer's instance.
    static Passes PassesOf(const DrawList& list, const MeshRenderer* r) {
        const Mat4& model = r->GetTransform().LocalToWorld();
        for (const MeshBatch& b : list.batches)
            for (size_t i = 0; i < b.instances.size(); ++i)
                if (b.instances[i].model == model) return {i < b.onScreen, list.shadows && b.castsShadow};
        return {};
    }

    Engine engine;
    NullRenderBackend backend;
    Renderer renderer{backend};
    Camera* camera = nullptr;
    MeshRenderer* ground = nullptr;
};

TEST_F(CullingTest, MeshesOutOfViewAreLeftOutAndWorldQuadsAndTheUIStay) {
    struct Case {
        const char* what;
        Vec3 at;
        bool castsShadow;
        Passes expected;
    };
    const std::vector<Case> cases = {
        {"in view", {0, 0, 5}, true, {true, true}},
        {"in view, casting no shadow", {1, 0, 5}, false, {true, false}},
        {"behind the camera", {0, 10, -40}, true, {false, false}},
        {"far to the side", {200, 0, 5}, true, {false, false}},
        {"far to the side, casting no shadow", {200, 0, 6}, false, {false, false}},
        {"far beyond the shadowed square, casting no shadow", {0, 0, 300}, false, {true, false}},
    };
    std::vector<MeshRenderer*> boxes;
    for (const Case& c : cases)
        boxes.push_back(Box(c.at, Vec3{1}, 0, c.castsShadow));
    // A sign behind the camera and a panel on screen are not for the mesh culling to drop.
    SceneObject* sign = engine.GetScene().CreateObject("Sign");
    sign->transform.SetLocalPosition({0, 10, -40});
    sign->AddComponent<SpriteRenderer>()->color = {1, 1, 1, 1};
    SceneObject* canvas = engine.GetScene().CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    engine.GetScene().CreateObject("Panel", &canvas->transform)->AddComponent<UIImage>();

    const DrawList& list = renderer.BuildDrawList(engine);
    for (size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(PassesOf(list, boxes[i]), cases[i].expected) << cases[i].what;
    EXPECT_EQ(list.world.vertices.size(), 4u);
    EXPECT_FALSE(list.ui.Empty());
    // One call per pass for the boxes, shadowed or not; sky, sea, the sign and the panel.
    EXPECT_EQ(CountDrawCalls(list), 3 + 4);

    renderer.culling = false;
    const DrawList& all = renderer.BuildDrawList(engine);
    for (size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(PassesOf(all, boxes[i]), (Passes{true, cases[i].castsShadow})) << cases[i].what;
}

TEST_F(CullingTest, NothingOnTheEdgesOfTheViewDisappears) {
    // Turned boxes standing across each edge and corner of the screen, and across the near
    // plane, are drawn; the same boxes wholly past an edge are not.
    struct Case {
        Vec2 viewport;
        float distance;
        bool seen;
    };
    const std::vector<Case> cases = {
        {{0, 0.5f}, 15, true},       {{1, 0.5f}, 15, true},      {{0.5f, 0}, 15, true},
        {{0.5f, 1}, 15, true},       {{0, 0}, 15, true},         {{1, 1}, 15, true},
        {{0, 1}, 40, true},          {{1, 0}, 8, true},          {{0.5f, 0.5f}, 0.3f, true},
        {{-0.25f, 0.5f}, 15, false}, {{1.25f, 0.5f}, 15, false}, {{0.5f, -0.25f}, 15, false},
        {{0.5f, 1.25f}, 15, false},  {{-0.3f, 1.3f}, 40, false},
    };
    std::vector<MeshRenderer*> boxes;
    for (const Case& c : cases)
        boxes.push_back(Box(AlongRay(c.viewport, c.distance), Vec3{1}, 45));
    const DrawList& list = renderer.BuildDrawList(engine);
    for (size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(PassesOf(list, boxes[i]).screen, cases[i].seen)
            << "viewport " << cases[i].viewport.x << ", " << cases[i].viewport.y << " at "
            << cases[i].distance;
}

TEST_F(CullingTest, APoleJustOffScreenStillCastsItsShadowOntoIt) {
    Sun({30, 90, 0}); // low, shining along +x
    // 8 m tall, 2 m past the left edge where it stands: its shadow reaches about 14 m right.
    const Vec3 edge = AlongRay({0, 0.5f}, 20);
    const Vec3 foot{edge.x - 2, 0, edge.z};
    MeshRenderer* nearPole = Box(foot + Vec3{0, 4, 0}, {0.5f, 8, 0.5f});
    MeshRenderer* farPole = Box(foot + Vec3{-100, 4, 0}, {0.5f, 8, 0.5f});
    // Behind the camera, within the shadowed square, the shadow falls behind it too.
    MeshRenderer* poleBehind = Box({0, 4, -30}, {0.5f, 8, 0.5f});
    for (const Vec3 corner : {Vec3{-0.25f, 0, -0.25f}, Vec3{-0.25f, 8, 0.25f}, Vec3{0.25f, 8, 0.25f}})
        ASSERT_LT(camera->WorldToViewport(foot + corner, Aspect()).x, 0) << "the pole stands off screen";

    const DrawList& list = renderer.BuildDrawList(engine);
    // (Tested as a ball, a long pole beside the view may count as on screen too.)
    EXPECT_TRUE(PassesOf(list, nearPole).shadow);
    EXPECT_EQ(PassesOf(list, farPole), (Passes{}));
    EXPECT_EQ(PassesOf(list, poleBehind), (Passes{}));
    EXPECT_EQ(PassesOf(list, ground), (Passes{true, true}));

    // Its shadow lands on the map: the pole's top falls inside what the sun's view covers.
    const Vec4 top = list.lighting.lightViewProjection * Vec4(foot + Vec3{0, 8, 0}, 1);
    EXPECT_LT(std::abs(top.x / top.w), 1);
    EXPECT_LT(std::abs(top.y / top.w), 1);
}

TEST_F(CullingTest, TheShadowMapCoversWhatTheCameraSeesAndKeepsItsTexelsStill) {
    camera->GetTransform().SetLocalPosition({0, 20, -5});
    camera->GetTransform().SetLocalEulerAngles({70, 0, 0});
    const int size = renderer.shadowMapSize;
    renderer.culling = false;
    const Mat4 whole = renderer.BuildDrawList(engine).lighting.lightViewProjection;
    renderer.culling = true;

    // Every ground point on screen is on the map, and the map covers a small part of the square.
    const Mat4 fitted = renderer.BuildDrawList(engine).lighting.lightViewProjection;
    for (float u = 0; u <= 1; u += 0.25f)
        for (float v = 0; v <= 1; v += 0.25f) {
            Vec3 origin, direction;
            camera->ViewportRay({u, v}, Aspect(), origin, direction);
            const Vec3 onGround = origin + direction * (-origin.y / direction.y);
            const Vec4 p = fitted * Vec4(onGround, 1);
            EXPECT_LE(std::abs(p.x), 1.0f) << u << ", " << v;
            EXPECT_LE(std::abs(p.y), 1.0f) << u << ", " << v;
        }
    const Mat4 scale = fitted * glm::inverse(whole);
    EXPECT_GT(scale[0][0] * scale[1][1], 4) << "at most a quarter of the square";

    // Sliding the camera a little at a time keeps the map's size, and a point on the ground
    // keeps its place within its texel: the shadow edges do not crawl.
    auto texel = [&](const Mat4& m) {
        const Vec4 p = m * Vec4(3.21f, 0, 4.56f, 1);
        return Vec2{p.x, p.y} * (0.5f * static_cast<float>(size));
    };
    const Vec2 first = texel(fitted);
    bool moved = false;
    for (int step = 1; step <= 40; ++step) {
        camera->GetTransform().SetLocalPosition({0.037f * static_cast<float>(step), 20, -5 + 0.029f * step});
        const Mat4 m = renderer.BuildDrawList(engine).lighting.lightViewProjection;
        EXPECT_FLOAT_EQ(m[0][0], fitted[0][0]) << step;
        const Vec2 shift = texel(m) - first;
        EXPECT_NEAR(shift.x, std::round(shift.x), 0.02f) << step;
        EXPECT_NEAR(shift.y, std::round(shift.y), 0.02f) << step;
        moved = moved || glm::length(shift) >= 1;
    }
    EXPECT_TRUE(moved) << "the map follows the camera";
}
} // namespace
} // namespace isle
