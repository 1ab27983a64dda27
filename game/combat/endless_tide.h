#pragma once
#include "game/core/records.h"
#include "platform/core/component.h"
#include "platform/core/component_instance.h"

namespace isle {
class CallWaveZone;
class SceneObject;
class UIText;

// The endless tide: once the fourth wave is won and its board's "PLAY ON" pressed (or in a
// game loaded after that), the call zone lights again after every won or lost war, and
// each later wave sails in on the fourth wave's rafts. Their size and strength continue
// the first four waves' rules (raiders per wave and health per raider in
// enemy_controller.cpp; prizes in TidePrizeCount). It keeps the best wave reached, the
// wave whose war the player stood in, in its own record, and shows it on the HUD while the
// tide runs.
class EndlessTide : public ComponentOf<EndlessTide>, public InstanceOf<EndlessTide> {
public:
    // Waves before the tide: the fourth won, the tide begins.
    static constexpr int kFirstTideWave = 4;
    static constexpr const char* kRecordName = kTideIdentifier;

    EndlessTide() = default;
    EndlessTide(const EndlessTide&) = default;

    // Set in the scene.
    CallWaveZone* _callZone = nullptr;
    // The HUD label: shown while the tide runs.
    SceneObject* _bestWaveLabel = nullptr;
    UIText* _bestWaveText = nullptr;

    TideData Data;

    void OnCreated() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void RemapReferences(const CloneMap& map) override;

    int BestWave() const { return Data.BestWave; }
    // Whether the tide runs: the fourth wave is won and its board was left.
    bool Running() const { return _running; }

private:
    void NoteWaveReached(int wave);
    void ShowLabel();
    void SaveData();

    // The wave seen last frame, -1 before the first: the board of the fourth win shows on
    // the frame the wave changes, and the tide waits for it to be left.
    int _lastWave = -1;
    bool _running = false;
    int _shownBest = -1;
};

// A tide wave's prize: a fourth-wave prize of `baseCount` grows by half of it with each
// wave further (the fifth wave, index 4, pays it once, the sixth one and a half times, the
// seventh twice). `wave` is the wave's index.
int TidePrizeCount(int baseCount, int wave);
} // namespace isle
