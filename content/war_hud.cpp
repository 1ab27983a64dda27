/*
 * Builds the war's HUD objects once and hands them to a WarHud component through its fields. Three
 * cards, for the countdown, the raiders left and the victory, hang from one holder near the top of
 * the screen, while the pointer to the raiders hangs from the canvas itself. Everything but the
 * canvas, its WarHud and the holder starts hidden, and nothing here shows it again.
 */
#include "content/war_hud.h"

#include "content/ui_style.h"
#include "game/combat/war_hud.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_builders.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"

namespace isle::content {
namespace {
using style::Role;
constexpr Color kWords{1, 1, 1, 1};
// Theirs are red-orange everywhere (bars, counters); the empty bar is a dark slot.
constexpr Color kRaiders{0.93f, 0.36f, 0.20f, 1};
constexpr Color kSlot{0.22f, 0.22f, 0.26f, 1};
constexpr Vec2 kCardSize{460, 110};
constexpr Vec2 kBarSize{380, 22};

// Makes both the slot and the bar over it, with one position and one size, so the coloured bar
// covers the slot exactly when full.
UIImage* Bar(Scene& scene, const char* name, Transform& parent, const Color& color) {
    SceneObject* o = scene.CreateObject(name, &parent);
    o->transform.SetLocalPosition({0, -30, 0});
    auto* bar = o->AddComponent<UIImage>();
    bar->sprite = "white";
    bar->size = kBarSize;
    bar->color = color;
    bar->raycastTarget = false;
    return bar;
}

// The arrow with a dark rim under it, so it reads over sea, sand, grass and rafts alike.
SceneObject* Pointer(Scene& scene, Transform& parent) {
    // The rim is the parent and the arrow its child, so moving, turning or hiding the returned
    // object takes both along. The rim is 112 against the arrow's 96, and the difference shows as
    // the dark edge.
    SceneObject* pointer = scene.CreateObject("RaidersPointer", &parent);
    auto* rim = pointer->AddComponent<UIImage>();
    rim->sprite = "arrow";
    rim->size = {112, 112};
    rim->color = style::kTextOutline;
    rim->raycastTarget = false;
    auto* arrow = scene.CreateObject("RaidersPointerArrow", &pointer->transform)->AddComponent<UIImage>();
    arrow->sprite = "arrow";
    arrow->size = {96, 96};
    arrow->color = kRaiders;
    arrow->raycastTarget = false;
    return pointer;
}
} // namespace

void BuildWarHud(Scene& scene) {
    SceneObject* canvas = scene.CreateObject("WarHudCanvas");
    // Below the wave panels' canvas, which uses 50, so those cover the HUD.
    canvas->AddComponent<Canvas>()->sortOrder = 6;
    auto* hud = scene.CreateObject("WarHud", &canvas->transform)->AddComponent<WarHud>();
    // Under the guide's caption, right of the resource display, clear of the switches.
    SceneObject* top = AddAnchoredHolder(scene, "WarHudHolder", canvas->transform, {0, 1}, {95, -275});
    // The cards share this holder and overlap: countdown and raiders both sit at its origin, and
    // victory, 130 tall and centred 60 lower, reaches up to 5 above it. Two shown at once would
    // cover each other.
    Transform& t = top->transform;

    UIImage* countdown = style::AddBoard(scene, t, "CountdownPlate", {0, 0, 0}, kCardSize);
    hud->_countdown = &countdown->Object();
    // The words start empty and the text is kept in the hud to be filled later. The box leaves 20
    // of the card's 460 width free, and its height of 84 is one Title line, 60 times 1.4.
    hud->_countdownText = style::AddText(scene, countdown->GetTransform(), "Words", {0, 0, 0}, Role::Title,
                                         kWords, "", {440, 84});
    hud->_countdown->SetActive(false);

    UIImage* raiders = style::AddBoard(scene, t, "RaidersPlate", {0, 0, 0}, {kCardSize.x, 116});
    hud->_raiders = &raiders->Object();
    hud->_raidersText = style::AddText(scene, raiders->GetTransform(), "RaidersWords", {0, 18, 0},
                                       Role::Label, kWords, "", {440, 50});
    // The slot is made before the bar so that it lies beneath. Its pointer isn't kept, as only the
    // bar has to change.
    Bar(scene, "RaidersSlot", raiders->GetTransform(), kSlot);
    UIImage* bar = Bar(scene, "RaidersBar", raiders->GetTransform(), kRaiders);
    // A horizontal fill lets the bar show a share of its width without being resized.
    bar->fill = UIImage::Fill::Horizontal;
    hud->_raidersBar = bar;
    hud->_raiders->SetActive(false);

    UIImage* victory = style::AddBoard(scene, t, "VictoryPlate", {0, -60, 0}, {kCardSize.x, 130});
    hud->_victory = &victory->Object();
    // These words are looked up once, while building, and the hud gets no pointer to the text,
    // only to the card.
    style::AddText(scene, victory->GetTransform(), "Words", {0, 0, 0}, Role::Banner, style::kGold,
                   scene.GetEngine().GetWords().Get("war.victory"), {440, 110});
    hud->_victory->SetActive(false);

    // A child of the canvas rather than of the holder, so its position isn't shifted by the cards'
    // offset.
    hud->_pointer = Pointer(scene, canvas->transform);
    hud->_pointer->SetActive(false);
}
} // namespace isle::content
