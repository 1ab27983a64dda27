#include "content/ground_marks.h"

#include <algorithm>

#include "platform/core/scene.h"
#include "platform/render/sprite_renderer.h"

namespace isle::content {
namespace {
const Color kPadColor{1.0f, 0.84f, 0.32f, 0.95f};
const Color kPlotColor{0.86f, 0.95f, 1.0f, 0.9f};

// Flat on the ground, a hair above it so the grass does not swallow it.
SpriteRenderer* Flat(Scene& scene, SceneObject& parent, const char* name, const std::string& sprite,
                     Vec2 size, Color color, float lift) {
    SceneObject* o = scene.CreateObject(name, &parent.transform);
    o->transform.SetLocalPosition({0, lift, 0});
    o->transform.SetLocalEulerAngles({90, 0, 0});
    auto* s = o->AddComponent<SpriteRenderer>();
    s->sprite = sprite;
    s->size = size;
    s->color = color;
    return s;
}
} // namespace

void DressHandInZone(Scene& scene, SceneObject& zone, Vec2 size, const std::string& icon) {
    Flat(scene, zone, "Pad", "zone.pad", size, kPadColor, 0.05f);
    if (!icon.empty()) {
        const float side = std::min(size.x, size.y) * 0.42f;
        Flat(scene, zone, "PadIcon", icon, {side, side}, Color{1, 1, 1, 0.9f}, 0.06f);
    }
}

void DressBuildingPlot(Scene& scene, SceneObject& contour, Vec2 size) {
    Flat(scene, contour, "Plot", "site.plot", size, kPlotColor, 0.04f);
    // A faint ghost of a building standing on the plot, turned to the camera.
    SceneObject* ghost = scene.CreateObject("Ghost", &contour.transform);
    auto* look = ghost->AddComponent<SpriteRenderer>();
    look->sprite = "site.ghost";
    const float side = std::min(size.x, size.y) * 0.8f;
    look->size = {side, side};
    look->pivot = {0.5f, 0};
    look->color = Color{0.80f, 0.92f, 1.0f, 0.55f};
    look->faceCamera = true;
}
} // namespace isle::content
