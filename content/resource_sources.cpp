/*
 * Turns tagged scene objects into harvestable sources and builds the on-screen inventory panel.
 * BuildResourceSources collects the tagged objects, makes the templates they share, then fits each
 * object with its components from the row of kSourceKinds that has its tag. It has to run after
 * those objects and their pieces are built, since it works on what the scene holds at that moment.
 * BuildResourceDisplay is independent of it; the two share only the list of icon names.
 */
#include "content/resource_sources.h"

#include <array>
#include <string>
#include <vector>

#include "content/art/art.h"
#include "content/art/resource_pieces.h"
#include "game/resources/resource_counter.h"
#include "game/resources/resource_object.h"
#include "game/resources/resource_ui.h"
#include "platform/core/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_effect.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text3d.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_builders.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"

namespace isle::content {
namespace {
Color Rgb(float r, float g, float b) {
    return {r, g, b, 1};
}

// What a scene editor would set on the sources of one kind.
struct SourceKind {
    // Must equal the object's tag exactly, and be unique in the table: the row is picked by this
    // text alone.
    const char* tag;
    ResourceType type;
    int countToDisablePerHit;
    int resourceCountPerHit;
    float timeToRespawn;
    // The box is chosen to stand on the source's origin: for Wood, centre height 2 minus half of 4
    // gives a bottom at 0, while Stone starts slightly below, at 0.8 - 0.9 = -0.1.
    Vec3 triggerCenter, triggerSize;
    Color hitColor;
};

// clang-format off
const SourceKind kSourceKinds[] = {
    // tag     type                 per hit  count  respawn  trigger centre / size         hit colour
    {"Wood",  ResourceType::Wood,  1,       2,     12,      {0, 2, 0},    {2.6f, 4, 2.6f}, Rgb(0.80f, 0.62f, 0.40f)},
    {"Apple", ResourceType::Apple, 1,       1,     12,      {0, 2, 0},    {3, 4, 3},       Rgb(0.45f, 0.80f, 0.30f)},
    {"Stone", ResourceType::Stone, 1,       2,     15,      {0, 0.8f, 0}, {3, 1.8f, 3},    Rgb(0.85f, 0.85f, 0.85f)},
    {"Ore",   ResourceType::Ore,   1,       2,     18,      {0, 0.9f, 0}, {3, 2, 3},       Rgb(1.00f, 0.75f, 0.30f)},
};
// clang-format on

// The icon names as the game components hold them.
const std::vector<std::string> kIcons(std::begin(kIconNames), std::end(kIconNames));

// The 1.1 scale sits on the "Look" child, so the template's root, which carries the rigid body,
// keeps its own scale untouched.
const SceneObject* PieceTemplate(Scene& scene, const SourceKind& kind) {
    SceneObject* piece = scene.CreateTemplate(std::string("FlyingPiece ") + kind.tag);
    SceneObject* look = scene.CreateObject("Look", &piece->transform);
    look->transform.SetLocalScale(Vec3{1.1f});
    BuildResourcePiece(scene, &look->transform, kind.type);
    piece->AddComponent<RigidBody>();
    return piece;
}

// One template serves all kinds, so the icon gets no sprite here; the component receives the whole
// list of icon names instead.
const SceneObject* CounterTemplate(Scene& scene) {
    SceneObject* counter = scene.CreateTemplate("ResourceCounter");
    auto* c = counter->AddComponent<ResourceCounter>();
    SceneObject* icon = scene.CreateObject("Icon", &counter->transform);
    // Big and outlined: it must read at a glance over grass, sand and sea.
    icon->transform.SetLocalPosition({-0.8f, 0, 0});
    // The icon is 1.4 wide around -0.8, so it ends at -0.1 and leaves a gap of 0.15 before the
    // left-aligned text at 0.05.
    c->_resourceIcon = icon->AddComponent<SpriteRenderer>();
    c->_resourceIcon->size = {1.4f, 1.4f};
    c->_resourceIcon->faceCamera = true;
    c->_resourceIcon->overScenery = true;
    SceneObject* text = scene.CreateObject("Text", &counter->transform);
    text->transform.SetLocalPosition({0.05f, 0, 0});
    c->_counterText = text->AddComponent<Text3D>();
    c->_counterText->characterSize = 1.6f;
    c->_counterText->align = TextAlign::Left;
    c->_counterText->color = Color{1, 0.96f, 0.72f, 1};
    c->_counterText->outline = Color{0.16f, 0.10f, 0.04f, 1};
    c->_counterText->faceCamera = true;
    // A count that pops from a tree shows in front of its crown, never inside it.
    c->_counterText->overScenery = true;
    c->_resourcesCollection = kIcons;
    return counter;
}

// Expects pieces to be filled already: children added to it later do not get into the source's
// list. The two templates are kept as pointers and shared between sources, so they must not be
// changed for the sake of one source.
void MakeSource(Scene& scene, SceneObject& root, Transform& pieces, const SourceKind& kind,
                const SceneObject* flyingPiece, const SceneObject* counter) {
    auto* source = root.AddComponent<ResourceObject>();
    source->_resourceType = kind.type;
    source->_cellsContainer = &pieces;
    // Walks the children from last to first, the order in which they are to disappear. The test
    // compares before it decrements, so three children give 2, 1, 0, and an empty container skips
    // the body instead of wrapping the unsigned index.
    for (size_t i = pieces.ChildCount(); i-- > 0;)
        source->_cells.push_back(&pieces.Child(i)->Object());
    source->_countToDisablePerHit = kind.countToDisablePerHit;
    source->_resourcePrefab = flyingPiece;
    source->_resourceCountPerHit = kind.resourceCountPerHit;
    source->_timeToRespawn = kind.timeToRespawn;
    // The same collider serves as the source's trigger and as its _healthCollider; there is no
    // second shape to keep in step with it.
    auto* trigger = root.AddComponent<Collider>();
    trigger->isTrigger = true;
    trigger->center = kind.triggerCenter;
    trigger->size = kind.triggerSize;
    source->_healthCollider = trigger;
    // The effect hangs from the root, not from the pieces container, so it can't be mistaken for a
    // piece of the source.
    auto* fx = scene.CreateObject("HitFx", &root.transform)->AddComponent<ParticleEffect>();
    fx->color = kind.hitColor;
    fx->duration = 0.5f;
    source->_fxHit = fx;
    source->_counterPrefab = counter;
}

// Searches depth first and stops at a match, so a tagged object nested inside a source is not
// collected separately. An object with a known tag but no "Pieces" child is not a source itself,
// yet its children are still searched.
void CollectTagged(SceneObject& object, std::vector<SceneObject*>& out) {
    for (const SourceKind& kind : kSourceKinds)
        if (object.tag == kind.tag && object.transform.FindChild("Pieces")) {
            out.push_back(&object);
            return;
        }
    for (Transform* child : object.transform.Children())
        CollectTagged(child->Object(), out);
}
} // namespace

void BuildResourceSources(Scene& scene) {
    // The search is finished before anything is built, because templates and hit effects add
    // objects to the very hierarchy being walked. Templates are skipped so that they don't become
    // sources themselves.
    std::vector<SceneObject*> found;
    for (SceneObject* root : scene.Roots())
        if (!root->IsTemplate()) CollectTagged(*root, found);
    // Without sources no templates are made, so the scene stays as it was.
    if (found.empty()) return;

    const SceneObject* counter = CounterTemplate(scene);
    // Runs parallel to kSourceKinds: pieces[k] belongs to row k. Each row gets its template, even
    // when no source of that kind was found.
    std::array<const SceneObject*, std::size(kSourceKinds)> pieces{};
    for (size_t k = 0; k < std::size(kSourceKinds); ++k)
        pieces[k] = PieceTemplate(scene, kSourceKinds[k]);
    for (SceneObject* object : found)
        for (size_t k = 0; k < std::size(kSourceKinds); ++k)
            if (object->tag == kSourceKinds[k].tag)
                MakeSource(scene, *object, *object->transform.FindChild("Pieces"), kSourceKinds[k], pieces[k],
                           counter);
}

void BuildResourceDisplay(Scene& scene) {
    SceneObject* canvas = scene.CreateObject("ResourceCanvas");
    canvas->AddComponent<Canvas>();
    // The display hangs from the top-left corner; the panel slides relative to it.
    SceneObject* corner = AddAnchoredHolder(scene, "ResourceCorner", canvas->transform, {-1, 1});
    // With a width of 170 around x = 95 the panel spans 10 to 180, which keeps it 10 units off the
    // corner's left edge.
    SceneObject* panel = scene.CreateObject("ResourceDisplay", &corner->transform);
    // The panel's top edge stays about 110 units under the top of the screen as it grows.
    panel->transform.SetLocalPosition({95, -325, 0});
    auto* image = panel->AddComponent<UIImage>();
    // Dark enough that white counts read over the brightest sand and sky behind it.
    image->color = {0.08f, 0.10f, 0.16f, 0.82f};
    image->size = {170, 0};
    // Off here and on the icons, so that the display doesn't catch touches meant for what lies
    // behind it.
    image->raycastTarget = false;

    auto* ui = canvas->AddComponent<ResourceUI>();
    ui->_resourcePanelTransform = &panel->transform;
    // Row i takes icon i and slot i of both ResourceUI arrays, so all three must keep the same
    // order. The icon lookup is unchecked: kRows must not exceed the number of icon names.
    for (int i = 0; i < ResourceUI::kRows; ++i) {
        SceneObject* row = scene.CreateObject("ResourceRow " + std::to_string(i), &panel->transform);
        row->SetActive(false); // shown once the inventory is loaded
        auto* icon = scene.CreateObject("Icon", &row->transform)->AddComponent<UIImage>();
        icon->sprite = kIcons[static_cast<size_t>(i)];
        icon->size = {52, 52};
        icon->raycastTarget = false;
        // Icon and count touch without overlapping: the icon covers -74 to -22, and the count's
        // box of 100 around 28 covers -22 to 78. Both fit in the panel's half width of 85.
        icon->GetTransform().SetLocalPosition({-48, 0, 0});
        auto* text = scene.CreateObject("Count", &row->transform)->AddComponent<UIText>();
        text->GetTransform().SetLocalPosition({28, 0, 0});
        text->size = {100, 52};
        text->fontSize = 40;
        text->align = UIText::Align::Left;
        ui->_resourcePanels[static_cast<size_t>(i)] = row;
        ui->_resourceCountersText[static_cast<size_t>(i)] = text;
    }
}
} // namespace isle::content
