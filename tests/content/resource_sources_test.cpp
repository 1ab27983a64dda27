/*
 * Builds small scenes by hand and checks what the content builders make of them. Tagged things
 * with child pieces go through BuildResourceSources, and the components it attached are read back
 * from the same objects. The resource display is built inside a scene build instead, and its rows
 * are then reached through ResourceUI::Instance.
 */
#include <gtest/gtest.h>

#include "content/resource_sources.h"
#include "game/resources/resource_object.h"
#include "game/resources/resource_ui.h"
#include "platform/core/engine.h"
#include "platform/physics/collider.h"

namespace isle {
namespace {
// The pieces are created in the order given, so the last name is the top one. An empty list
// returns early and leaves the thing with no "Pieces" child at all.
SceneObject* Thing(Scene& scene, Transform* parent, const char* tag,
                   std::initializer_list<const char*> pieces) {
    SceneObject* o = scene.CreateObject(tag, parent);
    o->tag = tag;
    if (pieces.size() == 0) return o;
    SceneObject* container = scene.CreateObject("Pieces", &o->transform);
    for (const char* name : pieces)
        scene.CreateObject(name, &container->transform);
    return o;
}

TEST(ResourceSourcesContent, EveryTaggedThingWithPiecesBecomesASourceThatShrinksFromTheTop) {
    Engine engine;
    Scene& scene = engine.GetScene();
    SceneObject* cell = scene.CreateObject("Cell 0,0");
    SceneObject* tree = Thing(scene, &cell->transform, "Wood", {"Trunk", "Crown0", "Crown1"});
    SceneObject* ore = Thing(scene, &cell->transform, "Ore", {"Rock0", "Vein0"});
    SceneObject* bush = Thing(scene, &cell->transform, "", {"Leaves"});
    SceneObject* bare = Thing(scene, &cell->transform, "Stone", {});
    content::BuildResourceSources(scene);

    auto* wood = tree->GetComponent<ResourceObject>();
    ASSERT_NE(wood, nullptr);
    EXPECT_EQ(wood->_resourceType, ResourceType::Wood);
    ASSERT_EQ(wood->_cells.size(), 3u);
    // The cells run opposite to creation order: Trunk, Crown0, Crown1 puts Crown1 at index 0 and
    // Trunk at index 2.
    EXPECT_EQ(wood->_cells[0]->name, "Crown1");
    EXPECT_EQ(wood->_cells[2]->name, "Trunk");
    EXPECT_EQ(wood->_cellsContainer, tree->transform.FindChild("Pieces"));
    ASSERT_NE(wood->_healthCollider, nullptr);
    EXPECT_TRUE(wood->_healthCollider->isTrigger);
    EXPECT_EQ(&wood->_healthCollider->Object(), tree);
    EXPECT_NE(wood->_resourcePrefab, nullptr);
    EXPECT_NE(wood->_counterPrefab, nullptr);
    EXPECT_NE(wood->_fxHit, nullptr);
    ASSERT_NE(ore->GetComponent<ResourceObject>(), nullptr);
    EXPECT_EQ(ore->GetComponent<ResourceObject>()->_resourceType, ResourceType::Ore);
    EXPECT_NE(ore->GetComponent<ResourceObject>()->_resourcePrefab, wood->_resourcePrefab);
    EXPECT_EQ(bush->GetComponent<ResourceObject>(), nullptr);
    // A tag alone is not enough: without pieces the thing gets no component.
    EXPECT_EQ(bare->GetComponent<ResourceObject>(), nullptr);

    // One frame runs before the health is read; three pieces then give a total of 3.
    engine.Frame(1.0f / 60);
    EXPECT_EQ(wood->TotalHealth(), 3);
}

TEST(ResourceSourcesContent, TheDisplayHasARowForEveryKindHiddenUntilLoaded) {
    Engine engine;
    engine.GetScene().BeginBuild("Hud"); // as a scene load runs a builder
    content::BuildResourceDisplay(engine.GetScene());
    engine.GetScene().EndBuild();
    ResourceUI* ui = ResourceUI::Instance;
    ASSERT_NE(ui, nullptr);
    for (int i = 0; i < ResourceUI::kRows; ++i) {
        ASSERT_NE(ui->_resourcePanels[i], nullptr);
        ASSERT_NE(ui->_resourceCountersText[i], nullptr);
        EXPECT_FALSE(ui->_resourcePanels[i]->ActiveSelf());
    }
    // No frame has run since the build, so this compares the default with the place the panel was
    // built at.
    EXPECT_EQ(ui->DefaultPanelPos(), ui->_resourcePanelTransform->LocalPosition());
}
} // namespace
} // namespace isle
