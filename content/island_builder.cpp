#include "content/island_builder.h"

#include <cmath>
#include <string>

#include "content/art/models.h"
#include "content/part_table.h"
#include "platform/core/scene.h"
#include "platform/render/mesh_renderer.h"

namespace isle::content {
namespace {
// A fixed hash of a place, so the island looks the same on every start.
float Jitter(int a, int b, int salt) {
    // Unsigned, so negative places wrap instead of overflowing.
    uint32_t x = static_cast<uint32_t>(a) * 73856093u ^ static_cast<uint32_t>(b) * 19349663u ^
                 static_cast<uint32_t>(salt) * 83492791u;
    x ^= x >> 13;
    x *= 0x5bd1e995u;
    x ^= x >> 15;
    // The low 16 bits are spread over -1 to 1 with both ends included: 0 gives -1 and 65535 gives
    // 1.
    return static_cast<float>(x & 0xFFFF) / 65535.0f * 2.0f - 1.0f;
}

constexpr Color Rgb(float r, float g, float b) {
    return {r, g, b, 1};
}

// Under the grass (the cells' board): the cliff and the beach round it.
// clang-format off
constexpr PartRow kGroundBelow[] = {
    {"Cliff", "box", {0, -1.9f, 0},  {kCellSize - 0.3f, 2.8f, kCellSize - 0.3f}, Rgb(0.58f, 0.40f, 0.25f), {0, 0, 0}, false},
    {"Beach", "box", {0, -1.67f, 0}, {kCellSize + 1.6f, 0.6f, kCellSize + 1.6f}, Rgb(0.93f, 0.84f, 0.60f), {0, 0, 0}, false},
};

// A pale shelf just over the highest crest of the swell: the waves meet its edge but never
// break through its top, which would show as ragged blotches. Posts and a rope mark out the
// plot that can be raised here, corner by corner round the cell.
constexpr float kPlot = kCellSize * 0.5f - 0.7f;
constexpr Color kPostWood = Rgb(0.55f, 0.38f, 0.24f), kPostCap = Rgb(0.95f, 0.45f, 0.25f);
constexpr Color kRope = Rgb(0.93f, 0.88f, 0.74f);
constexpr Vec3 kPost{0.4f, 2.0f, 0.4f}, kCap{0.48f, 0.12f, 0.48f};
constexpr Vec3 kRopeAlongX{2 * kPlot, 0.08f, 0.08f}, kRopeAlongZ{0.08f, 0.08f, 2 * kPlot};
constexpr PartRow kShoal[] = {
    {"Sandbank", "box",          {0, -1.66f, 0},             {kCellSize - 0.8f, 0.7f, kCellSize - 0.8f}, Rgb(0.60f, 0.84f, 0.76f), {0, 0, 0}, false},
    {"Post",     "cylinder.low", {-kPlot, -0.9f, -kPlot},    kPost,       kPostWood},
    {"PostCap",  "cylinder.low", {-kPlot, 0.13f, -kPlot},    kCap,        kPostCap},
    {"Rope",     "box",          {0, -0.35f, -kPlot},        kRopeAlongX, kRope},
    {"Post",     "cylinder.low", {kPlot, -0.9f, -kPlot},     kPost,       kPostWood},
    {"PostCap",  "cylinder.low", {kPlot, 0.13f, -kPlot},     kCap,        kPostCap},
    {"Rope",     "box",          {kPlot, -0.35f, 0},         kRopeAlongZ, kRope},
    {"Post",     "cylinder.low", {kPlot, -0.9f, kPlot},      kPost,       kPostWood},
    {"PostCap",  "cylinder.low", {kPlot, 0.13f, kPlot},      kCap,        kPostCap},
    {"Rope",     "box",          {0, -0.35f, kPlot},         kRopeAlongX, kRope},
    {"Post",     "cylinder.low", {-kPlot, -0.9f, kPlot},     kPost,       kPostWood},
    {"PostCap",  "cylinder.low", {-kPlot, 0.13f, kPlot},     kCap,        kPostCap},
    {"Rope",     "box",          {-kPlot, -0.35f, 0},        kRopeAlongZ, kRope},
};
// clang-format on

void BuildGround(Scene& scene, Transform* parent, const CellLayout& cell) {
    // A light and a dark grass, like a board, so the player can see the cells.
    const bool light = ((cell.column + cell.row) & 1) == 0;
    const Color grass = light ? Rgb(0.45f, 0.72f, 0.27f) : Rgb(0.39f, 0.65f, 0.24f);
    // A hair wider than the cell, so neighbouring cells meet without a crack.
    AddPart(scene, parent, "Grass", "box", {0, -0.25f, 0}, {kCellSize + 0.02f, 0.5f, kCellSize + 0.02f},
            grass)
        ->GetComponent<MeshRenderer>()
        ->castsShadow = false;
    AddParts(scene, parent, kGroundBelow);
}

void BuildPlaces(Scene& scene, Transform* parent, const CellLayout& cell) {
    for (int j = 0; j < kPlacesPerSide; ++j)
        for (int i = 0; i < kPlacesPerSide; ++i) {
            const char what = cell.places[j][i];
            // Both a dot and a zero character mean an empty place.
            if (what == '.' || what == '\0') continue;
            // Mixes cell and place so the same letter looks different elsewhere: column 1, row 2
            // gives 33 * 64 = 2112, to which the place's index is added. It may be negative, which
            // Jitter accepts. Changing this formula rearranges the whole island.
            const int key = (cell.column * 31 + cell.row) * 64 + j * kPlacesPerSide + i;
            const float half = (kPlacesPerSide - 1) * 0.5f;
            // The half offset centres the grid on the cell. Row 0 gets the largest z and later
            // rows come down from there, while columns run towards larger x. The jitter moves a
            // thing by at most 0.35 along each axis.
            const Vec3 at{(static_cast<float>(i) - half) * kPlaceSpacing + Jitter(key, i, 1) * 0.35f, 0,
                          (half - static_cast<float>(j)) * kPlaceSpacing + Jitter(key, j, 2) * 0.35f};
            // Maps the hash from -1..1 to a whole number from 0 to 100, both included. Its own
            // salt keeps the shape independent of the shift and the turn.
            const int variant = static_cast<int>((Jitter(key, 7, 3) + 1) * 50);
            SceneObject* o = nullptr;
            switch (what) {
            case 'T':
                o = BuildTree(scene, parent, at, variant);
                break;
            case 'A':
                o = BuildAppleTree(scene, parent, at, variant);
                break;
            case 'S':
                o = BuildStone(scene, parent, at, variant);
                break;
            case 'O':
                o = BuildOreRock(scene, parent, at, variant);
                break;
            case 'b':
                o = BuildBush(scene, parent, at, variant);
                break;
            case 'f':
                o = BuildFlowers(scene, parent, at, variant);
                break;
            case 'g':
                o = BuildGrassTuft(scene, parent, at, variant);
                break;
            // An unknown letter leaves o null and the place empty.
            default:
                break;
            }
            if (o) o->transform.SetLocalEulerAngles({0, Jitter(key, 9, 4) * 180.0f, 0});
        }
}
} // namespace

SceneObject* BuildIsland(Scene& scene, std::span<const CellLayout> layout) {
    SceneObject* island = scene.CreateObject("Island");
    for (const CellLayout& cell : layout) {
        const std::string name = "Cell " + std::to_string(cell.column) + "," + std::to_string(cell.row);
        SceneObject* root = scene.CreateObject(name, &island->transform);
        root->transform.SetLocalPosition({cell.column * kCellSize, 0, cell.row * kCellSize});
        SceneObject* ground = scene.CreateObject("IslandCell", &root->transform);
        BuildGround(scene, &ground->transform, cell);
        SceneObject* content = scene.CreateObject("ResourceContainer", &root->transform);
        BuildPlaces(scene, &content->transform, cell);
        SceneObject* blocker = scene.CreateObject("IslandMeshBlocker", &root->transform);
        AddParts(scene, &blocker->transform, kShoal);
        ground->SetActive(cell.openFromStart);
        content->SetActive(cell.openFromStart);
        blocker->SetActive(!cell.openFromStart);
    }
    return island;
}
} // namespace isle::content
