/*
 * Slides the defeat message and the revive button in from opposite sides, and sends them back out
 * on the button's press. OnCreated records the scene's positions as the shown places and parks
 * both parts off screen; the show and hide routines then move between those two places. The
 * _revived flag opens with ShowLosePanel and closes with the first press, so one showing leads to
 * at most one revive.
 */
#include "game/combat/wave_lose_panel.h"

#include "game/combat/army_controller.h"
#include "game/combat/enemy_controller.h"
#include "game/combat/outcome_panel_motion.h"
#include "game/core/game_controller.h"
#include "game/core/upgrade_abilities.h"
#include "game/motion/vesk_library.h"
#include "game/player/game_ui.h"
#include "game/player/haptic_manager.h"
#include "game/player/sound_manager.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"

namespace isle {
// The checks run in order of priority: 3 troops against 5 raiders asks for troops whatever the
// sword level, while 5 against 5 falls through to the sword at level 0 and to towers above it.
const char* LoseAdvice(int troopsStanding, int raidersStanding, int swordLevel) {
    if (troopsStanding < raidersStanding) return "wave_lose.more_troops";
    if (swordLevel == 0) return "wave_lose.sword";
    return "wave_lose.towers";
}

namespace {
int Standing(const std::vector<Ref<Soldier>>& list) {
    int n = 0;
    for (const Ref<Soldier>& s : list)
        n += s ? 1 : 0;
    return n;
}
} // namespace

WaveLosePanel* WaveLosePanel::Instance = nullptr;

WaveLosePanel::~WaveLosePanel() {
    // Cleared only if it still points here, so destroying an older panel does not unregister a
    // newer one.
    if (Instance == this) Instance = nullptr;
}

void WaveLosePanel::OnCreated() {
    Instance = this;
    Transform& text = _waveLoseText->GetTransform();
    _waveLoseTextPos = text.LocalPosition();
    _reviveButtonPos = _reviveButton->LocalPosition();
    text.SetLocalPosition(_waveLoseTextPos + kPanelOffScreen);
    _reviveButton->SetLocalPosition(_reviveButtonPos - kPanelOffScreen);
}

void WaveLosePanel::RemapReferences(const CloneMap& map) {
    map.Remap(_adviceText);
}

void WaveLosePanel::ShowLosePanel() {
    using namespace VeskLibrary;
    _revived = false;
    if (_adviceText) {
        const ArmyController* army = ArmyController::Instance;
        const EnemyController* enemies = EnemyController::Instance;
        const GameController* game = GameController::Instance;
        // A missing controller counts as 0; with all three missing, 0 < 0 fails and the sword
        // advice is chosen.
        _adviceText->text = GetEngine().GetWords().Get(
            LoseAdvice(army ? army->WarriorCount() + army->ArcherCount() : 0,
                       enemies ? Standing(enemies->CurrentEnemyList()) : 0,
                       game ? game->Data.PlayerLevels[Index(UpgradePlayerAbilities::Sword)] : 0));
    }
    Transform& text = _waveLoseText->GetTransform();
    text.Object().SetActive(true);
    _reviveButton->Object().SetActive(true);
    _blackBackground->color = Color{0, 0, 0, 0};
    _blackBackground->raycastTarget = true;
    _blackBackground->Object().SetActive(true);
    StartRoutine(ImageAlpha(_blackBackground, kPanelDimmed, 0.3f));
    StartRoutine(LocalSmoothMovement(&text, _waveLoseTextPos, 0.5f));
    StartRoutine(LocalSmoothMovement(_reviveButton, _reviveButtonPos, 0.5f));
}

void WaveLosePanel::ReviveButtonClick() {
    // The flag starts out true, so a press before the first showing does nothing either.
    if (_revived) return;
    _revived = true;
    HideLosePanel();
    if (GameUI::Instance) GameUI::Instance->ShowBlackCurtain();
    if (GameController::Instance) GameController::Instance->ReviveToNormalGameDelay();
    if (HapticManager::Instance) HapticManager::Instance->CallHaptic();
    if (SoundManager::Instance) SoundManager::Instance->ButtonClick();
}

void WaveLosePanel::HideLosePanel() {
    using namespace VeskLibrary;
    Transform& text = _waveLoseText->GetTransform();
    StartRoutine(ImageAlpha(_blackBackground, 0, 0.5f));
    StartRoutine(LocalSmoothMovement(&text, _waveLoseTextPos + kPanelOffScreen, 0.3f));
    StartRoutine(LocalSmoothMovement(_reviveButton, _reviveButtonPos - kPanelOffScreen, 0.3f));
    // The 0.5 s wait outlasts the 0.3 s slide, so the parts are not switched off while still
    // moving.
    StartRoutine(Deactivate(&text.Object(), 0.5f));
    StartRoutine(Deactivate(&_reviveButton->Object(), 0.5f));
    StartRoutine(ChangeRaycastImage(_blackBackground, false, 0.5f));
}
} // namespace isle
