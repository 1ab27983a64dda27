/*
 * Puts together each building's look from coloured boxes, cylinders, spheres and cones.
 * BuildBuildingModel makes a "Model" with a "Body" below it, and one function per kind adds its
 * parts to the Body: the main shapes scale with the footprint, while the yard tables keep fixed
 * places and sizes. Parts are placed by their centres, so something that stands on the ground has
 * a y of half its height. The Body is apart from the Model so that content/buildings.cpp can make
 * it pulse without moving the panels and the blocker hung from the Model.
 */
#include "content/building_models.h"

#include "content/art/models.h"
#include "content/part_table.h"
#include "platform/core/scene.h"

namespace isle::content {
namespace {
constexpr Color Rgb(float r, float g, float b) {
    return {r, g, b, 1};
}
constexpr Color kTimber = Rgb(0.60f, 0.40f, 0.22f);
constexpr Color kDarkTimber = Rgb(0.42f, 0.27f, 0.15f);
constexpr Color kRoof = Rgb(0.72f, 0.26f, 0.20f);
constexpr Color kStone = Rgb(0.66f, 0.66f, 0.68f);
constexpr Color kDarkStone = Rgb(0.45f, 0.45f, 0.50f);
constexpr Color kMetal = Rgb(0.30f, 0.32f, 0.36f);
constexpr Color kSteel = Rgb(0.80f, 0.82f, 0.86f);
constexpr Color kBrick = Rgb(0.72f, 0.33f, 0.22f);
constexpr Color kMarble = Rgb(0.92f, 0.90f, 0.84f);

// A house body with a gabled roof (two boxes tilted against each other).
void House(Scene& s, Transform* m, const Vec3& at, const Vec3& size, const Color& wall, const Color& roof) {
    AddPart(s, m, "Walls", "box", at + Vec3{0, size.y * 0.5f, 0}, size, wall);
    const float half = size.x * 0.5f;
    // For a house 2 wide, half is 1: each slab is 1.3 long and centred 0.5 off the middle. At 38
    // degrees it covers about 1.02 across, so the two meet at the ridge and reach the walls'
    // edges, rising from about 0.05 to 0.85 above the wall tops. The 1.12 makes the roof overhang
    // front and back.
    AddPart(s, m, "RoofLeft", "box", at + Vec3{-half * 0.5f, size.y + half * 0.45f, 0},
            {half * 1.3f, 0.18f, size.z * 1.12f}, roof, {0, 0, 38});
    AddPart(s, m, "RoofRight", "box", at + Vec3{half * 0.5f, size.y + half * 0.45f, 0},
            {half * 1.3f, 0.18f, size.z * 1.12f}, roof, {0, 0, -38});
}

void Door(Scene& s, Transform* m, const Vec3& at, const Color& c) {
    AddPart(s, m, "Door", "box", at + Vec3{0, 0.55f, 0}, {0.7f, 1.1f, 0.08f}, c);
}

// What stands beside each house whatever its footprint.
// clang-format off
constexpr PartRow kSawmillYard[] = {
    // The saw bench in front, its round blade standing up.
    {"Bench", "box",          {-0.9f, 0.45f, -0.9f},                   {1.6f, 0.3f, 0.8f},    kDarkTimber},
    {"Blade", "cylinder",     {-0.9f, 0.9f, -0.9f},                    {0.9f, 0.06f, 0.9f},   kSteel,  {90, 0, 0}},
    // A stack of logs at the side.
    {"Log",   "cylinder.low", {-1.2f + 0.15f * 0, 0.25f + 0.42f * 0, 1.0f}, {0.45f, 1.5f, 0.45f}, kTimber, {90, 0, 0}},
    {"Log",   "cylinder.low", {-1.2f + 0.15f * 1, 0.25f + 0.42f * 1, 1.0f}, {0.45f, 1.5f, 0.45f}, kTimber, {90, 0, 0}},
    {"Log",   "cylinder.low", {-1.2f + 0.15f * 0, 0.25f + 0.42f * 2, 1.0f}, {0.45f, 1.5f, 0.45f}, kTimber, {90, 0, 0}},
};

// Two round targets on stands in front of the shed.
constexpr PartRow kTargets[] = {
    {"Stand",  "box",      {-0.9f, 0.5f, -0.6f},   {0.12f, 1.0f, 0.12f}, kDarkTimber},
    {"Target", "cylinder", {-0.9f, 1.15f, -0.62f}, {0.9f, 0.06f, 0.9f},  Rgb(0.95f, 0.92f, 0.85f), {90, 0, 0}},
    {"Ring",   "cylinder", {-0.9f, 1.15f, -0.66f}, {0.55f, 0.06f, 0.55f}, Rgb(0.85f, 0.20f, 0.15f), {90, 0, 0}},
    {"Bull",   "cylinder", {-0.9f, 1.15f, -0.70f}, {0.22f, 0.06f, 0.22f}, Rgb(0.95f, 0.85f, 0.20f), {90, 0, 0}},
    {"Stand",  "box",      {0.9f, 0.5f, -0.6f},    {0.12f, 1.0f, 0.12f}, kDarkTimber},
    {"Target", "cylinder", {0.9f, 1.15f, -0.62f},  {0.9f, 0.06f, 0.9f},  Rgb(0.95f, 0.92f, 0.85f), {90, 0, 0}},
    {"Ring",   "cylinder", {0.9f, 1.15f, -0.66f},  {0.55f, 0.06f, 0.55f}, Rgb(0.85f, 0.20f, 0.15f), {90, 0, 0}},
    {"Bull",   "cylinder", {0.9f, 1.15f, -0.70f},  {0.22f, 0.06f, 0.22f}, Rgb(0.95f, 0.85f, 0.20f), {90, 0, 0}},
};

// The kiln's chimney and a stack of bricks, two rows of two.
constexpr PartRow kKilnYard[] = {
    {"Chimney", "cylinder.low", {0.2f, 2.8f, 0.3f},                            {0.35f, 1.0f, 0.35f}, kDarkStone},
    {"Brick",   "box",          {-1.2f, 0.15f + 0.3f * 0, -0.9f + 0.5f * 0}, {0.7f, 0.28f, 0.4f},  kBrick},
    {"Brick",   "box",          {-1.2f, 0.15f + 0.3f * 0, -0.9f + 0.5f * 1}, {0.7f, 0.28f, 0.4f},  kBrick},
    {"Brick",   "box",          {-1.2f, 0.15f + 0.3f * 1, -0.9f + 0.5f * 0}, {0.7f, 0.28f, 0.4f},  kBrick},
    {"Brick",   "box",          {-1.2f, 0.15f + 0.3f * 1, -0.9f + 0.5f * 1}, {0.7f, 0.28f, 0.4f},  kBrick},
};

// The chimney spans y 1.4 to 3.2, so it starts just below the top of the 1.5 high walls that Forge
// builds. The anvil likewise sinks slightly into its block, its underside at 0.595 against a top
// of 0.6.
constexpr PartRow kForgeYard[] = {
    {"Chimney", "box",      {1.0f, 2.3f, 0.8f},    {0.5f, 1.8f, 0.5f},   kStone},
    // The anvil on its block in front.
    {"Block",   "box",      {-0.8f, 0.3f, -0.9f},  {0.6f, 0.6f, 0.6f},   kDarkTimber},
    {"Anvil",   "box",      {-0.8f, 0.72f, -0.9f}, {1.0f, 0.25f, 0.4f},  kMetal},
    {"Horn",    "cone.low", {-1.4f, 0.72f, -0.9f}, {0.25f, 0.4f, 0.25f}, kMetal, {0, 0, 90}},
    {"Embers",  "box",      {0.9f, 0.3f, -0.6f},   {0.7f, 0.35f, 0.6f},  Rgb(1.0f, 0.45f, 0.10f)},
};
// clang-format on

void Sawmill(Scene& s, Transform* m, Vec2 f) {
    // Moved towards +x and +z, which leaves room in front for the saw bench.
    House(s, m, {0.5f, 0, 0.4f}, {f.x * 0.55f, 1.6f, f.y * 0.6f}, kTimber, kRoof);
    // The walls' front face is at 0.4 - 0.3 * f.y. Another 0.02 forward lets the 0.08 thick door
    // stand 0.06 proud of it, so the two surfaces do not flicker through each other.
    Door(s, m, {0.5f, 0, 0.4f - f.y * 0.3f - 0.02f}, kDarkTimber);
    AddParts(s, m, kSawmillYard);
}

void Barracks(Scene& s, Transform* m, Vec2 f) {
    House(s, m, {0, 0, 0.2f}, {f.x * 0.8f, 1.7f, f.y * 0.6f}, Rgb(0.80f, 0.72f, 0.58f),
          Rgb(0.25f, 0.40f, 0.75f));
    Door(s, m, {0, 0, 0.2f - f.y * 0.3f - 0.02f}, kDarkTimber);
    // A flag pole with the army's blue banner.
    AddPart(s, m, "Pole", "cylinder.low", {f.x * 0.42f, 1.6f, -f.y * 0.35f}, {0.1f, 3.2f, 0.1f}, kDarkTimber);
    // It is 0.8 wide and centred 0.45 from the pole, so its near edge, 0.05 away, just touches the
    // pole's side.
    AddPart(s, m, "Banner", "box", {f.x * 0.42f - 0.45f, 2.7f, -f.y * 0.35f}, {0.8f, 0.6f, 0.05f},
            Rgb(0.20f, 0.35f, 0.85f));
    // A flat cylinder turned a quarter about x, so its round face looks forward; the targets and
    // the saw blade do the same.
    AddPart(s, m, "Shield", "cylinder", {-0.8f, 1.0f, 0.2f - f.y * 0.3f - 0.05f}, {0.55f, 0.05f, 0.55f},
            Rgb(0.85f, 0.70f, 0.20f), {90, 0, 0});
}

void ArcheryRange(Scene& s, Transform* m, Vec2 f) {
    // A shed at the back.
    House(s, m, {0, 0, f.y * 0.25f}, {f.x * 0.7f, 1.3f, f.y * 0.4f}, kTimber, Rgb(0.30f, 0.55f, 0.30f));
    // The targets keep fixed places near z -0.6. The shed's front face lies at 0.25 * f.y - 0.2 *
    // f.y, which is behind the origin for any footprint, so it never reaches them.
    AddParts(s, m, kTargets);
}

void Brickworks(Scene& s, Transform* m, Vec2 f) {
    // A brick kiln: a round oven with a glowing mouth.
    AddPart(s, m, "Kiln", "cylinder", {0.2f, 0.9f, 0.3f}, {f.x * 0.6f, 1.8f, f.x * 0.6f}, kBrick);
    // Centred on the oven's top at 1.8, so only its upper half shows, reaching 2.4.
    AddPart(s, m, "Dome", "sphere", {0.2f, 1.8f, 0.3f}, {f.x * 0.6f, 1.2f, f.x * 0.6f}, kBrick);
    AddPart(s, m, "Mouth", "box", {0.2f, 0.55f, 0.3f - f.x * 0.3f}, {0.8f, 0.6f, 0.1f},
            Rgb(1.0f, 0.55f, 0.15f));
    AddParts(s, m, kKilnYard);
}

void Forge(Scene& s, Transform* m, Vec2 f) {
    House(s, m, {0.3f, 0, 0.5f}, {f.x * 0.6f, 1.5f, f.y * 0.5f}, kDarkStone, Rgb(0.35f, 0.30f, 0.30f));
    AddParts(s, m, kForgeYard);
}

void University(Scene& s, Transform* m, Vec2 f) {
    AddPart(s, m, "Base", "box", {0, 0.15f, 0}, {f.x, 0.3f, f.y}, kStone);
    AddPart(s, m, "Hall", "box", {0, 1.2f, 0.3f}, {f.x * 0.8f, 1.8f, f.y * 0.6f}, kMarble);
    AddPart(s, m, "Dome", "sphere", {0, 2.1f, 0.3f}, {f.x * 0.55f, f.x * 0.5f, f.x * 0.55f},
            Rgb(0.35f, 0.55f, 0.80f));
    AddPart(s, m, "Spire", "cone.low", {0, 3.2f, 0.3f}, {0.3f, 0.6f, 0.3f}, Rgb(0.95f, 0.80f, 0.25f));
    // x runs -1.2, -0.4, 0.4, 1.2 whatever the footprint. Each column spans y 0.3 to 2.0, standing
    // on the base.
    for (int i = 0; i < 4; ++i)
        AddPart(s, m, "Column", "cylinder.low", {-1.2f + 0.8f * i, 1.15f, -f.y * 0.35f}, {0.28f, 1.7f, 0.28f},
                kMarble);
}

} // namespace

SceneObject* BuildBuildingModel(Scene& scene, Transform* parent, BuildingKind kind, Vec2 footprint) {
    SceneObject* model = scene.CreateObject("Model", parent);
    // The conversion buildings look this object up by the name "Body", so the name must not change
    // here alone.
    Transform* m = &scene.CreateObject("Body", &model->transform)->transform;
    switch (kind) {
    case BuildingKind::Sawmill:
        Sawmill(scene, m, footprint);
        break;
    case BuildingKind::Barracks:
        Barracks(scene, m, footprint);
        break;
    case BuildingKind::ArcheryRange:
        ArcheryRange(scene, m, footprint);
        break;
    case BuildingKind::Brickworks:
        Brickworks(scene, m, footprint);
        break;
    case BuildingKind::Forge:
        Forge(scene, m, footprint);
        break;
    case BuildingKind::University:
        University(scene, m, footprint);
        break;
    case BuildingKind::Tower:
    case BuildingKind::Wall:
        break; // the defenses build their own (content/defenses.cpp)
    }
    return model;
}

// Fixed numbers, kept by hand: a change to the parts above does not reach them. Brickworks' 3.3 is
// its chimney's top, 2.8 plus half of 1.0, and Barracks' 3.2 is the top of its flag pole. Panels
// are placed at this height plus an offset.
float BuildingModelHeight(BuildingKind kind) {
    switch (kind) {
    case BuildingKind::Tower:
        return 4.2f;
    case BuildingKind::University:
        return 3.6f;
    case BuildingKind::Brickworks:
        return 3.3f;
    case BuildingKind::Barracks:
        return 3.2f;
    case BuildingKind::Wall:
        return 2.0f;
    default:
        return 2.8f;
    }
}
} // namespace isle::content
