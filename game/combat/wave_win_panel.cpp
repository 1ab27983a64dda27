/*
 * Presents a won wave's prizes and pays them into the inventory when the button is pressed.
 * OnCreated records the scene's layout and moves the parts away; ShowWinPanel brings them back and
 * fills the prize tiles, and GetButtonClick hides the panel, pays, and launches the flight towards
 * the resource rows. Both look the prizes up through PrizesOf by the current wave, so what is
 * shown and what is paid come from the same table as long as the wave does not change in between.
 * The _collected flag allows one payment for each showing.
 */
#include "game/combat/wave_win_panel.h"

#include "game/combat/endless_tide.h"
#include "game/combat/outcome_panel_motion.h"
#include "game/combat/wave_win_panel_flight.h"
#include "game/core/game_controller.h"
#include "game/island/resource_delivery.h"
#include "game/motion/vesk_library.h"
#include "game/motion/vesk_steps.h"
#include "game/player/haptic_manager.h"
#include "game/player/sound_manager.h"
#include "game/resources/resource_ui.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_layout.h"
#include "platform/ui/ui_text.h"

namespace isle {
namespace {
Routine ChangeImageSpriteDelay(RoutineTarget<UIImage> image, std::string sprite, float delay) {
    co_await WaitSeconds(delay);
    // The image is looked up again after the wait, because it may be gone by then; in that case
    // nothing is changed.
    if (UIImage* i = image.Get()) i->sprite = sprite;
}
} // namespace

WaveWinPanel* WaveWinPanel::Instance = nullptr;

WaveWinPanel::~WaveWinPanel() {
    // A newer panel that has registered itself in the meantime keeps its place.
    if (Instance == this) Instance = nullptr;
}

// Every position and scale has to be read before the part is moved or shrunk below, since these
// stored values are the targets ShowWinPanel animates to. The button is parked on the opposite
// side from the other parts.
void WaveWinPanel::OnCreated() {
    Instance = this;
    _chestGlowPos = _chestGlow->LocalPosition();
    _chestPos = _chest->LocalPosition();
    _waveCompleteTextPos = _waveCompleteText->GetTransform().LocalPosition();
    _rewardSignTextPos = _rewardSignText->LocalPosition();
    _getRewardButtonPos = _getRewardButton->LocalPosition();
    _rewardPanelScale = _rewardPanel->LocalScale();
    for (SceneObject* slot : _rewardCounterPanels)
        _slotPositions.push_back(slot->transform.LocalPosition());

    _chestGlow->SetLocalPosition(_chestGlowPos + kPanelOffScreen);
    _chest->SetLocalPosition(_chestPos + kPanelOffScreen);
    _waveCompleteText->GetTransform().SetLocalPosition(_waveCompleteTextPos + kPanelOffScreen);
    _rewardSignText->SetLocalPosition(_rewardSignTextPos + kPanelOffScreen);
    _getRewardButton->SetLocalPosition(_getRewardButtonPos - kPanelOffScreen);
    _rewardPanel->SetLocalScale(Vec3{0});
}

void WaveWinPanel::RemapReferences(const CloneMap& map) {
    map.Remap(_chestImage);
    map.Remap(_flight);
}

// Spreads the shown tiles evenly around x = 0, spaced as the first two slots are in the scene.
// With a step of 100, three tiles stand at -100, 0 and 100, and two at -50 and 50. It works from
// the stored slot positions, so repeated showings do not drift, and y and z stay as the scene has
// them. With fewer than two slots there is no step to measure, and nothing moves.
void WaveWinPanel::CentrePrizeSlots(size_t shown) {
    if (shown == 0 || _slotPositions.size() < 2) return;
    const float step = _slotPositions[1].x - _slotPositions[0].x;
    for (size_t i = 0; i < shown && i < _rewardCounterPanels.size(); ++i) {
        Vec3 at = _slotPositions[i];
        at.x = (static_cast<float>(i) - static_cast<float>(shown - 1) * 0.5f) * step;
        _rewardCounterPanels[i]->transform.SetLocalPosition(at);
    }
}

void WaveWinPanel::FlyPrizes(const PrizeTable& table) {
    const ResourceUI* display = ResourceUI::Instance;
    if (!_flight || !display) return;
    const Vec2 screen = GetEngine().ScreenSize();
    const SceneObject& frame = _flight->Object();
    // Start and end points are both converted into the canvas space of the flight's own object, so
    // that they can be used together in one Launch.
    auto onCanvas = [&](const SceneObject& o) {
        return ScreenToCanvas(frame, ScreenRect(o, {0, 0}, screen).centre, screen);
    };
    for (size_t i = 0; i < table.counts->size() && i < table.types->size() && i < _rewardSigns.size(); ++i) {
        const size_t row = static_cast<size_t>(Index((*table.types)[i]));
        // Rows are indexed by resource type, so a prize whose type has no row in the display is
        // skipped and does not fly.
        if (row >= display->_resourcePanels.size() || !display->_resourcePanels[row]) continue;
        const SceneObject& target = *display->_resourcePanels[row];
        const Vec2 to = onCanvas(target) + Vec2{-40, 0};
        _flight->Launch(_rewardSigns[i]->sprite, (*table.counts)[i], onCanvas(_rewardSigns[i]->Object()), to,
                        to + Vec2{230, 0});
    }
}

// Points the table at this panel's own vectors without copying them, so it must not outlive the
// panel. Waves 0 to 3 have fixed tables; later ones reuse the fourth's types with scaled counts if
// _tidePrizes is set. On false the table is left untouched and must not be read.
bool WaveWinPanel::PrizesOf(int wave, PrizeTable& table) {
    switch (wave) {
    case 0:
        table = {&_firstPrizeTypes, &_firstPrizesCount};
        return true;
    case 1:
        table = {&_secondPrizeTypes, &_secondPrizesCount};
        return true;
    case 2:
        table = {&_thirdPrizeTypes, &_thirdPrizesCount};
        return true;
    case 3:
        table = {&_fourthPrizeTypes, &_fourthPrizesCount};
        return true;
    default:
        if (!_tidePrizes || wave < 0) return false;
        // Rebuilt on each call, so a tide table obtained earlier sees its counts replaced by those
        // of the wave asked for last.
        _tideCounts.clear();
        for (int count : _fourthPrizesCount)
            _tideCounts.push_back(TidePrizeCount(count, wave));
        table = {&_fourthPrizeTypes, &_tideCounts};
        return true;
    }
}

void WaveWinPanel::ShowWinPanel() {
    using namespace VeskLibrary;
    _collected = false;
    Transform& title = _waveCompleteText->GetTransform();
    for (Transform* part : {_chestGlow, _chest, &title, _rewardSignText, _rewardPanel, _getRewardButton})
        part->Object().SetActive(true);
    _blackBackground->color = Color{0, 0, 0, 0};
    _blackBackground->raycastTarget = true;
    _blackBackground->Object().SetActive(true);
    // The wave index starts at 0, so index 0 is titled as wave 1.
    _waveCompleteText->text =
        GetEngine().GetWords().Fill("wave_win.title", {std::to_string(CurrentWave() + 1)});

    StartRoutine(ImageAlpha(_blackBackground, kPanelDimmed, 0.3f));
    StartRoutine(LocalSmoothMovement(_chestGlow, _chestGlowPos, 0.5f));
    StartRoutine(LocalSmoothMovement(_chest, _chestPos, 0.5f));
    StartRoutine(LocalSmoothMovement(&title, _waveCompleteTextPos, 0.5f));
    StartRoutine(LocalSmoothMovement(_rewardSignText, _rewardSignTextPos, 0.5f));
    StartRoutine(LocalSmoothMovement(_getRewardButton, _getRewardButtonPos, 0.5f));
    StartRoutine(LocalScale(_rewardPanel, _rewardPanelScale, 0.5f));
    if (_chestImage && !_chestOpenSprite.empty()) {
        // Closed while it slides in; the lid springs open once it stands.
        _chestImage->sprite = _chestClosedSprite;
        StartRoutine(ChangeImageSpriteDelay(_chestImage, _chestOpenSprite, kChestOpensAfter));
        // Starts at 0.6 s, after the 0.5 s slide has ended: the chest swells to 1.15 by 0.7 s, and
        // the next routine brings it back to 1 by 0.85 s.
        StartRoutine(LocalScaleWithDelay(kChestOpensAfter, _chest, Vec3{1.15f, 1.15f, 1}, 0.1f));
        StartRoutine(LocalScaleWithDelay(kChestOpensAfter + 0.1f, _chest, Vec3{1}, 0.15f));
    }

    PrizeTable table{};
    if (!PrizesOf(CurrentWave(), table)) return;
    const size_t prizes = table.counts->size();
    for (size_t i = 0; i < prizes && i < _rewardCounterPanels.size(); ++i) {
        _rewardCounterPanels[i]->SetActive(true);
        _rewardCounters[i]->text = std::to_string((*table.counts)[i]);
        const size_t icon = static_cast<size_t>(Index((*table.types)[i]));
        // A type beyond the icon collection leaves the tile's sprite as it was.
        if (icon < _rewardIconsCollection.size()) _rewardSigns[i]->sprite = _rewardIconsCollection[icon];
    }
    // Tiles beyond this wave's prizes may still be on from an earlier showing with more of them.
    for (size_t i = prizes; i < _rewardCounterPanels.size(); ++i)
        _rewardCounterPanels[i]->SetActive(false);
    CentrePrizeSlots(std::min(prizes, _rewardCounterPanels.size()));
}

// The order matters here. The flag is set first to block a second press, the prizes are paid
// before the display is refreshed so that it shows the new counts, and ReturnToNormalGame runs
// after both lookups because it moves the wave on, which would select another table.
void WaveWinPanel::GetButtonClick() {
    if (_collected) return;
    _collected = true;
    HideWinPanel();
    GameController* game = GameController::Instance;
    PrizeTable table{};
    // Without a game controller nothing is paid, yet the panel still closes.
    if (game && PrizesOf(game->Data.Wave, table)) {
        auto& inventory = game->Data.ResourceCountList;
        for (size_t i = 0; i < table.counts->size() && i < table.types->size(); ++i) {
            // Troops are the army's, not the inventory's: a troop prize adds nothing here.
            const size_t type = static_cast<size_t>(Index((*table.types)[i]));
            if (type < inventory.size()) inventory[type] = AddToCount(inventory[type], (*table.counts)[i]);
        }
    }
    RefreshResourceDisplay();
    // From the tiles as they stand, into the rows the display has just laid out.
    if (game && PrizesOf(game->Data.Wave, table)) FlyPrizes(table);
    if (game) game->ReturnToNormalGame();
    if (HapticManager::Instance) HapticManager::Instance->CallHaptic();
    if (SoundManager::Instance) SoundManager::Instance->ButtonClick();
}

void WaveWinPanel::HideWinPanel() {
    using namespace VeskLibrary;
    Transform& title = _waveCompleteText->GetTransform();
    StartRoutine(ImageAlpha(_blackBackground, 0, 0.5f));
    StartRoutine(LocalSmoothMovement(_chestGlow, _chestGlowPos + kPanelOffScreen, 0.3f));
    StartRoutine(LocalSmoothMovement(_chest, _chestPos + kPanelOffScreen, 0.3f));
    StartRoutine(LocalSmoothMovement(&title, _waveCompleteTextPos + kPanelOffScreen, 0.3f));
    StartRoutine(LocalSmoothMovement(_rewardSignText, _rewardSignTextPos + kPanelOffScreen, 0.3f));
    StartRoutine(LocalSmoothMovement(_getRewardButton, _getRewardButtonPos - kPanelOffScreen, 0.3f));
    StartRoutine(LocalScale(_rewardPanel, Vec3{0}, 0.3f));
    // Switched off after 0.5 s, when the 0.3 s slides are over; the background stops taking
    // presses at that same moment, once its fade has ended.
    for (Transform* part : {_chestGlow, _chest, &title, _rewardSignText, _rewardPanel, _getRewardButton})
        StartRoutine(Deactivate(&part->Object(), 0.5f));
    StartRoutine(ChangeRaycastImage(_blackBackground, false, 0.5f));
}
} // namespace isle
