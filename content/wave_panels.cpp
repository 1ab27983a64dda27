/*
 * Builds the panels shown when a wave is won or lost, both on one canvas. Small helpers create the
 * images, texts and buttons, and the two builders store pointers to them in the WaveWinPanel and
 * WaveLosePanel components. The win builder also copies each wave's prizes from kWaveTunings into
 * the panel's lists. The panel objects stay active while their visible parts are switched off at
 * the end of the build.
 */
#include "content/wave_panels.h"

#include <string>

#include "content/art/art.h"
#include "content/war_tuning.h"
#include "game/combat/wave_lose_panel.h"
#include "game/combat/wave_win_panel.h"
#include "platform/core/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_builders.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"

namespace isle::content {
namespace {
using RT = ResourceType;
constexpr Color kPanelDark{0.1f, 0.1f, 0.16f, 0.9f};
constexpr Color kTitle{1, 0.86f, 0.35f, 1};
constexpr Color kOutline{0.1f, 0.06f, 0.02f, 1};
// Must be no smaller than the prize array in WaveTuning, which also holds four, or a full prize
// list would have too few slots.
constexpr int kPrizeSlots = 4;
constexpr float kSlotSize = 130, kSlotGap = 20;

SceneObject* Holder(Scene& scene, Transform& parent, const char* name, Vec3 at) {
    SceneObject* o = scene.CreateObject(name, &parent);
    o->transform.SetLocalPosition(at);
    return o;
}

UIImage* Image(Scene& scene, Transform& parent, const char* name, Vec3 at, Vec2 size, Color color,
               const char* sprite = "white") {
    auto* image = Holder(scene, parent, name, at)->AddComponent<UIImage>();
    image->sprite = sprite;
    image->size = size;
    image->color = color;
    // Pictures made here take no touches, so one that overlaps a button cannot swallow its tap.
    image->raycastTarget = false;
    return image;
}

UIText* Text(Scene& scene, Transform& parent, const char* name, Vec3 at, float size, Color color,
             const std::string& words = "") {
    auto* text = Holder(scene, parent, name, at)->AddComponent<UIText>();
    text->text = words;
    text->fontSize = size;
    text->color = color;
    // The box grows with the font: size 54 gives a height of about 76. The width is fixed, so
    // narrower places have to set their own size afterwards.
    text->size = {680, size * 1.4f};
    text->outline = kOutline;
    return text;
}

// A wide button: a coloured bar with its word, running `onClick`.
Transform* Button(Scene& scene, Transform& parent, const char* name, Vec3 at, const char* words, Color color,
                  std::function<void()> onClick) {
    SceneObject* o = Holder(scene, parent, name, at);
    // Made directly and not through Image, which would turn off raycastTarget.
    auto* back = o->AddComponent<UIImage>();
    back->size = {380, 120};
    back->color = color;
    auto* button = o->AddComponent<UIButton>();
    // The area that reacts to a tap is kept equal to the bar that is drawn.
    button->size = back->size;
    button->onClick = std::move(onClick);
    Text(scene, o->transform, "Label", {0, 0, 0}, 54, {1, 1, 1, 1}, words);
    return &o->transform;
}

// The chest picture: a box with a gold band and an open lid.
Transform* ChestPicture(Scene& scene, Transform& parent, Vec3 at) {
    SceneObject* chest = Holder(scene, parent, "Chest", at);
    Image(scene, chest->transform, "Box", {0, -30, 0}, {230, 140}, {0.55f, 0.33f, 0.14f, 1});
    Image(scene, chest->transform, "Lid", {0, 70, 0}, {240, 60}, {0.45f, 0.26f, 0.1f, 1});
    // The box reaches up to y 40, where the lid begins; the gold, from 27 to 53, lies across that
    // seam.
    Image(scene, chest->transform, "Gold", {0, 40, 0}, {200, 26}, {0.98f, 0.8f, 0.25f, 1});
    Image(scene, chest->transform, "Band", {0, -30, 0}, {30, 140}, {0.98f, 0.78f, 0.22f, 1});
    return &chest->transform;
}

WaveWinPanel* BuildWinPanel(Scene& scene, Transform& canvas) {
    SceneObject* centre = AddAnchoredHolder(scene, "WaveWinPanel", canvas, {0, 0});
    Transform& c = centre->transform;
    auto* win = centre->AddComponent<WaveWinPanel>();
    // Starts fully transparent, and is not among the parts switched off below.
    win->_blackBackground = AddFullScreenImage(scene, "WinBackground", c, {0, 0, 0, 0}, false);
    // Shares the chest's centre and is created before it. The panel keeps only the transform.
    win->_chestGlow =
        &Image(scene, c, "ChestGlow", {0, 250, 0}, {420, 420}, {1, 0.85f, 0.35f, 0.45f}, "circle")
             ->GetTransform();
    win->_chest = ChestPicture(scene, c, {0, 250, 0});
    win->_waveCompleteText = Text(scene, c, "WaveCompleteText", {0, 500, 0}, 66, kTitle);
    win->_rewardSignText =
        &Text(scene, c, "RewardSignText", {0, 60, 0}, 44, {1, 1, 1, 1}, "YOUR REWARD")->GetTransform();
    SceneObject* prizes = Holder(scene, c, "RewardPanel", {0, -110, 0});
    win->_rewardPanel = &prizes->transform;
    for (int i = 0; i < kPrizeSlots; ++i) {
        // Centres the row on the panel. With a step of 150 the four slots stand at -225, -75, 75
        // and 225.
        const float x = (static_cast<float>(i) - (kPrizeSlots - 1) * 0.5f) * (kSlotSize + kSlotGap);
        SceneObject* slot = Holder(scene, prizes->transform, "RewardSlot", {x, 0, 0});
        Image(scene, slot->transform, "Back", {0, 0, 0}, {kSlotSize, kSlotSize + 40}, kPanelDark);
        // The first icon only fills the slot for now. Icons, counters and slot objects are added
        // once per turn, so the same index in the three lists means the same slot.
        win->_rewardSigns.push_back(
            Image(scene, slot->transform, "Icon", {0, 22, 0}, {86, 86}, {1, 1, 1, 1}, kIconNames[0]));
        win->_rewardCounters.push_back(Text(scene, slot->transform, "Count", {0, -50, 0}, 40, {1, 1, 1, 1}));
        // Replaces the default width of 680, which would reach across the neighbouring slots.
        win->_rewardCounters.back()->size = {kSlotSize, 56};
        win->_rewardCounterPanels.push_back(slot);
    }
    win->_rewardIconsCollection.assign(std::begin(kIconNames), std::end(kIconNames));
    // The button's action keeps a plain pointer to the panel, so the panel has to live as long as
    // the button, which is a child of its object.
    win->_getRewardButton = Button(scene, c, "GetRewardButton", {0, -360, 0}, "COLLECT",
                                   {0.2f, 0.68f, 0.3f, 1}, [win] { win->GetButtonClick(); });
    // One list per wave, indexed from 0. There are four, so a fifth row in kWaveTunings would need
    // another field here and in the counts.
    std::vector<RT>* types[] = {&win->_firstPrizeTypes, &win->_secondPrizeTypes, &win->_thirdPrizeTypes,
                                &win->_fourthPrizeTypes};
    std::vector<int>* counts[] = {&win->_firstPrizesCount, &win->_secondPrizesCount, &win->_thirdPrizesCount,
                                  &win->_fourthPrizesCount};
    for (int wave = 0; wave < kTunedWaves; ++wave)
        for (const Prize& prize : kWaveTunings[wave].prizes) {
            // Prizes left out of a table row are zero, and the first zero ends the list: wave 1
            // gives Coin 30 and Plank 5, then stops.
            if (prize.count <= 0) break;
            types[wave]->push_back(prize.type);
            // Type and count are added together, so the same index in both lists is one prize.
            counts[wave]->push_back(prize.count);
        }
    // Done last, once every part exists. Each part is switched off by itself, and the panel's own
    // object remains active.
    for (Transform* part : {win->_chestGlow, win->_chest, &win->_waveCompleteText->GetTransform(),
                            win->_rewardSignText, win->_rewardPanel, win->_getRewardButton})
        part->Object().SetActive(false);
    return win;
}

WaveLosePanel* BuildLosePanel(Scene& scene, Transform& canvas) {
    SceneObject* centre = AddAnchoredHolder(scene, "WaveLosePanel", canvas, {0, 0});
    Transform& c = centre->transform;
    auto* lose = centre->AddComponent<WaveLosePanel>();
    lose->_blackBackground = AddFullScreenImage(scene, "LoseBackground", c, {0, 0, 0, 0}, false);
    lose->_waveLoseText =
        Text(scene, c, "WaveLoseText", {0, 220, 0}, 66, {1, 0.45f, 0.4f, 1}, "THE RAIDERS WON");
    // As on the win panel, the action holds a plain pointer to the component that owns the button.
    lose->_reviveButton = Button(scene, c, "ReviveButton", {0, -260, 0}, "REVIVE", {0.85f, 0.5f, 0.15f, 1},
                                 [lose] { lose->ReviveButtonClick(); });
    // Only the text and the button are hidden; the background stays active with zero opacity.
    lose->_waveLoseText->Object().SetActive(false);
    lose->_reviveButton->Object().SetActive(false);
    return lose;
}
} // namespace

WavePanels BuildWavePanels(Scene& scene) {
    SceneObject* canvas = scene.CreateObject("WavePanelsCanvas");
    // Over the HUD and the settings switches, under the game canvas's curtain.
    canvas->AddComponent<Canvas>()->sortOrder = 50;
    // Values in braces are evaluated from left to right, so the win panel is created on the canvas
    // before the lose panel.
    return {BuildWinPanel(scene, canvas->transform), BuildLosePanel(scene, canvas->transform)};
}
} // namespace isle::content
