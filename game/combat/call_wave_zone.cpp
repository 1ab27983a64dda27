/*
 * Lets the player call the next wave from a zone that moves along z as waves pass. Activation
 * places the zone and turns on its collider; the player's entry shows the button and schedules a
 * check of the army against the current wave's troop table. The check either readies the button
 * and hides the requirement panels, or greys it and brings them up. A press on a ready button
 * closes the zone and starts the enemy side's countdown.
 */
#include "game/combat/call_wave_zone.h"

#include <algorithm>
#include <cmath>

#include "game/core/game_controller.h"
#include "game/island/resource_requirement_panel.h"
#include "game/motion/vesk_library.h"
#include "game/player/game_ui.h"
#include "game/player/haptic_manager.h"
#include "game/player/sound_manager.h"
#include "platform/animation/animator.h"
#include "platform/core/scene_object.h"
#include "platform/physics/collider.h"
#include "platform/render/sprite_renderer.h"

namespace isle {
namespace {
constexpr float kCheckAfterEntry = 0.3f;
constexpr Color kReadyColor{1, 1, 1, 1};
constexpr Color kGreyColor{0.4f, 0.4f, 0.4f, 1};

void SetActive(SceneObject* o, bool on) {
    if (o) o->SetActive(on);
}

void SetActive(ResourceRequirementPanel* panel, bool on) {
    if (panel) panel->Object().SetActive(on);
}

// A missing entry means nothing is required: a table of {5} asks for 5 warriors at index 0 and 0
// archers at index 1.
int Count(const std::vector<int>& counts, size_t i) {
    return i < counts.size() ? counts[i] : 0;
}
} // namespace

CallWaveZone* CallWaveZone::Instance = nullptr;

CallWaveZone::~CallWaveZone() {
    if (Instance == this) Instance = nullptr;
}

void CallWaveZone::OnCreated() {
    Instance = this;
    SetActive(_callWaveButton, false);
    if (_colliderZone) _colliderZone->SetEnabled(false);
    SetActive(_zoneContour, false);
    SetActive(_zoneFx, false);
    // Recorded before any move, so each activation measures its shift from the starting place and
    // shifts do not add up.
    _startPos = GetTransform().Position();
    _timerPos = GetTransform().LocalPosition();
    if (_timerTransform) _timerTransformPos = _timerTransform->LocalPosition();
}

void CallWaveZone::OnFirstFrame() {
    HideReqPanels();
}

void CallWaveZone::HideReqPanels() {
    SetActive(_reqPanels[0], false);
    SetActive(_reqPanels[1], false);
    SetActive(_reqText, false);
}

void CallWaveZone::ShowReqPanels() {
    SetActive(_reqPanels[0], true);
    SetActive(_reqPanels[1], true);
    // Always the first wave's figure; the check that follows writes the current wave's.
    const ArmyHooks* army = GameController::Instance ? GameController::Instance->Army : nullptr;
    if (_reqPanels[0])
        _reqPanels[0]->InitializeRequirements(army ? army->WarriorCount() : 0, Count(_firstWaveCounts, 0));
    SetActive(_reqText, true);
}

void CallWaveZone::ActivateCallzone() {
    // Repeated calls do nothing while the flag is set. DeactivateZone leaves it set, so it must be
    // cleared before the zone can be activated again.
    if (ZoneIsActivated) return;
    ZoneIsActivated = true;
    SetActive(_zoneFx, true);
    if (_colliderZone) _colliderZone->SetEnabled(true);
    SetActive(_zoneContour, true);
    _callWaveIsShowed = false;
    SetActive(_callWaveButton, false);

    // The tide's waves are all called from the fifth wave's place.
    const int wave = std::min(GameController::Instance ? GameController::Instance->Data.Wave : 0, kTideWave);
    // One step per wave already passed: wave index 2 moves the zone two steps, and any index
    // beyond kTideWave moves it as far as kTideWave does.
    const Vec3 dz{0, 0, CallWaveZone::kStepPerWave * static_cast<float>(wave)};
    GetTransform().SetPosition(_startPos + dz);
    GetTransform().SetLocalPosition(_timerPos + dz);
    if (_timerTransform) _timerTransform->SetLocalPosition(_timerTransformPos + dz);
}

void CallWaveZone::DeactivateZone() {
    SetActive(_zoneFx, false);
    if (_colliderZone) _colliderZone->SetEnabled(false);
    SetActive(_zoneContour, false);
}

// Without a game controller nothing changes; without an army both troop counts are 0. Having
// enough troops is not sufficient: a running war or countdown keeps the button from being readied.
void CallWaveZone::UpdateAndCheckRequirmentsList() {
    const GameController* game = GameController::Instance;
    if (!game) return;
    const ArmyHooks* army = game->Army;
    const int warriors = army ? army->WarriorCount() : 0;
    const int archers = army ? army->ArcherCount() : 0;
    const bool busy = game->IsWarActive || (game->Enemies && game->Enemies->CountdownRunning());

    // Only warriors matter here: with 3 needed, 2 leave the button grey and 3 ready it.
    if (game->Data.Wave == 0) {
        if (_firstWaveCounts.size() <= 1) SetActive(_reqPanels[1], false);
        const int need = Count(_firstWaveCounts, 0);
        if (_reqPanels[0]) _reqPanels[0]->UpdateRequirementPanel(warriors, need);
        if (warriors >= need && !busy)
            SetReady();
        else
            SetGrey();
        return;
    }
    const std::vector<int>* counts = nullptr;
    switch (game->Data.Wave) {
    case 1:
        // The first wave may have hidden the second panel, and archers can be required from here
        // on.
        SetActive(_reqPanels[1], true);
        counts = &_secondWaveCounts;
        break;
    case 2:
        counts = &_thirdWaveCounts;
        break;
    case 3:
        counts = &_fourthWaveCounts;
        break;
    default:
        // The fifth wave and every later one of the tide.
        counts = &_fiveWaveCounts;
        break;
    }
    const int needWarriors = Count(*counts, 0);
    const int needArchers = Count(*counts, 1);
    if (_reqPanels[0]) _reqPanels[0]->UpdateRequirementPanel(warriors, needWarriors);
    if (_reqPanels[1]) _reqPanels[1]->UpdateRequirementPanel(archers, needArchers);
    if (warriors >= needWarriors && archers >= needArchers && !busy) {
        SetReady();
    } else {
        ReShowPanels();
        SetGrey();
    }
}

// Gives the same figures as the check's switch, so the two must change together. Wave index 7 is
// capped at kTideWave, which must not exceed 4 because there are five tables. After the first
// wave, any type but Warrior reads the archer entry.
int CallWaveZone::RequiredTroops(int wave, ResourceType type) const {
    const std::vector<int>* tables[] = {&_firstWaveCounts, &_secondWaveCounts, &_thirdWaveCounts,
                                        &_fourthWaveCounts, &_fiveWaveCounts};
    if (wave < 0) return 0;
    // The first wave asks for warriors only.
    if (wave == 0 && type != ResourceType::Warrior) return 0;
    return Count(*tables[std::min(wave, kTideWave)], type == ResourceType::Warrior ? 0 : 1);
}

// Null when there is no button or it carries no Animator, so each caller tests the result.
Animator* CallWaveZone::ButtonAnimator() const {
    return _callWaveButton ? _callWaveButton->GetComponent<Animator>() : nullptr;
}

// The check never clears readiness; only a press does.
void CallWaveZone::SetReady() {
    if (_buttonSprite) _buttonSprite->color = kReadyColor;
    _readyToPress = true;
    if (Animator* a = ButtonAnimator()) a->enabled = true;
    HideReqPanels();
}

// Changes only the look; _readyToPress is left as it was.
void CallWaveZone::SetGrey() {
    if (Animator* a = ButtonAnimator()) a->enabled = false;
    if (_buttonSprite) _buttonSprite->color = kGreyColor;
}

void CallWaveZone::ReShowPanels() {
    if (_reqPanels[0] && !_reqPanels[0]->Object().ActiveSelf()) ShowReqPanels();
}

void CallWaveZone::OnTriggerEntered(Collider& other) {
    // The flag lets one visit show the button and schedule the check once, even if the trigger
    // reports the player again. Leaving clears it, so the next entry checks the army afresh.
    if (other.Object().tag != "Player" || _callWaveIsShowed) return;
    _callWaveIsShowed = true;
    SetActive(_callWaveButton, true);
    if (Animator* a = ButtonAnimator()) a->enabled = true;
    INVOKE(UpdateAndCheckRequirmentsList, kCheckAfterEntry);
}

void CallWaveZone::OnTriggerLeft(Collider& other) {
    if (other.Object().tag != "Player") return;
    _callWaveIsShowed = false;
    SetActive(_callWaveButton, false);
}

void CallWaveZone::CallWaveButtonPress() {
    if (!_readyToPress) return;
    // Cleared first, so a second tap while the button is still shrinking does nothing.
    _readyToPress = false;
    DeactivateZone();
    if (Animator* a = ButtonAnimator()) a->enabled = false;
    if (_callWaveButton) {
        // A pop, then it shrinks away; the object itself stays active.
        Transform* button = &_callWaveButton->transform;
        // The two routines are timed to follow each other: from scale 1 the button grows to 1.1 by
        // 0.1 s, then shrinks to 0 by 0.4 s.
        StartRoutine(VeskLibrary::LocalScaleWithDelay(0, button, button->LocalScale() * 1.1f, 0.1f));
        StartRoutine(VeskLibrary::LocalScaleWithDelay(0.1f, button, Vec3{0}, 0.3f));
    }
    if (GameController::Instance && GameController::Instance->Enemies)
        GameController::Instance->Enemies->StartCountTimer();
}

// The short movement block, haptic and click follow every tap, including one on a button that is
// not ready.
void CallWaveButton::OnTapped() {
    if (_callZone) _callZone->CallWaveButtonPress();
    if (GameUI::Instance) GameUI::Instance->BlockMovePlayer(0.1f);
    if (HapticManager::Instance) HapticManager::Instance->CallHaptic();
    if (SoundManager::Instance) SoundManager::Instance->ButtonClick();
}
} // namespace isle
