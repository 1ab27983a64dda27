/*
 * Builds the small model of one resource out of coloured primitive meshes placed under a transform
 * the caller supplies. A switch on the type picks the parts, and a last pass over the parent's
 * children turns their shadows off. Nothing is returned or remembered, so moving, scaling and
 * removing the piece is done through that parent.
 */
#include "content/art/resource_pieces.h"

#include "content/art/models.h"
#include "platform/core/scene.h"
#include "platform/render/mesh_renderer.h"

namespace isle::content {
namespace {
Color Rgb(float r, float g, float b) {
    return {r, g, b, 1};
}
} // namespace

// Each about half a unit across at scale 1, centred on the parent.
void BuildResourcePiece(Scene& scene, Transform* parent, ResourceType type) {
    switch (type) {
    case ResourceType::Wood:
        // Bark round a paler core that shows at both cut ends.
        AddPart(scene, parent, "Bark", "cylinder.low", {0, 0, 0}, {0.26f, 0.56f, 0.26f},
                Rgb(0.50f, 0.32f, 0.18f), {0, 0, 90});
        // Thinner than the bark but longer, 0.6 against 0.56, so 0.02 of it sticks out at each
        // end. At equal length the ends would coincide and flicker.
        AddPart(scene, parent, "Core", "cylinder.low", {0, 0, 0}, {0.2f, 0.6f, 0.2f},
                Rgb(0.93f, 0.78f, 0.52f), {0, 0, 90});
        break;
    case ResourceType::Apple:
        AddPart(scene, parent, "Apple", "sphere.low", {0, 0, 0}, {0.42f, 0.38f, 0.42f},
                Rgb(0.88f, 0.14f, 0.12f));
        AddPart(scene, parent, "Stem", "cylinder.low", {0, 0.22f, 0}, {0.04f, 0.12f, 0.04f},
                Rgb(0.40f, 0.26f, 0.14f));
        AddPart(scene, parent, "Leaf", "sphere.low", {0.08f, 0.26f, 0}, {0.14f, 0.04f, 0.08f},
                Rgb(0.36f, 0.68f, 0.24f), {0, 0, 25});
        break;
    case ResourceType::Stone:
        AddPart(scene, parent, "Stone", "rock.1", {0, 0, 0}, {0.42f, 0.34f, 0.4f}, Rgb(0.66f, 0.68f, 0.70f));
        break;
    case ResourceType::Ore: {
        // A dark lump set with orange nuggets, as on the icon.
        AddPart(scene, parent, "Rock", "rock.2", {0, 0, 0}, {0.4f, 0.34f, 0.38f}, Rgb(0.34f, 0.30f, 0.36f));
        // Offsets near the surface of the rock, so that the lumps stand partly out of it.
        const Vec3 nuggets[] = {{0.1f, 0.13f, -0.12f}, {-0.13f, 0.08f, -0.1f}, {0.02f, 0.16f, 0.1f}};
        for (const Vec3& at : nuggets) {
            SceneObject* n =
                AddPart(scene, parent, "Nugget", "lump.0", at, Vec3{0.13f}, Rgb(0.98f, 0.62f, 0.16f));
            // A dim orange emission keeps the nuggets bright against the dark rock. The renderer
            // is used unchecked, so this relies on AddPart having put one on the object.
            n->GetComponent<MeshRenderer>()->MainMaterial().emission = Color{0.28f, 0.12f, 0, 1};
        }
        break;
    }
    case ResourceType::Coin:
        // Turned a quarter about x, so the flat faces look along z and the coin stands on its
        // edge.
        AddPart(scene, parent, "Coin", "cylinder.low", {0, 0, 0}, {0.42f, 0.06f, 0.42f},
                Rgb(0.98f, 0.80f, 0.20f), {90, 0, 0});
        break;
    case ResourceType::Plank:
        AddPart(scene, parent, "Plank", "box", {0, 0, 0}, {0.62f, 0.1f, 0.24f}, Rgb(0.88f, 0.68f, 0.42f));
        // The plank's top is at 0.05 and this strip spans 0.047 to 0.057, so it stands just proud
        // of the wood instead of sharing its surface.
        AddPart(scene, parent, "Grain", "box", {0, 0.052f, 0}, {0.5f, 0.01f, 0.04f},
                Rgb(0.74f, 0.54f, 0.32f));
        break;
    case ResourceType::Brick:
        AddPart(scene, parent, "Brick", "box", {0, 0, 0}, {0.44f, 0.2f, 0.22f}, Rgb(0.78f, 0.34f, 0.24f));
        break;
    case ResourceType::Iron:
        // An ingot: a bar with a narrower top.
        AddPart(scene, parent, "Bar", "box", {0, 0, 0}, {0.5f, 0.14f, 0.24f}, Rgb(0.58f, 0.63f, 0.70f));
        // Starts at 0.065, slightly inside the bar whose top is at 0.07, so no gap shows between
        // them.
        AddPart(scene, parent, "Top", "box", {0, 0.1f, 0}, {0.4f, 0.07f, 0.16f}, Rgb(0.70f, 0.75f, 0.82f));
        break;
    case ResourceType::Warrior:
    case ResourceType::Archer:
        // Both troops share one ball; the colour alone tells them apart, blue for the warrior and
        // green for the archer.
        AddPart(scene, parent, "Token", "sphere.low", {0, 0, 0}, Vec3{0.36f},
                type == ResourceType::Warrior ? Rgb(0.25f, 0.45f, 0.85f) : Rgb(0.30f, 0.65f, 0.30f));
        break;
    }
    // Goes over all direct children, including those that were under the parent before this call.
    // Children without a mesh are skipped.
    for (Transform* part : parent->Children())
        if (auto* mesh = part->Object().GetComponent<MeshRenderer>()) mesh->castsShadow = false;
}
} // namespace isle::content
