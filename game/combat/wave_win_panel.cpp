#include "game/combat/wave_win_panel.h"

#include "game/combat/endless_tide.h"
#include "game/combat/outcome_panel_motion.h"
#include "game/core/game_controller.h"
#include "game/island/resource_delivery.h"
#include "game/motion/vesk_library.h"
#include "game/player/haptic_manager.h"
#include "game/player/sound_manager.h"
#include "platform/core/scene_object.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"

namespace isle {
WaveWinPanel* WaveWinPanel::Instance = nullptr;

WaveWinPanel::~WaveWinPanel() {
    if (Instance == this) Instance = nullptr;
}

void WaveWinPanel::OnCreated() {
    Instance = this;
    _chestGlowPos = _chestGlow->LocalPosition();
    _chestPos = _chest->LocalPosition();
    _waveCompleteTextPos = _waveCompleteText->GetTransform().LocalPosition();
    _rewardSignTextPos = _rewardSignText->LocalPosition();
    _getRewardButtonPos = _getRewardButton->LocalPosition();
    _rewardPanelScale = _rewardPanel->LocalScale();

    _chestGlow->SetLocalPosition(_chestGlowPos + kPanelOffScreen);
    _chest->SetLocalPosition(_chestPos + kPanelOffScreen);
    _waveCompleteText->GetTransform().SetLocalPosition(_waveCompleteTextPos + kPanelOffScreen);
    _rewardSignText->SetLocalPosition(_rewardSignTextPos + kPanelOffScreen);
    _getRewardButton->SetLocalPosition(_getRewardButtonPos - kPanelOffScreen);
    _rewardPanel->SetLocalScale(Vec3{0});
}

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
    _waveCompleteText->text = "WAVE " + std::to_string(CurrentWave() + 1) + " COMPLETE";

    StartRoutine(ImageAlpha(_blackBackground, kPanelDimmed, 0.3f));
    StartRoutine(LocalSmoothMovement(_chestGlow, _chestGlowPos, 0.5f));
    StartRoutine(LocalSmoothMovement(_chest, _chestPos, 0.5f));
    StartRoutine(LocalSmoothMovement(&title, _waveCompleteTextPos, 0.5f));
    StartRoutine(LocalSmoothMovement(_rewardSignText, _rewardSignTextPos, 0.5f));
    StartRoutine(LocalSmoothMovement(_getRewardButton, _getRewardButtonPos, 0.5f));
    StartRoutine(LocalScale(_rewardPanel, _rewardPanelScale, 0.5f));

    PrizeTable table{};
    if (!PrizesOf(CurrentWave(), table)) return;
    const size_t prizes = table.counts->size();
    for (size_t i = 0; i < prizes && i < _rewardCounterPanels.size(); ++i) {
        _rewardCounterPanels[i]->SetActive(true);
        _rewardCounters[i]->text = std::to_string((*table.counts)[i]);
        const size_t icon = static_cast<size_t>(Index((*table.types)[i]));
        if (icon < _rewardIconsCollection.size()) _rewardSigns[i]->sprite = _rewardIconsCollection[icon];
    }
    for (size_t i = prizes; i < _rewardCounterPanels.size(); ++i)
        _rewardCounterPanels[i]->SetActive(false);
}

void WaveWinPanel::GetButtonClick() {
    if (_collected) return;
    _collected = true;
    HideWinPanel();
    GameController* game = GameController::Instance;
    PrizeTable table{};
    if (game && PrizesOf(game->Data.Wave, table)) {
        auto& inventory = game->Data.ResourceCountList;
        for (size_t i = 0; i < table.counts->size() && i < table.types->size(); ++i) {
            // Troops are the army's, not the inventory's: a troop prize adds nothing here.
            const size_t type = static_cast<size_t>(Index((*table.types)[i]));
            if (type < inventory.size()) inventory[type] = AddToCount(inventory[type], (*table.counts)[i]);
        }
    }
    RefreshResourceDisplay();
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
    for (Transform* part : {_chestGlow, _chest, &title, _rewardSignText, _rewardPanel, _getRewardButton})
        StartRoutine(Deactivate(&part->Object(), 0.5f));
    StartRoutine(ChangeRaycastImage(_blackBackground, false, 0.5f));
}
} // namespace isle
