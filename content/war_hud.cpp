#include "content/war_hud.h"

#include "game/combat/war_hud.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_builders.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"

namespace isle::content {
namespace {
constexpr Color kPlate{0.08f, 0.10f, 0.16f, 1};
constexpr Color kWords{1, 1, 1, 1};
// Theirs are red-orange everywhere (bars, counters); the empty bar is a dark slot.
constexpr Color kRaiders{0.93f, 0.36f, 0.20f, 1};
constexpr Color kSlot{0.22f, 0.22f, 0.26f, 1};
constexpr Color kVictory{1.0f, 0.84f, 0.30f, 1};

UIImage* Plate(Scene& scene, const char* name, Transform& parent, Vec3 at, Vec2 size, Color color) {
    SceneObject* o = scene.CreateObject(name, &parent);
    o->transform.SetLocalPosition(at);
    auto* image = o->AddComponent<UIImage>();
    image->sprite = "panel";
    image->size = size;
    image->color = color;
    image->raycastTarget = false;
    return image;
}

UIText* Words(Scene& scene, Transform& parent, const char* text, float size, Vec2 box, Color color = kWords) {
    SceneObject* o = scene.CreateObject("Words", &parent);
    auto* t = o->AddComponent<UIText>();
    t->text = text;
    t->fontSize = size;
    t->size = box;
    t->color = color;
    return t;
}
} // namespace

void BuildWarHud(Scene& scene) {
    SceneObject* canvas = scene.CreateObject("WarHudCanvas");
    canvas->AddComponent<Canvas>()->sortOrder = 6;
    auto* hud = scene.CreateObject("WarHud", &canvas->transform)->AddComponent<WarHud>();
    // Under the guide's caption, right of the resource display, clear of the switches.
    SceneObject* top = AddAnchoredHolder(scene, "WarHudHolder", canvas->transform, {0, 1}, {95, -275});

    UIImage* countdown = Plate(scene, "CountdownPlate", top->transform, {0, 0, 0}, {440, 96}, kPlate);
    hud->_countdown = &countdown->Object();
    hud->_countdownText = Words(scene, countdown->Object().transform, "", 48, {420, 80});
    hud->_countdown->SetActive(false);

    UIImage* raiders = Plate(scene, "RaidersPlate", top->transform, {0, 0, 0}, {440, 110}, kPlate);
    hud->_raiders = &raiders->Object();
    SceneObject* words = scene.CreateObject("RaidersWords", &raiders->Object().transform);
    words->transform.SetLocalPosition({0, 18, 0});
    hud->_raidersText = Words(scene, *&words->transform, "", 38, {420, 50});
    Plate(scene, "RaidersSlot", raiders->Object().transform, {0, -30, 0}, {380, 22}, kSlot)->sprite = "white";
    UIImage* bar = Plate(scene, "RaidersBar", raiders->Object().transform, {0, -30, 0}, {380, 22}, kRaiders);
    bar->sprite = "white";
    bar->fill = UIImage::Fill::Horizontal;
    hud->_raidersBar = bar;
    hud->_raiders->SetActive(false);

    UIImage* victory = Plate(scene, "VictoryPlate", top->transform, {0, -60, 0}, {440, 130}, kPlate);
    hud->_victory = &victory->Object();
    Words(scene, victory->Object().transform,
          std::string(scene.GetEngine().GetWords().Get("war.victory")).c_str(), 84, {420, 110}, kVictory);
    hud->_victory->SetActive(false);

    // Theirs: red-orange, the colour of their bars and of the raiders counter.
    SceneObject* pointer = scene.CreateObject("RaidersPointer", &canvas->transform);
    auto* arrow = pointer->AddComponent<UIImage>();
    arrow->sprite = "arrow";
    arrow->size = {96, 96};
    arrow->color = kRaiders;
    arrow->raycastTarget = false;
    hud->_pointer = pointer;
    pointer->SetActive(false);
}
} // namespace isle::content
