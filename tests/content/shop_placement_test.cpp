#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "content/island_layout.h"
#include "content/scenes.h"
#include "content/shop.h"
#include "game/island/ground_cell.h"
#include "game/island/ground_controller.h"
#include "game/resources/resource_object.h"
#include "game/resources/shop_panel.h"
#include "platform/core/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/shapes.h"

namespace isle {
namespace {
// Every object of the scene, shown or not.
void ForEachObject(Scene& scene, const std::function<void(SceneObject&)>& visit) {
    std::function<void(SceneObject&)> walk = [&](SceneObject& o) {
        visit(o);
        for (Transform* child : o.transform.Children())
            walk(child->Object());
    };
    for (SceneObject* root : scene.Roots())
        walk(*root);
}

TEST(ShopPlacement, TheStandStandsOnStartingLandClearOfEveryOtherZoneAndSource) {
    Engine engine;
    content::RegisterScenes(engine);
    engine.LoadScene(content::kGameScene);
    for (int i = 0; i < 60; ++i)
        engine.Frame(1.0f / 60.0f);
    Scene& scene = engine.GetScene();
    SceneObject* zone = scene.FindObject("ShopZone");
    ASSERT_NE(zone, nullptr);
    ASSERT_NE(ShopPanel::Instance, nullptr);
    const Collider* shopZone = zone->GetComponent<Collider>();
    const Vec3 at = zone->transform.Position();

    // On a cell that is land from the first launch on.
    const GroundCell* under = nullptr;
    for (GroundCell* cell : GroundController::Instance->GroundCellsList) {
        const Vec3 c = cell->GetTransform().Position();
        if (std::abs(at.x - c.x) < content::kCellSize / 2 && std::abs(at.z - c.z) < content::kCellSize / 2)
            under = cell;
    }
    ASSERT_NE(under, nullptr);
    EXPECT_TRUE(under->IsOpenFromStart) << under->Object().name;
    EXPECT_TRUE(engine.Navigation().Walkable(at));

    // Every closed cell offered at once, so each zone stands where it will when its turn comes.
    for (GroundCell* cell : GroundController::Instance->GroundCellsList) {
        if (cell->Data.IsOpen) continue;
        cell->ReadyToOpenLinkedCells.clear();
        cell->OpenedBuildings.clear();
        cell->MinWaveNumberToOpen = 0;
        cell->CheckToEnableOpenMode();
    }
    // The character's reach (0.6) must never touch another zone while it stands in the shop's.
    const WorldShape reach = shopZone->ShapeInWorld();
    int zones = 0;
    ForEachObject(scene, [&](SceneObject& o) {
        if (&o == zone || o.tag.find("Zone") == std::string::npos) return;
        // An open cell never offers its zone again.
        for (Transform* t = &o.transform; t; t = t->Parent())
            if (const auto* cell = t->Object().GetComponent<GroundCell>(); cell && cell->Data.IsOpen) return;
        for (const auto& c : o.Components()) {
            const auto* other = dynamic_cast<const Collider*>(c.get());
            if (!other || !other->isTrigger) continue;
            ++zones;
            WorldShape grown = other->ShapeInWorld();
            if (grown.box)
                grown.half = grown.half + Vec3{0.6f};
            else
                grown.radius += 0.6f;
            grown.ComputeBounds();
            EXPECT_FALSE(Overlap(reach, grown))
                << o.transform.Parent()->Object().name << " (" << o.tag << ")";
        }
    });
    EXPECT_GT(zones, 0);
    // Nothing to chop behind the counter or on the mat.
    for (const ResourceObject* source : scene.FindAll<ResourceObject>()) {
        const Vec3 p = source->GetTransform().Position();
        const Vec3 stand = scene.FindObject("ShopStand")->transform.Position();
        EXPECT_GT(std::hypot(p.x - stand.x, p.z - stand.z), 2.5f) << source->Object().name;
        EXPECT_GT(std::hypot(p.x - at.x, p.z - at.z), 2.0f) << source->Object().name;
    }
}
} // namespace
} // namespace isle
