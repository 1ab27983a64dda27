/*
 * Turns the layout table into the visible island. For each cell BuildIsland makes a ground piece,
 * a container of scenery and a marked-out shoal, then shows either the first two or the last,
 * depending on whether the cell starts open. Scenery comes from the letters in the cell's grid,
 * and a hash of the place varies its position, shape and turn. No random state is involved, so the
 * same layout gives the same island.
 */
#include "content/island_builder.h"

#include <cmath>
#include <string>

#include "content/art/models.h"
#include "platform/core/scene.h"
#include "platform/render/mesh_renderer.h"

namespace isle::content {
namespace {
Color Rgb(float r, float g, float b) {
    return {r, g, b, 1};
}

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

// The object must carry a MeshRenderer, because the lookup is used without a check.
void NoShadow(SceneObject* o) {
    o->GetComponent<MeshRenderer>()->castsShadow = false;
}

// Height 0 is the walking surface: the grass is 0.5 thick and centred at -0.25. The cliff starts
// right under it at -0.5 and goes down to -3.3, and the beach sticks out 0.8 past the cell on each
// side.
void BuildGround(Scene& scene, Transform* parent, const CellLayout& cell) {
    // A light and a dark grass, like a board, so the player can see the cells.
    const bool light = ((cell.column + cell.row) & 1) == 0;
    const Color grass = light ? Rgb(0.45f, 0.72f, 0.27f) : Rgb(0.39f, 0.65f, 0.24f);
    // A hair wider than the cell, so neighbouring cells meet without a crack.
    NoShadow(AddPart(scene, parent, "Grass", "box", {0, -0.25f, 0},
                     {kCellSize + 0.02f, 0.5f, kCellSize + 0.02f}, grass));
    NoShadow(AddPart(scene, parent, "Cliff", "box", {0, -1.9f, 0}, {kCellSize - 0.3f, 2.8f, kCellSize - 0.3f},
                     Rgb(0.58f, 0.40f, 0.25f)));
    NoShadow(AddPart(scene, parent, "Beach", "box", {0, -1.67f, 0},
                     {kCellSize + 1.6f, 0.6f, kCellSize + 1.6f}, Rgb(0.93f, 0.84f, 0.60f)));
}

void BuildShoal(Scene& scene, Transform* parent) {
    // A pale shelf just over the highest crest of the swell: the waves meet its edge but
    // never break through its top, which would show as ragged blotches.
    NoShadow(AddPart(scene, parent, "Sandbank", "box", {0, -1.66f, 0},
                     {kCellSize - 0.8f, 0.7f, kCellSize - 0.8f}, Rgb(0.60f, 0.84f, 0.76f)));
    // Posts and a rope mark out the plot that can be raised here.
    const float c = kCellSize * 0.5f - 0.7f;
    // Listed in order around the square, so each corner and the next one share an edge, and the
    // modulo below joins the last corner to the first.
    const Vec3 corners[] = {{-c, 0, -c}, {c, 0, -c}, {c, 0, c}, {-c, 0, c}};
    const Color wood = Rgb(0.55f, 0.38f, 0.24f), rope = Rgb(0.93f, 0.88f, 0.74f);
    for (int i = 0; i < 4; ++i) {
        const Vec3 at = corners[i], next = corners[(i + 1) % 4];
        AddPart(scene, parent, "Post", "cylinder.low", at + Vec3{0, -0.9f, 0}, {0.4f, 2.0f, 0.4f}, wood);
        AddPart(scene, parent, "PostCap", "cylinder.low", at + Vec3{0, 0.13f, 0}, {0.48f, 0.12f, 0.48f},
                Rgb(0.95f, 0.45f, 0.25f));
        const Vec3 mid = (at + next) * 0.5f;
        // Neighbouring corners differ in x or in z, never both, so the difference is either 0 or
        // the full side and a small threshold is enough to tell.
        const bool alongX = std::abs(next.x - at.x) > 0.1f;
        // The corners sit at plus and minus c, which makes each side 2c, or the cell size less
        // 1.4.
        const float length = 2 * c;
        AddPart(scene, parent, "Rope", "box", mid + Vec3{0, -0.35f, 0},
                alongX ? Vec3{length, 0.08f, 0.08f} : Vec3{0.08f, 0.08f, length}, rope);
    }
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
        // GrowIsland looks cells up by this exact name, and the three children below by theirs, so
        // a change here must be made there too.
        const std::string name = "Cell " + std::to_string(cell.column) + "," + std::to_string(cell.row);
        SceneObject* root = scene.CreateObject(name, &island->transform);
        root->transform.SetLocalPosition({cell.column * kCellSize, 0, cell.row * kCellSize});
        SceneObject* ground = scene.CreateObject("IslandCell", &root->transform);
        BuildGround(scene, &ground->transform, cell);
        SceneObject* content = scene.CreateObject("ResourceContainer", &root->transform);
        BuildPlaces(scene, &content->transform, cell);
        SceneObject* blocker = scene.CreateObject("IslandMeshBlocker", &root->transform);
        BuildShoal(scene, &blocker->transform);
        // Ground and contents share one state and the shoal has the opposite one, so a cell never
        // starts with both showing.
        ground->SetActive(cell.openFromStart);
        content->SetActive(cell.openFromStart);
        blocker->SetActive(!cell.openFromStart);
    }
    return island;
}
} // namespace isle::content
