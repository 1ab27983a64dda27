/*
 * Fills small scenes and checks what the renderer makes of them, on a backend that keeps counts
 * for the tests to read. There are two ways in: a whole engine frame, after which the draw call
 * and instance counts describe that frame, and a direct build of the draw list, whose batches,
 * matrices and world quads can be read one by one. The fixture supplies the engine, renderer and
 * camera, and tests add objects before either step. The last test loads the real game scene to
 * check that batching holds there as well.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "content/art/art.h"
#include "content/scenes.h"
#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_effect.h"
#include "platform/render/render_backend.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text3d.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_image.h"

namespace isle {
namespace {
constexpr float kFrame = 1.0f / 60.0f;

// The camera stands 10 up and 20 back with a pitch of 30 degrees, so objects near the origin are
// in view and are not lost to culling.
class RendererTest : public ::testing::Test {
protected:
    RendererTest() {
        engine.AddSystem(&renderer);
        SceneObject* cam = engine.GetScene().CreateObject("Camera");
        cam->transform.SetLocalPosition({0, 10, -20});
        cam->transform.SetLocalEulerAngles({30, 0, 0});
        camera = cam->AddComponent<Camera>();
    }
    // The mesh is given by name and not looked up here, so an unknown name is accepted and only
    // shows later as an object that is not drawn.
    MeshRenderer* Mesh(const char* mesh, Vec3 at, bool shadow = true) {
        SceneObject* o = engine.GetScene().CreateObject(mesh);
        o->transform.SetLocalPosition(at);
        auto* r = o->AddComponent<MeshRenderer>();
        r->mesh = mesh;
        r->castsShadow = shadow;
        return r;
    }
    Engine engine;
    NullRenderBackend backend;
    // Built from the backend, which therefore has to be declared above it: members are constructed
    // in the order they are declared.
    Renderer renderer{backend};
    Camera* camera = nullptr;
};

// Sky and sea always cost one call each once there is a camera.
constexpr int kSkyAndSea = 2;

TEST_F(RendererTest, BatchesMeshRenderersByMeshWithOneMoreCallForShadows) {
    // In rows running away from the camera, all in view.
    for (int i = 0; i < 30; ++i)
        Mesh("box", {0, 0, i});
    for (int i = 0; i < 20; ++i)
        Mesh("cone", {2, 0, i});
    for (int i = 0; i < 5; ++i)
        Mesh("cone", {-2, 0, i}, false);
    engine.Frame(kFrame);
    // box and cone: a draw and a shadow each; the unshadowed cones: a draw only.
    EXPECT_EQ(renderer.LastDrawCalls(), 5 + kSkyAndSea);
    EXPECT_EQ(backend.lastDrawCalls, renderer.LastDrawCalls());
    // 30 + 20 + 5: an object counts once, although 50 of them are drawn a second time for their
    // shadow.
    EXPECT_EQ(renderer.LastInstances(), 55u);

    renderer.shadows = false;
    engine.Frame(kFrame);
    // Three batches remain because cones with and without shadow stay apart even when no shadows
    // are drawn.
    EXPECT_EQ(renderer.LastDrawCalls(), 3 + kSkyAndSea);
}

// Each object after the first drops out for a different reason: unknown mesh, disabled component,
// inactive object, a scale with one zero axis, and an inactive parent. One instance is left.
TEST_F(RendererTest, SkipsWhatCannotBeSeen) {
    Mesh("box", {0, 0, 0});
    Mesh("no such mesh", {1, 0, 0});
    Mesh("box", {2, 0, 0})->enabled = false;
    Mesh("box", {3, 0, 0})->Object().SetActive(false);
    Mesh("box", {4, 0, 0})->GetTransform().SetLocalScale({1, 0, 1}); // popping in from nothing
    SceneObject* parent = engine.GetScene().CreateObject("Hidden parent");
    Mesh("box", {5, 0, 0})->GetTransform().SetParent(&parent->transform);
    // The child itself stays active, so the build has to take the state of its parents into
    // account.
    parent->SetActive(false);
    const DrawList list = renderer.BuildDrawList(engine);
    ASSERT_EQ(list.batches.size(), 1u);
    EXPECT_EQ(list.batches[0].instances.size(), 1u);
}

TEST_F(RendererTest, EachBuildDrawsWhatIsThereNowAndFollowsRenamedAndNewMeshesAndSprites) {
    for (int i = 0; i < 3; ++i)
        Mesh("box", {i, 0, 0});
    MeshRenderer* late = Mesh("late mesh", {5, 0, 0});
    SceneObject* sign = engine.GetScene().CreateObject("Sign");
    auto* sprite = sign->AddComponent<SpriteRenderer>();
    sprite->sprite = "late sprite";
    // Rebuilds the list and reduces it to plain values, the instances in each batch and the first
    // world corner's texture position, so that results can still be compared after later builds. A
    // position of -1 means there were no world quads.
    auto shape = [&] {
        const DrawList& list = renderer.BuildDrawList(engine);
        std::vector<size_t> counts;
        for (const MeshBatch& b : list.batches)
            counts.push_back(b.instances.size());
        return std::pair{counts, list.world.vertices.empty() ? Vec2{-1} : list.world.vertices[0].uv};
    };
    const auto first = shape();
    // The object with the unregistered mesh adds no batch, not even an empty one.
    EXPECT_EQ(first.first, (std::vector<size_t>{3}));
    EXPECT_EQ(shape(), first) << "a second build starts from nothing";

    // The object existed and was built over before its mesh did, so a failed lookup must not be
    // remembered for good.
    renderer.Meshes().Add("late mesh", primitives::Box());
    EXPECT_EQ(shape().first, (std::vector<size_t>{3, 1})) << "a mesh that joins later is found";
    late->mesh = "cone";
    Mesh("box", {6, 0, 0})->mesh = "cone";
    // The old batch of one is gone, and the second batch now holds the renamed object and the new
    // one.
    EXPECT_EQ(shape().first, (std::vector<size_t>{3, 2})) << "a renamed renderer draws its new mesh";

    ASSERT_TRUE(renderer.Atlas().Add("late sprite", 4, 4, std::vector<uint8_t>(4 * 4 * 4, 255)));
    // Until its image is added, the sign is drawn with the atlas's white area, so a changed
    // texture position shows that the name was looked up again.
    EXPECT_NE(shape().second, first.second) << "the sprite leaves the white square once it exists";
}

TEST_F(RendererTest, InstancesCarryWorldMatrixAndMaterialColours) {
    SceneObject* parent = engine.GetScene().CreateObject("Parent");
    parent->transform.SetLocalPosition({2, 0, 0});
    parent->transform.SetLocalScale({2, 2, 2});
    MeshRenderer* r = Mesh("sphere", {1, 0, 0});
    // False keeps the local position as it is instead of the place in the world. The parent
    // doubles it and moves it by 2, so x = 2 + 2 * 1 = 4.
    r->GetTransform().SetParent(&parent->transform, false);
    r->MainMaterial().color = {0.2f, 0.4f, 0.6f, 1};
    r->MainMaterial().emission = {0.1f, 0, 0, 1};
    const DrawList list = renderer.BuildDrawList(engine);
    ASSERT_EQ(list.batches.size(), 1u);
    const MeshInstance& i = list.batches[0].instances[0];
    // The matrix is stored by columns: the fourth holds the position, and the first entry of the
    // first holds the x scale.
    EXPECT_EQ(Vec3(i.model[3]), (Vec3{4, 0, 0}));
    EXPECT_FLOAT_EQ(i.model[0][0], 2.0f);
    EXPECT_EQ(i.color, (Color{0.2f, 0.4f, 0.6f, 1}));
    EXPECT_EQ(i.emission, (Color{0.1f, 0, 0, 1}));
}

TEST_F(RendererTest, WithoutACameraOnlyTheScreenUIIsDrawn) {
    // With the only camera off, the box, sky and sea all drop out, and the one call left is the
    // panel's.
    camera->enabled = false;
    Mesh("box", {0, 0, 0});
    SceneObject* canvas = engine.GetScene().CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    engine.GetScene().CreateObject("Panel", &canvas->transform)->AddComponent<UIImage>();
    engine.Frame(kFrame);
    EXPECT_EQ(renderer.LastDrawCalls(), 1);
}

TEST_F(RendererTest, WorldSpritesTextsAndParticlesShareOneCallFarthestFirst) {
    ASSERT_TRUE(renderer.LoadDefaultFont()) << "fonts-dejavu-core is needed";
    auto sprite = [&](float z) {
        SceneObject* o = engine.GetScene().CreateObject("Sign");
        o->transform.SetLocalPosition({0, 0, z});
        o->AddComponent<SpriteRenderer>()->color = {1, 1, 1, 1};
        return o;
    };
    // The near sign is made first, so drawing in order of creation would put the wrong one in
    // front of the list.
    sprite(5);
    sprite(40);
    SceneObject* label = engine.GetScene().CreateObject("Label");
    label->AddComponent<Text3D>()->text = "3/10";
    SceneObject* fx = engine.GetScene().CreateObject("Sparks");
    auto* effect = fx->AddComponent<ParticleEffect>();
    effect->kind = "sparks";
    effect->Play();
    engine.Frame(kFrame);
    // Signs, text and sparks have to end up in one call, which needs them in one shared vertex
    // list.
    EXPECT_EQ(renderer.LastDrawCalls(), 1 + kSkyAndSea);

    const DrawList list = renderer.BuildDrawList(engine);
    // The quads come back to front: the first corner is the far sign's (z 40).
    ASSERT_FALSE(list.world.vertices.empty());
    // The tolerance leaves room for a corner's distance from the centre of its sign.
    EXPECT_NEAR(list.world.vertices.front().position.z, 40, 0.6f);
    // A quad takes 6 indices. The two signs make only 12, so going past 24 shows that letters or
    // sparks are in the list too.
    EXPECT_GT(list.world.indices.size(), 6u * 4);
}

TEST_F(RendererTest, CameraNoiseShakesTheViewOnlyWithAmplitude) {
    auto* noise = camera->Object().AddComponent<CameraNoise>();
    engine.Frame(kFrame);
    const Mat4 still = renderer.BuildDrawList(engine).view;
    // Compared exactly: noise at its default amplitude must not disturb the view at all.
    EXPECT_EQ(still, camera->View());
    noise->amplitudeGain = 0.5f;
    engine.Frame(kFrame);
    const Mat4 shaken = renderer.BuildDrawList(engine).view;
    float change = 0;
    // Adds up how far the four columns moved, so both turning and shifting count.
    for (int c = 0; c < 4; ++c)
        change += glm::length(shaken[c] - still[c]);
    EXPECT_GT(change, 1e-3f);
    EXPECT_LT(change, 2.0f); // a shake, not a jump across the island
}

TEST_F(RendererTest, DisabledRendererDrawsNothingInTheLateTurn) {
    renderer.enabled = false;
    engine.Frame(kFrame);
    EXPECT_EQ(backend.frames, 0);
    // The switch governs only the engine's own turn; a direct call still draws a frame.
    renderer.Render(engine);
    EXPECT_EQ(backend.frames, 1);
}

TEST(RendererIsland, DrawCallsStayFlatAsTheIslandFillsUp) {
    // Batching: twice the things on the island must not mean more calls.
    auto callsFor = [](int copies) {
        // Each run has its own engine and renderer, so no batch or count carries over from the run
        // before.
        Engine engine;
        NullRenderBackend backend;
        Renderer renderer(backend);
        renderer.culling = false; // the copy lies out of view
        // Art and scenes are registered before the scene is loaded, since loading goes by the
        // registered name.
        content::RegisterArt(renderer);
        content::RegisterScenes(engine);
        engine.LoadScene(content::kGameScene);
        Scene& scene = engine.GetScene();
        SceneObject* island = scene.FindObject("Island");
        // Only the island is copied; the character and the countdown board would count
        // once in both.
        for (const char* single : {"Player", "WaveTimerCanvas"})
            if (SceneObject* o = scene.FindObject(single)) o->SetActive(false);
        for (int i = 1; i < copies; ++i)
            scene.Instantiate(*island, Vec3{0, 0, 200.0f * static_cast<float>(i)});
        // Drawn directly, without an engine frame, so no game time passes that could change what
        // stands on the island.
        renderer.Render(engine);
        return std::pair{renderer.LastDrawCalls(), renderer.LastInstances()};
    };
    const auto [oneCalls, oneInstances] = callsFor(1);
    const auto [twoCalls, twoInstances] = callsFor(2);
    // Exactly twice the instances shows that the copy really was drawn. Without this, equal call
    // counts would prove nothing.
    EXPECT_EQ(twoInstances, oneInstances * 2);
    EXPECT_EQ(twoCalls, oneCalls);
    // Guards against a nearly empty island, on which flat call counts would mean little.
    EXPECT_GT(oneInstances, 200u);
}
} // namespace
} // namespace isle
