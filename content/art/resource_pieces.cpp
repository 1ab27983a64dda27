/*
 * Builds the small resource models from constant tables of parts. BuildResourcePiece picks the
 * table for a type through PartsOf, lets AddParts create the objects under the parent, then walks
 * the parent's children to turn their shadows off. Some rows name rock and lump meshes, which
 * RegisterMeshes puts in the mesh library.
 */
#include "content/art/resource_pieces.h"

#include <span>

#include "content/part_table.h"
#include "platform/core/scene.h"
#include "platform/render/mesh_renderer.h"

namespace isle::content {
namespace {
constexpr Color Rgb(float r, float g, float b) {
    return {r, g, b, 1};
}

// Each about half a unit across at scale 1, centred on the parent.
// clang-format off
// Bark round a paler core that shows at both cut ends.
constexpr PartRow kWood[] = {
    {"Bark", "cylinder.low", {0, 0, 0}, {0.26f, 0.56f, 0.26f}, Rgb(0.50f, 0.32f, 0.18f), {0, 0, 90}},
    {"Core", "cylinder.low", {0, 0, 0}, {0.2f, 0.6f, 0.2f},    Rgb(0.93f, 0.78f, 0.52f), {0, 0, 90}},
};
constexpr PartRow kApple[] = {
    {"Apple", "sphere.low",   {0, 0, 0},        {0.42f, 0.38f, 0.42f}, Rgb(0.88f, 0.14f, 0.12f)},
    {"Stem",  "cylinder.low", {0, 0.22f, 0},    {0.04f, 0.12f, 0.04f}, Rgb(0.40f, 0.26f, 0.14f)},
    {"Leaf",  "sphere.low",   {0.08f, 0.26f, 0}, {0.14f, 0.04f, 0.08f}, Rgb(0.36f, 0.68f, 0.24f), {0, 0, 25}},
};
constexpr PartRow kStone[] = {
    {"Stone", "rock.1", {0, 0, 0}, {0.42f, 0.34f, 0.4f}, Rgb(0.66f, 0.68f, 0.70f)},
};
// A dark lump set with orange nuggets, as on the icon.
constexpr Color kNugget = Rgb(0.98f, 0.62f, 0.16f), kNuggetGlow{0.28f, 0.12f, 0, 1};
constexpr PartRow kOre[] = {
    {"Rock",   "rock.2", {0, 0, 0},              {0.4f, 0.34f, 0.38f}, Rgb(0.34f, 0.30f, 0.36f)},
    {"Nugget", "lump.0", {0.1f, 0.13f, -0.12f},  Vec3{0.13f}, kNugget, {0, 0, 0}, true, kNuggetGlow},
    {"Nugget", "lump.0", {-0.13f, 0.08f, -0.1f}, Vec3{0.13f}, kNugget, {0, 0, 0}, true, kNuggetGlow},
    {"Nugget", "lump.0", {0.02f, 0.16f, 0.1f},   Vec3{0.13f}, kNugget, {0, 0, 0}, true, kNuggetGlow},
};
// A disc 0.06 thick, turned 90 degrees about x so that it stands on its edge with its faces along
// z.
constexpr PartRow kCoin[] = {
    {"Coin", "cylinder.low", {0, 0, 0}, {0.42f, 0.06f, 0.42f}, Rgb(0.98f, 0.80f, 0.20f), {90, 0, 0}},
};
// The plank's top is at 0.05 and the grain strip reaches 0.052 + 0.005 = 0.057, just proud of it,
// so the two surfaces do not fight for the same depth.
constexpr PartRow kPlank[] = {
    {"Plank", "box", {0, 0, 0},      {0.62f, 0.1f, 0.24f}, Rgb(0.88f, 0.68f, 0.42f)},
    {"Grain", "box", {0, 0.052f, 0}, {0.5f, 0.01f, 0.04f}, Rgb(0.74f, 0.54f, 0.32f)},
};
constexpr PartRow kBrick[] = {
    {"Brick", "box", {0, 0, 0}, {0.44f, 0.2f, 0.22f}, Rgb(0.78f, 0.34f, 0.24f)},
};
// An ingot: a bar with a narrower top.
constexpr PartRow kIron[] = {
    {"Bar", "box", {0, 0, 0},    {0.5f, 0.14f, 0.24f}, Rgb(0.58f, 0.63f, 0.70f)},
    {"Top", "box", {0, 0.1f, 0}, {0.4f, 0.07f, 0.16f}, Rgb(0.70f, 0.75f, 0.82f)},
};
// The troop kinds share one plain ball and differ by colour alone.
constexpr PartRow kWarrior[] = {
    {"Token", "sphere.low", {0, 0, 0}, Vec3{0.36f}, Rgb(0.25f, 0.45f, 0.85f)},
};
constexpr PartRow kArcher[] = {
    {"Token", "sphere.low", {0, 0, 0}, Vec3{0.36f}, Rgb(0.30f, 0.65f, 0.30f)},
};
// clang-format on

std::span<const PartRow> PartsOf(ResourceType type) {
    // The spans point into the constant tables above, which live as long as the program, so
    // nothing is copied. A type without a case gets an empty span and so no parts.
    switch (type) {
    case ResourceType::Wood:
        return kWood;
    case ResourceType::Apple:
        return kApple;
    case ResourceType::Stone:
        return kStone;
    case ResourceType::Ore:
        return kOre;
    case ResourceType::Coin:
        return kCoin;
    case ResourceType::Plank:
        return kPlank;
    case ResourceType::Brick:
        return kBrick;
    case ResourceType::Iron:
        return kIron;
    case ResourceType::Warrior:
        return kWarrior;
    case ResourceType::Archer:
        return kArcher;
    }
    return {};
}
} // namespace

void BuildResourcePiece(Scene& scene, Transform* parent, ResourceType type) {
    AddParts(scene, parent, PartsOf(type));
    // This reaches every direct child, including any that were there before the call, so the
    // parent should hold nothing else that needs its shadow. Children without a renderer are
    // passed over.
    for (Transform* part : parent->Children())
        if (auto* mesh = part->Object().GetComponent<MeshRenderer>()) mesh->castsShadow = false;
}
} // namespace isle::content
