#include "game/combat/endless_tide.h"

#include <algorithm>
#include <string>

#include "game/combat/call_wave_zone.h"
#include "game/core/game_controller.h"
#include "game/core/island_kept_panel.h"
#include "game/core/save_store.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/ui/ui_text.h"

namespace isle {
void EndlessTide::OnCreated() {
    TakeInstance(this);
    if (_bestWaveLabel) _bestWaveLabel->SetActive(false);
}

void EndlessTide::RemapReferences(const CloneMap& map) {
    map.Remap(_callZone);
    map.Remap(_bestWaveLabel);
    map.Remap(_bestWaveText);
}

void EndlessTide::OnFirstFrame() {
    const GameController* game = GameController::Instance;
    Data = TideData{};
    if (game && game->ResetData) {
        SaveData();
        return;
    }
    Data = Load(GetEngine().GetStorage().Files(), kRecordName, TideData{});
    // A game saved before the tide kept no record: its won waves were reached.
    if (game) NoteWaveReached(game->Data.Wave);
}

void EndlessTide::NoteWaveReached(int wave) {
    if (wave <= Data.BestWave) return;
    Data.BestWave = std::min(wave, kMaxWave);
    SaveData();
}

void EndlessTide::SaveData() {
    Save(GetEngine().GetStorage().Files(), kRecordName, Data);
}

void EndlessTide::OnFrame() {
    GameController* game = GameController::Instance;
    if (!game) return;
    const int wave = game->Data.Wave;
    const bool countdown = game->Enemies && game->Enemies->CountdownRunning();
    // Standing in a wave's war (won or lost) is having reached it, and so is each wave won.
    NoteWaveReached(game->IsWarActive && !countdown ? wave + 1 : wave);

    const IslandKeptPanel* board = IslandKeptPanel::Instance;
    const bool boardUp = board && board->IsShown();
    const bool settled = _lastWave >= kFirstTideWave || _lastWave < 0;
    _lastWave = wave;
    _running = wave >= kFirstTideWave && settled && !boardUp;
    ShowLabel();
    if (!_running || !_callZone || _callZone->ZoneIsActivated || game->IsWarActive || countdown) return;
    // A won tide wave's return and the revive leave the zone dark: the next wave is ready.
    _callZone->ShowReqPanels();
    _callZone->UpdateAndCheckRequirmentsList();
    _callZone->ActivateCallzone();
}

void EndlessTide::ShowLabel() {
    if (!_bestWaveLabel) return;
    if (_bestWaveLabel->ActiveSelf() != _running) _bestWaveLabel->SetActive(_running);
    if (!_bestWaveText || _shownBest == Data.BestWave) return;
    _shownBest = Data.BestWave;
    _bestWaveText->text = GetEngine().GetWords().Fill("tide.best_wave", {std::to_string(Data.BestWave)});
}

int TidePrizeCount(int baseCount, int wave) {
    const int past = std::max(wave - EndlessTide::kFirstTideWave, 0);
    const long long count = static_cast<long long>(baseCount) * (2 + past) / 2;
    return static_cast<int>(std::min<long long>(count, kMaxCount));
}
} // namespace isle
