#pragma once
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace isle {
class Text3D;
class Transform;

// What the countdown starts: the wave's enemies spawned and sailing in over `time` s.
class WaveShipping {
public:
    virtual void SpawnAndShipEnemies(float time) = 0;

protected:
    virtual ~WaveShipping() = default;
};

// The countdown panel standing in the world above the call zone: minutes:seconds with a
// shadow copy, and a bar that empties as the time runs out. At zero the war starts. The
// call zone moves it along with itself.
class WaveTimerCanvas : public ComponentOf<WaveTimerCanvas> {
public:
    WaveTimerCanvas() = default;
    WaveTimerCanvas(const WaveTimerCanvas&) = default;

    // Set in the scene. The filler's local x scale is the remaining share (its x scale in
    // the scene is the full bar).
    Text3D* _timerText = nullptr;
    Text3D* _timerTextShadow = nullptr;
    Transform* _timerFiller = nullptr;
    WaveShipping* _enemyController = nullptr;

    // Minutes and seconds last shown.
    int min = 0;
    int sec = 0;

    void OnFirstFrame() override;
    void OnFrame() override;
    void RemapReferences(const CloneMap& map) override;

    void InitTimerCounter(float c);
    void ShowTimerPanel();
    void StartTimer();
    void UpdateTimer();
    void HideTimerPanel();

    bool IsTimerActive() const { return _isTimerActive; }
    float CurrentTimer() const { return _currentTimer; }
    float FillAmount() const { return _fillAmount; }

private:
    void SetFill(float amount);

    float _currentTimer = 0;
    float _startTimer = 0;
    float _fillAmount = 1;
    Vec3 _defaultScale{1, 1, 1};
    Vec3 _fillerScale{1, 1, 1};
    bool _isTimerActive = false;
};
} // namespace isle
