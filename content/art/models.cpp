/*
 * Builds trees, rocks, scenery and figures as small hierarchies of scene objects, each visible
 * part a child with its own mesh and colour. The harvestable builders make a tagged root, then a
 * "Pieces" child, and hang the parts there with AddPart; scenery hangs its parts straight on an
 * untagged root. Figures come from a table of rows instead, coloured from a CharacterLook, and
 * LimbJoint can afterwards put a pivot above a limb. Meshes are referred to by name, so the names
 * and variant counts used here have to agree with what is registered in the mesh library.
 */
#include "content/art/models.h"

#include <cmath>
#include <string>

#include "content/part_table.h"
#include "platform/core/scene.h"
#include "platform/render/mesh_renderer.h"

namespace isle::content {
namespace {
Color Rgb(float r, float g, float b) {
    return {r, g, b, 1};
}

SceneObject* Root(Scene& scene, Transform* parent, const char* name, const char* tag, Vec3 position) {
    SceneObject* o = scene.CreateObject(name, parent);
    o->tag = tag;
    o->transform.SetLocalPosition(position);
    return o;
}

Transform* Pieces(Scene& scene, SceneObject* root) {
    return &scene.CreateObject("Pieces", &root->transform)->transform;
}

// The mesh name of one of a few shapes.
std::string Variant(const char* base, int variant, int count) {
    // The second remainder folds negative variants back into range: -1 with a count of 4 gives -1,
    // then 3, so "rock.3". The count must not be zero, nor more than the number of shapes
    // registered under the base name.
    return std::string(base) + "." + std::to_string(((variant % count) + count) % count);
}
} // namespace

SceneObject* AddPart(Scene& scene, Transform* parent, const char* name, const char* mesh,
                     const Vec3& position, const Vec3& scale, const Color& color, const Vec3& euler) {
    SceneObject* o = scene.CreateObject(name, parent);
    o->transform.SetLocalPosition(position);
    o->transform.SetLocalScale(scale);
    // A part without a turn keeps the rotation it was created with.
    if (euler != Vec3{0}) o->transform.SetLocalEulerAngles(euler);
    auto* r = o->AddComponent<MeshRenderer>();
    r->mesh = mesh;
    r->MainMaterial().color = color;
    return o;
}

SceneObject* BuildTree(Scene& scene, Transform* parent, Vec3 position, int variant) {
    SceneObject* tree = Root(scene, parent, "Tree", "Wood", position);
    Transform* p = Pieces(scene, tree);
    // Variants 0, 1 and 2 give 1.0, 1.08 and 1.16, then it repeats. Only the heights of the
    // crown's cones are stretched, not their sizes or the trunk, so in a taller tree the tiers sit
    // further apart.
    const float tall = 1.0f + 0.08f * static_cast<float>(variant % 3);
    AddPart(scene, p, "Trunk", "cylinder.low", {0, 0.7f, 0}, {0.5f, 1.4f, 0.5f}, Rgb(0.52f, 0.34f, 0.20f));
    AddPart(scene, p, "Crown0", "cone.low", {0, 1.9f * tall, 0}, {2.7f, 1.9f, 2.7f}, Rgb(0.16f, 0.50f, 0.24f),
            {0, 10, 0});
    AddPart(scene, p, "Crown1", "cone.low", {0, 2.85f * tall, 0}, {2.15f, 1.7f, 2.15f},
            Rgb(0.20f, 0.58f, 0.27f), {0, 35, 0});
    AddPart(scene, p, "Crown2", "cone.low", {0, 3.7f * tall, 0}, {1.5f, 1.5f, 1.5f}, Rgb(0.26f, 0.66f, 0.30f),
            {0, 60, 0});
    return tree;
}

SceneObject* BuildAppleTree(Scene& scene, Transform* parent, Vec3 position, int variant) {
    SceneObject* tree = Root(scene, parent, "AppleTree", "Apple", position);
    Transform* p = Pieces(scene, tree);
    AddPart(scene, p, "Trunk", "cylinder.low", {0, 0.8f, 0}, {0.55f, 1.6f, 0.55f}, Rgb(0.50f, 0.32f, 0.18f));
    AddPart(scene, p, "Crown", Variant("lump", variant, 3).c_str(), {0, 2.55f, 0}, {3.0f, 2.5f, 3.0f},
            Rgb(0.36f, 0.68f, 0.22f));
    // Apples sit on the crown's skin, so picking them bare it one by one.
    constexpr int kApples = 6;
    for (int i = 0; i < kApples; ++i) {
        // Apples stand 60 degrees apart, and each variant turns the whole ring by 17 degrees. Odd
        // ones hang at 2.55 + 0.35 = 2.9 and even ones at 2.3. For variant 1, apple 1 is at 77
        // degrees, about (1.38, 2.9, 0.32).
        const float a =
            glm::radians(static_cast<float>(i) * 360.0f / kApples + static_cast<float>(variant) * 17.0f);
        const float h = (i % 2 ? 0.35f : -0.25f);
        const Vec3 at{std::sin(a) * 1.42f, 2.55f + h, std::cos(a) * 1.42f};
        AddPart(scene, p, ("Apple" + std::to_string(i)).c_str(), "sphere.low", at, Vec3{0.48f},
                Rgb(0.90f, 0.16f, 0.14f));
    }
    return tree;
}

SceneObject* BuildStone(Scene& scene, Transform* parent, Vec3 position, int variant) {
    SceneObject* stone = Root(scene, parent, "Stone", "Stone", position);
    Transform* p = Pieces(scene, stone);
    const Color grey = Rgb(0.62f, 0.64f, 0.66f), light = Rgb(0.72f, 0.74f, 0.76f);
    // A rock's underside is 0.25 of its height below its centre.
    auto rock = [&](const char* name, int shape, Vec3 at, Vec3 size, Color c, float yaw) {
        // The height comes from the size alone and at.y is ignored. A rock 1.7 high gets its
        // centre at 0.425 - 0.05 = 0.375, which sinks its underside 0.05 into the ground.
        AddPart(scene, p, name, Variant("rock", shape, 4).c_str(), {at.x, size.y * 0.25f - 0.05f, at.z}, size,
                c, {0, yaw, 0});
    };
    // Consecutive shape numbers wrap at 4, so a pile shows each rock shape once: variant 2 uses 2,
    // 3, 0 and 1.
    rock("Rock0", variant, {0, 0, 0}, {2.0f, 1.7f, 1.8f}, grey, 0);
    rock("Rock1", variant + 1, {1.15f, 0, 0.5f}, {1.3f, 1.1f, 1.2f}, light, 40);
    rock("Rock2", variant + 2, {-1.0f, 0, 0.65f}, {1.0f, 0.9f, 1.0f}, grey, 80);
    rock("Rock3", variant + 3, {0.25f, 0, -1.05f}, {0.9f, 0.75f, 0.9f}, light, 130);
    return stone;
}

SceneObject* BuildOreRock(Scene& scene, Transform* parent, Vec3 position, int variant) {
    SceneObject* ore = Root(scene, parent, "OreRock", "Ore", position);
    Transform* p = Pieces(scene, ore);
    const Color rock = Rgb(0.36f, 0.32f, 0.38f), dark = Rgb(0.30f, 0.27f, 0.32f);
    AddPart(scene, p, "Rock0", Variant("rock", variant + 2, 4).c_str(), {0, 0.38f, 0}, {2.1f, 1.7f, 1.9f},
            rock);
    AddPart(scene, p, "Rock1", Variant("rock", variant + 1, 4).c_str(), {-1.05f, 0.22f, 0.45f},
            {1.2f, 1.0f, 1.1f}, dark, {0, 60, 0});
    // Ore nuggets: round, glinting lumps set into the rock, as on the ore icon.
    const Color nugget = Rgb(0.98f, 0.60f, 0.16f);
    struct Nugget {
        Vec3 at;
        float size;
    };
    const Nugget nuggets[] = {{{0.35f, 1.2f, -0.3f}, 0.62f},
                              {{-0.45f, 1.05f, -0.55f}, 0.5f},
                              {{0.95f, 0.7f, -0.45f}, 0.48f},
                              {{-1.35f, 0.55f, 0.1f}, 0.44f},
                              {{0.1f, 0.75f, -0.95f}, 0.46f}};
    int i = 0;
    for (const Nugget& n : nuggets) {
        // The index gives each nugget its own name, the next lump shape and another 40 degrees of
        // yaw, so neighbours look different.
        SceneObject* o =
            AddPart(scene, p, ("Vein" + std::to_string(i)).c_str(), Variant("lump", variant + i, 3).c_str(),
                    n.at, Vec3{n.size}, nugget, {0, 40.0f * static_cast<float>(i), 0});
        ++i;
        o->GetComponent<MeshRenderer>()->MainMaterial().emission = Color{0.26f, 0.12f, 0.0f, 1};
    }
    return ore;
}

SceneObject* BuildBush(Scene& scene, Transform* parent, Vec3 position, int variant) {
    SceneObject* bush = Root(scene, parent, "Bush", "", position);
    AddPart(scene, &bush->transform, "Leaves", Variant("lump", variant, 3).c_str(), {0, 0.45f, 0},
            {1.5f, 1.1f, 1.4f}, Rgb(0.22f, 0.52f, 0.20f));
    AddPart(scene, &bush->transform, "Leaves2", Variant("lump", variant + 1, 3).c_str(), {0.6f, 0.3f, 0.3f},
            {0.9f, 0.7f, 0.9f}, Rgb(0.26f, 0.58f, 0.22f));
    return bush;
}

SceneObject* BuildFlowers(Scene& scene, Transform* parent, Vec3 position, int variant) {
    SceneObject* flowers = Root(scene, parent, "Flowers", "", position);
    const Color petals[] = {Rgb(1.0f, 0.95f, 0.95f), Rgb(1.0f, 0.82f, 0.25f), Rgb(0.95f, 0.50f, 0.70f)};
    const Vec3 spots[] = {{0, 0, 0}, {0.5f, 0, 0.3f}, {-0.4f, 0, 0.45f}, {0.15f, 0, -0.5f}};
    int i = 0;
    for (Vec3 at : spots) {
        // The colour index moves on with each flower: variant 1 gives colours 1, 2, 0, 1. The
        // remainder is used directly as an array index, so variant must not be negative.
        SceneObject* f = AddPart(scene, &flowers->transform, "Flower", "sphere.low", at + Vec3{0, 0.15f, 0},
                                 Vec3{0.26f}, petals[(variant + i++) % 3]);
        f->GetComponent<MeshRenderer>()->castsShadow = false;
    }
    return flowers;
}

SceneObject* BuildGrassTuft(Scene& scene, Transform* parent, Vec3 position, int variant) {
    SceneObject* tuft = Root(scene, parent, "Grass", "", position);
    const Color green = Rgb(0.30f, 0.62f, 0.22f);
    for (int i = 0; i < 3; ++i) {
        const float a = glm::radians(static_cast<float>(i * 120 + variant * 40));
        // The tilt follows the blade's own direction from the middle, 12 degrees in all, so the
        // tips spread outwards. Blades are 120 degrees apart and a variant turns them by 40, so
        // variant 3 looks like variant 0 again.
        SceneObject* blade = AddPart(scene, &tuft->transform, "Blade", "cone.low",
                                     {std::sin(a) * 0.18f, 0.25f, std::cos(a) * 0.18f}, {0.22f, 0.55f, 0.22f},
                                     green, {std::cos(a) * 12, 0, -std::sin(a) * 12});
        blade->GetComponent<MeshRenderer>()->castsShadow = false;
    }
    return tuft;
}

namespace {
// The figure's parts, each in one of its look's colours.
enum class Paint { Legs, Body, Skin };
// The row's own colour is left empty in the table; paint says which colour of the look replaces
// it.
struct FigurePart {
    PartRow row;
    Paint paint;
};
// clang-format off
constexpr FigurePart kFigure[] = {
    {{"LegLeft",  "box",          {-0.17f, 0.35f, 0}, {0.24f, 0.7f, 0.28f},  {}},             Paint::Legs},
    {{"LegRight", "box",          {0.17f, 0.35f, 0},  {0.24f, 0.7f, 0.28f},  {}},             Paint::Legs},
    {{"Body",     "cylinder.low", {0, 0.98f, 0},      {0.72f, 0.62f, 0.56f}, {}},             Paint::Body},
    {{"ArmLeft",  "box",          {-0.46f, 0.98f, 0}, {0.2f, 0.6f, 0.22f},   {}, {0, 0, -8}}, Paint::Body},
    {{"ArmRight", "box",          {0.46f, 0.98f, 0},  {0.2f, 0.6f, 0.22f},   {}, {0, 0, 8}},  Paint::Body},
    {{"Head",     "sphere",       {0, 1.55f, 0},      Vec3{0.62f},           {}},             Paint::Skin},
};
// On the head's +z side, so the figure faces its forward axis.
constexpr PartRow kEyes[] = {
    {"Eye", "sphere.low", {-0.12f, 0.05f, 0.44f}, Vec3{0.14f}, {0.1f, 0.1f, 0.12f, 1}, {0, 0, 0}, false},
    {"Eye", "sphere.low", {0.12f, 0.05f, 0.44f},  Vec3{0.14f}, {0.1f, 0.1f, 0.12f, 1}, {0, 0, 0}, false},
};
// clang-format on
} // namespace

SceneObject* BuildCharacter(Scene& scene, Transform* parent, const char* name, const CharacterLook& look) {
    SceneObject* c = scene.CreateObject(name, parent);
    Transform* t = &c->transform;
    // Indexed by Paint, so the order must stay legs, body, skin.
    const Color paints[] = {look.legs, look.body, look.skin};
    SceneObject* head = nullptr;
    for (const FigurePart& part : kFigure) {
        // The table is constant, so each row is copied before its colour is filled in. head is
        // overwritten on every turn and ends as the last part, which is why "Head" must stay the
        // last row of kFigure.
        PartRow row = part.row;
        row.color = paints[static_cast<int>(part.paint)];
        head = AddParts(scene, t, {&row, 1});
    }
    // The eyes are placed in the head's space and shrink with its scale of 0.62: an offset of 0.44
    // along z becomes about 0.27 in the figure.
    AddParts(scene, &head->transform, kEyes);
    if (look.hat.a > 0) AddPart(scene, t, "Hat", "cone.low", {0, 1.98f, 0}, {0.75f, 0.45f, 0.75f}, look.hat);
    return c;
}

Transform* LimbJoint(Scene& scene, Transform& figure, const char* limb) {
    Transform* part = figure.FindChild(limb);
    SceneObject* joint = scene.CreateObject(std::string(limb) + "Joint", &figure);
    // Half the limb's scale above its centre: for "LegLeft", 0.35 + 0.35 = 0.7. This counts on a
    // mesh one unit tall and leaves out the arms' slight tilt. The limb must exist under that
    // name, and its position has to be read before SetParent, while it is still relative to the
    // figure.
    joint->transform.SetLocalPosition(part->LocalPosition() + Vec3{0, part->LocalScale().y * 0.5f, 0});
    part->SetParent(&joint->transform);
    return &joint->transform;
}
} // namespace isle::content
