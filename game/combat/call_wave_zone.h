#pragma once
#include <vector>

#include "game/core/controller_hooks.h"
#include "game/core/resource_type.h"
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace isle {
class Animator;
class Collider;
class ResourceRequirementPanel;
class SceneObject;
class SpriteRenderer;
class Transform;

// The marked place where the player calls the next wave. Switched on when the wave
// becomes available, it shows the troops the wave asks for on two signs (warriors,
// archers) and a call button while the player stands inside. Once the army holds those
// troops and no war or countdown runs, the button turns white and pulses; a tap on it
// starts the wave's countdown and switches the zone off. Each won wave moves the zone,
// and the countdown panel with it, 7.2 units further along z.
class CallWaveZone : public ComponentOf<CallWaveZone>, public CallZoneHooks {
public:
    static CallWaveZone* Instance;
    // Each won wave moves the zone this far along z.
    static constexpr float kStepPerWave = 7.2f;
    // The fifth wave, the first of the tide: it and every later one ask for the fifth
    // wave's troops at the fifth wave's place.
    static constexpr int kTideWave = 4;
    CallWaveZone() = default;
    CallWaveZone(const CallWaveZone&) = default;
    ~CallWaveZone() override;

    // Set in the scene. The button object carries the CallWaveButton, its animator and
    // its picture.
    SceneObject* _callWaveButton = nullptr;
    Collider* _colliderZone = nullptr;
    // The outline on the ground and the zone's effect.
    SceneObject* _zoneContour = nullptr;
    SceneObject* _zoneFx = nullptr;
    Transform* _timerTransform = nullptr;
    // Troops each wave needs: element 0 warriors, element 1 archers. Wave 0 asks for
    // warriors only; with a single element its archers' sign stays hidden.
    std::vector<int> _firstWaveCounts;
    std::vector<int> _secondWaveCounts;
    std::vector<int> _thirdWaveCounts;
    std::vector<int> _fourthWaveCounts;
    std::vector<int> _fiveWaveCounts;
    // 0 counts warriors, 1 archers.
    ResourceRequirementPanel* _reqPanels[2] = {nullptr, nullptr};
    SceneObject* _reqText = nullptr;
    SpriteRenderer* _buttonSprite = nullptr;

    bool ZoneIsActivated = false;

    void OnCreated() override;
    void OnFirstFrame() override;
    void OnTriggerEntered(Collider& other) override;
    void OnTriggerLeft(Collider& other) override;

    void ShowReqPanels() override;
    void HideReqPanels();
    void ActivateCallzone() override;
    void DeactivateZone();
    void UpdateAndCheckRequirmentsList() override;
    void SetZoneIsActivated(bool on) override { ZoneIsActivated = on; }
    void CallWaveButtonPress();

    bool ReadyToPress() const { return _readyToPress; }
    // The troops of a kind (Warrior or Archer) that wave `wave` asks for.
    int RequiredTroops(int wave, ResourceType type) const;
    bool CallWaveIsShowed() const { return _callWaveIsShowed; }

private:
    void SetReady();
    void SetGrey();
    void ReShowPanels();
    Animator* ButtonAnimator() const;

    Vec3 _timerTransformPos{0, 0, 0};
    Vec3 _startPos{0, 0, 0};
    Vec3 _timerPos{0, 0, 0};
    bool _callWaveIsShowed = false;
    bool _readyToPress = false;
};

// The tappable call button inside the zone.
class CallWaveButton : public ComponentOf<CallWaveButton> {
public:
    CallWaveZone* _callZone = nullptr;
    void OnTapped() override;
    void RemapReferences(const CloneMap& map) override { map.Remap(_callZone); }
};
} // namespace isle
