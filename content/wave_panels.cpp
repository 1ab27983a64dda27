/*
 * Builds the two panels that end a wave, one for a win and one for a loss, on a shared canvas.
 * Each builder puts the panel's component on a centred holder, creates the pictures, texts and
 * button under it, and stores pointers to them in the component's fields. The win builder also
 * copies each wave's prizes from kWaveTunings into the panel's lists and makes a pool of pieces
 * and labels for the prize flight. The visible parts start inactive or fully transparent, so a
 * freshly built panel shows nothing.
 */
#include "content/wave_panels.h"

#include <string>

#include "content/art/art.h"
#include "content/ui_style.h"
#include "content/war_tuning.h"
#include "content/wave_panels_art.h"
#include "game/combat/wave_lose_panel.h"
#include "game/combat/wave_win_panel.h"
#include "game/combat/wave_win_panel_flight.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_builders.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"

namespace isle::content {
namespace {
using RT = ResourceType;
using style::Role;
constexpr Color kLoseTitle{1, 0.55f, 0.5f, 1};
// Matches the length of WaveTuning::prizes; a longer prize list there would need more slots here.
constexpr int kPrizeSlots = 4;
constexpr Vec2 kSlotSize{150, 176};
constexpr float kSlotGap = 18;
constexpr Vec2 kPanelButton{400, 124};
constexpr int kFlyingPieces = 12;

SceneObject* Holder(Scene& scene, Transform& parent, const char* name, const Vec3& at) {
    SceneObject* o = scene.CreateObject(name, &parent);
    o->transform.SetLocalPosition(at);
    return o;
}

// Plain pictures stay out of hit tests, so they take no taps meant for the button.
UIImage* Image(Scene& scene, Transform& parent, const char* name, const Vec3& at, const Vec2& size,
               const Color& color, const char* sprite = "white") {
    auto* image = Holder(scene, parent, name, at)->AddComponent<UIImage>();
    image->sprite = sprite;
    image->size = size;
    image->color = color;
    image->raycastTarget = false;
    return image;
}

// Everything stands in a column down the middle, narrow where the resource display runs
// down the top-left corner and wide only below it, so nothing is drawn over the display.
WaveWinPanel* BuildWinPanel(Scene& scene, Transform& canvas) {
    SceneObject* centre = AddAnchoredHolder(scene, "WaveWinPanel", canvas, {0, 0});
    Transform& c = centre->transform;
    auto* win = centre->AddComponent<WaveWinPanel>();
    // Made first, to lie behind the rest of the panel. It stays active, unlike the parts switched
    // off below, but its alpha of 0 keeps it unseen until its colour changes.
    win->_blackBackground = AddFullScreenImage(scene, "WinBackground", c, {0, 0, 0, 0}, false);
    win->_chestGlow = &Image(scene, c, "ChestGlow", {0, 215, 0}, {430, 430}, {1, 0.85f, 0.35f, 0.5f}, "glow")
                           ->GetTransform();
    UIImage* chest = Image(scene, c, "Chest", {0, 215, 0}, {280, 252}, {1, 1, 1, 1}, kChestClosedSprite);
    win->_chest = &chest->GetTransform();
    win->_chestImage = chest;
    // The panel holds both sprite names, so the chest can be opened by changing the picture on the
    // same image.
    win->_chestClosedSprite = kChestClosedSprite;
    win->_chestOpenSprite = kChestOpenSprite;
    win->_waveCompleteText =
        style::AddText(scene, c, "WaveCompleteText", {0, -5, 0}, Role::Title, style::kGold);
    // The words are fixed here, so the panel keeps only the transform; the wave-complete text
    // above starts empty and is kept as a text to be filled.
    win->_rewardSignText = &style::AddText(scene, c, "RewardSignText", {0, -80, 0}, Role::Label, {1, 1, 1, 1},
                                           scene.GetEngine().GetWords().Get("wave_win.reward"))
                                ->GetTransform();
    SceneObject* prizes = Holder(scene, c, "RewardPanel", {0, -225, 0});
    win->_rewardPanel = &prizes->transform;
    for (int i = 0; i < kPrizeSlots; ++i) {
        // Centres the row on the holder: slots are 168 apart (150 plus a gap of 18), so the four
        // stand at -252, -84, 84 and 252. With half a slot on each side the row is 654 wide,
        // inside the 720 reference width.
        const float x = (static_cast<float>(i) - (kPrizeSlots - 1) * 0.5f) * (kSlotSize.x + kSlotGap);
        SceneObject* slot = Holder(scene, prizes->transform, "RewardSlot", {x, 0, 0});
        style::AddPlate(scene, slot->transform, "Back", {0, 0, 0}, kSlotSize, style::kCream);
        // The first icon is a placeholder. Icon, count and slot are pushed once per pass, so one
        // index names the same slot in all three lists.
        win->_rewardSigns.push_back(
            Image(scene, slot->transform, "Icon", {0, 26, 0}, {84, 84}, {1, 1, 1, 1}, kIconNames[0]));
        UIText* count = style::AddText(scene, slot->transform, "Count", {0, -52, 0}, Role::Number,
                                       style::kInk, "", {kSlotSize.x - 20, 56});
        // The dark rim AddText gives is meant for light words; this count is dark ink on a cream
        // plate, so the rim is made transparent.
        count->outline = {0, 0, 0, 0};
        win->_rewardCounters.push_back(count);
        win->_rewardCounterPanels.push_back(slot);
    }
    // Copied in its original order, so an index into kIconNames means the same icon here.
    win->_rewardIconsCollection.assign(std::begin(kIconNames), std::end(kIconNames));
    const style::Button collect =
        style::AddButton(scene, c, "GetRewardButton", {0, -430, 0}, kPanelButton,
                         scene.GetEngine().GetWords().Get("wave_win.collect"), style::kGo, {}, Role::Title);
    // The button was made with an empty click function; this binds the tap to the panel's own
    // method.
    collect.button->Calls<&WaveWinPanel::GetButtonClick>(*win);
    win->_getRewardButton = &collect.plate->GetTransform();
    // One list of types and one of counts per wave, picked by the wave's index. Both arrays have
    // four entries, so kTunedWaves may not pass four without a new list in each.
    std::vector<RT>* types[] = {&win->_firstPrizeTypes, &win->_secondPrizeTypes, &win->_thirdPrizeTypes,
                                &win->_fourthPrizeTypes};
    std::vector<int>* counts[] = {&win->_firstPrizesCount, &win->_secondPrizesCount, &win->_thirdPrizesCount,
                                  &win->_fourthPrizesCount};
    for (int wave = 0; wave < kTunedWaves; ++wave)
        for (const Prize& prize : kWaveTunings[wave].prizes) {
            // Entries left out of a wave's braces are zero, so a count of 0 marks the end. The
            // first wave gives 30 coins and 5 planks and stops at its third entry; the third wave
            // fills all four and ends with the array. The break leaves only this wave's loop.
            if (prize.count <= 0) break;
            // Type and count are pushed together, so the two lists of a wave stay the same length
            // and match by index.
            types[wave]->push_back(prize.type);
            counts[wave]->push_back(prize.count);
        }
    // Only the parts are switched off. The holder stays active, and with it the panel's component,
    // the background and the flight layer made next.
    for (Transform* part : {win->_chestGlow, win->_chest, &win->_waveCompleteText->GetTransform(),
                            win->_rewardSignText, win->_rewardPanel, win->_getRewardButton})
        part->Object().SetActive(false);

    // Over the panel and the display, and left up while the panel slides away.
    SceneObject* flightLayer = Holder(scene, c, "RewardFlight", {0, 0, 0});
    auto* flight = flightLayer->AddComponent<WaveWinPanelFlight>();
    // The pieces are made in advance and hidden, with a placeholder icon, so the flight has a
    // fixed pool of twelve to draw on.
    for (int i = 0; i < kFlyingPieces; ++i) {
        UIImage* piece = Image(scene, flightLayer->transform, "FlyingPrize", {0, 0, 0}, {72, 72},
                               {1, 1, 1, 1}, kIconNames[0]);
        piece->Object().SetActive(false);
        flight->_pieces.push_back(piece);
    }
    // One flying count for each prize slot. It keeps its outline, as it has no plate behind it.
    for (int i = 0; i < kPrizeSlots; ++i) {
        UIText* label = style::AddText(scene, flightLayer->transform, "PrizeCount", {0, 0, 0}, Role::Number,
                                       style::kGold, "", {200, 60});
        label->align = UIText::Align::Left;
        label->Object().SetActive(false);
        flight->_countLabels.push_back(label);
    }
    win->_flight = flight;
    return win;
}

// Works like the win panel, with fewer parts: a message, advice and a button that calls
// ReviveButtonClick. The panel comes back with its background transparent and the message and
// button hidden.
WaveLosePanel* BuildLosePanel(Scene& scene, Transform& canvas) {
    SceneObject* centre = AddAnchoredHolder(scene, "WaveLosePanel", canvas, {0, 0});
    Transform& c = centre->transform;
    auto* lose = centre->AddComponent<WaveLosePanel>();
    lose->_blackBackground = AddFullScreenImage(scene, "LoseBackground", c, {0, 0, 0, 0}, false);
    lose->_waveLoseText = style::AddText(scene, c, "WaveLoseText", {0, 120, 0}, Role::Title, kLoseTitle,
                                         scene.GetEngine().GetWords().Get("wave_lose.title"));
    // Under the message and moving with it: what would have helped.
    lose->_adviceText = style::AddText(scene, lose->_waveLoseText->GetTransform(), "Advice", {0, -130, 0},
                                       Role::Label, {1, 1, 1, 1}, "", {640, 120});
    const style::Button revive =
        style::AddButton(scene, c, "ReviveButton", {0, -260, 0}, kPanelButton,
                         scene.GetEngine().GetWords().Get("wave_lose.revive"), style::kWarm, {}, Role::Title);
    revive.button->Calls<&WaveLosePanel::ReviveButtonClick>(*lose);
    lose->_reviveButton = &revive.plate->GetTransform();
    // Hiding the message hides the advice too, as its child, so the advice needs no switch of its
    // own.
    lose->_waveLoseText->Object().SetActive(false);
    lose->_reviveButton->Object().SetActive(false);
    return lose;
}
} // namespace

WavePanels BuildWavePanels(Scene& scene) {
    SceneObject* canvas = scene.CreateObject("WavePanelsCanvas");
    // Over the HUD and the settings switches, under the game canvas's curtain.
    canvas->AddComponent<Canvas>()->sortOrder = 50;
    // Braces are evaluated left to right, so the win panel is built before the lose panel, in the
    // order of WavePanels' fields.
    return {BuildWinPanel(scene, canvas->transform), BuildLosePanel(scene, canvas->transform)};
}
} // namespace isle::content
