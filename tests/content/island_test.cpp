/*
 * Checks the starter island as a table, as the scene built from it, and as the meshes and icons it
 * is drawn with. The fixture loads the game scene for each test and no test runs a frame, so the
 * checks see the island as loading left it. They reach its objects either through the children of
 * "Island", taken in step with the layout table, or by walking the scene's slots. The mesh and
 * icon tests fill a library and an atlas of their own.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "content/art/art.h"
#include "content/island_layout.h"
#include "content/scenes.h"
#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_library.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/sprite_atlas.h"

namespace isle {
namespace {
class StarterIslandTest : public ::testing::Test {
protected:
    StarterIslandTest() {
        content::RegisterScenes(engine);
        engine.LoadScene(content::kGameScene);
    }
    Engine engine;
};

TEST(StarterIslandLayout, CellsAreDistinctAndPlacesUseKnownLetters) {
    std::set<std::pair<int, int>> seen;
    int open = 0;
    for (const content::CellLayout& cell : content::StarterIsland()) {
        // An insert that adds nothing means two cells share one place.
        EXPECT_TRUE(seen.insert({cell.column, cell.row}).second) << cell.column << "," << cell.row;
        open += cell.openFromStart;
        for (const char* row : cell.places) {
            ASSERT_EQ(std::string(row).size(), size_t{content::kPlacesPerSide});
            // T, A, S and O mark the sources: wood, apple, stone and ore.
            for (const char* c = row; *c; ++c)
                EXPECT_NE(std::string("TASObfg.").find(*c), std::string::npos) << *c;
        }
    }
    // Both kinds of cell must occur, or the scene test below would check only one side of the
    // shown and hidden pieces.
    EXPECT_GT(open, 0);
    EXPECT_LT(open, static_cast<int>(seen.size()));
}

TEST_F(StarterIslandTest, EveryCellHasItsPiecesShownByWhetherItIsOpen) {
    SceneObject* island = engine.GetScene().FindObject("Island");
    ASSERT_NE(island, nullptr);
    // The loop below takes one child per layout entry, so the counts must agree before it starts,
    // and the children must keep the table's order.
    ASSERT_EQ(island->transform.ChildCount(), content::StarterIsland().size());
    size_t i = 0;
    for (const content::CellLayout& layout : content::StarterIsland()) {
        Transform* cell = island->transform.Child(i++);
        SCOPED_TRACE(cell->Object().name);
        EXPECT_EQ(cell->Position(),
                  (Vec3{layout.column * content::kCellSize, 0, layout.row * content::kCellSize}));
        Transform* ground = cell->FindChild("IslandCell");
        Transform* things = cell->FindChild("ResourceContainer");
        Transform* blocker = cell->FindChild("IslandMeshBlocker");
        ASSERT_TRUE(ground && things && blocker);
        // Ground and resources show together and the blocker shows in their place, never beside
        // them.
        EXPECT_EQ(ground->Object().ActiveSelf(), layout.openFromStart);
        EXPECT_EQ(things->Object().ActiveSelf(), layout.openFromStart);
        EXPECT_EQ(blocker->Object().ActiveSelf(), !layout.openFromStart);
        // One of these two is hidden on each cell, yet both need meshes, so the search has to
        // reach inactive objects too.
        EXPECT_FALSE(ground->Object().GetComponentsInChildren<MeshRenderer>(true).empty());
        EXPECT_FALSE(blocker->Object().GetComponentsInChildren<MeshRenderer>(true).empty());
    }
}

TEST_F(StarterIslandTest, SourcesAreTaggedAndMadeOfPiecesThatCanHideOneByOne) {
    std::set<std::string> tagsOnOpenCells;
    int sources = 0;
    // The walk ends at the first empty slot, so it counts on the slots being filled without gaps.
    for (uint32_t slot = 0;; ++slot) {
        SceneObject* o = engine.GetScene().ObjectInSlot(slot);
        if (!o) break;
        if (o->tag != "Wood" && o->tag != "Apple" && o->tag != "Stone" && o->tag != "Ore") continue;
        ++sources;
        // A source's own flag would not tell that a parent is hidden, hence the check through the
        // hierarchy.
        if (o->ActiveInHierarchy()) tagsOnOpenCells.insert(o->tag);
        Transform* pieces = o->transform.FindChild("Pieces");
        ASSERT_NE(pieces, nullptr) << o->name;
        EXPECT_GE(pieces->ChildCount(), 3u) << o->name;
        for (Transform* piece : pieces->Children())
            EXPECT_NE(piece->Object().GetComponent<MeshRenderer>(), nullptr);
    }
    // The total takes in sources on closed cells as well; the tags come from visible ones alone,
    // so all four kinds can be gathered before any cell is bought.
    EXPECT_GT(sources, 40);
    EXPECT_EQ(tagsOnOpenCells, (std::set<std::string>{"Wood", "Apple", "Stone", "Ore"}));
}

TEST_F(StarterIslandTest, EveryMeshNamedInTheSceneExists) {
    MeshLibrary library;
    content::RegisterMeshes(library);
    std::set<std::string> missing;
    for (uint32_t slot = 0;; ++slot) {
        SceneObject* o = engine.GetScene().ObjectInSlot(slot);
        if (!o) break;
        // Find gives a negative index for a name that was not registered.
        if (auto* r = o->GetComponent<MeshRenderer>(); r && library.Find(r->mesh) < 0)
            missing.insert(r->mesh);
    }
    // The message is only built on failure, when the set has a first element to name.
    EXPECT_TRUE(missing.empty()) << *missing.begin();
}

TEST_F(StarterIslandTest, TheCameraLooksDownAtTheWholeOpenIsland) {
    const Camera* camera = engine.GetScene().Find<Camera>();
    ASSERT_NE(camera, nullptr);
    const float aspect = 720.0f / 1280.0f;
    const Vec3 forward = camera->GetTransform().Forward();
    // For a camera with no sideways turn, the two limits allow a downward pitch between 30 and
    // about 72 degrees.
    EXPECT_LT(forward.y, -0.5f); // looking down at an angle, not flat along the sea
    EXPECT_GT(forward.z, 0.3f);
    const float h = content::kCellSize * 0.5f;
    for (const content::CellLayout& cell : content::StarterIsland()) {
        if (!cell.openFromStart) continue;
        const Vec3 centre{cell.column * content::kCellSize, 0, cell.row * content::kCellSize};
        // The corners are enough: a flat square in front of the camera lies on screen wholly
        // between its projected corners.
        for (Vec3 corner : {Vec3{-h, 0, -h}, Vec3{h, 0, -h}, Vec3{h, 0, h}, Vec3{-h, 0, h}}) {
            const Vec3 v = camera->WorldToViewport(centre + corner, aspect);
            // A point behind the camera can also project to between 0 and 1, so depth is checked
            // first.
            EXPECT_GT(v.z, 0);
            EXPECT_TRUE(v.x >= 0 && v.x <= 1 && v.y >= 0 && v.y <= 1) << v.x << " " << v.y;
        }
    }
}

TEST(Icons, EveryKindHasAPaintedIcon) {
    SpriteAtlas atlas;
    content::RegisterIcons(atlas);
    for (const char* name : content::kIconNames) {
        const SpriteRegion* r = atlas.Find(name);
        ASSERT_NE(r, nullptr) << name;
        // The pixel loops below count on this size.
        EXPECT_EQ(r->pixelSize, (Vec2{96, 96}));
        // Painted, not empty: count covered pixels in the region.
        int covered = 0;
        // From atlas fractions to pixels: in an atlas 1024 wide, a uvMin.x of 0.09375 is column
        // 96.
        const int x0 = static_cast<int>(r->uvMin.x * atlas.Size()),
                  y0 = static_cast<int>(r->uvMin.y * atlas.Size());
        // Pixels lie row by row with four bytes each, and the fourth is the alpha; above 128
        // counts as covered.
        for (int y = 0; y < 96; ++y)
            for (int x = 0; x < 96; ++x)
                covered +=
                    atlas.Pixels()[(static_cast<size_t>(y0 + y) * atlas.Size() + x0 + x) * 4 + 3] > 128;
        // More than 1843 of the 9216 pixels must be covered, but not all of them: a fully filled
        // square is no icon shape.
        EXPECT_GT(covered, 96 * 96 / 5) << name;
        EXPECT_LT(covered, 96 * 96) << name;
    }
}
} // namespace
} // namespace isle
