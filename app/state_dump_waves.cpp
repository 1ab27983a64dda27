/*
 * Records the fight with the current wave, the zone that calls the next one and the endless tide,
 * each read from its own singleton. The three parts are independent, and their absence shows
 * differently: "enemies" becomes null, while "callZone" and "tide" are left out.
 */
#include "app/state_dump.h"
#include "game/combat/call_wave_zone.h"
#include "game/combat/endless_tide.h"
#include "game/combat/enemy_controller.h"
#include "game/combat/soldier.h"
#include "game/combat/wave_timer_canvas.h"
#include "platform/physics/collider.h"

namespace isle::app {
void DumpWaves(nlohmann::json& out) {
    const EnemyController* enemies = EnemyController::Instance;
    if (!enemies) {
        out["enemies"] = nullptr;
    } else {
        int alive = 0;
        nlohmann::json units = nlohmann::json::array();
        for (const Ref<Soldier>& s : enemies->CurrentEnemyList()) {
            // An empty reference is skipped, so "alive" always equals the length of "units": three
            // entries with one empty give 2. Health is not consulted.
            if (!s) continue;
            ++alive;
            const Vec3 p = s->GetTransform().Position();
            // The state is written as the enum's number, so reordering its values changes what
            // readers of the dump see.
            units.push_back({{"state", static_cast<int>(s->MoveType)},
                             {"health", s->Health},
                             {"attacksPlayer", s->IsAttackingPlayer()},
                             {"position", {p.x, p.y, p.z}}});
        }
        const WaveTimerCanvas* timer = enemies->_waveTimer;
        out["enemies"] = {{"alive", alive},
                          {"dead", enemies->DeadEnemyList().size()},
                          // Seconds left of the countdown; null while none runs.
                          {"timer", timer && timer->IsTimerActive() ? nlohmann::json(timer->CurrentTimer())
                                                                    : nlohmann::json(nullptr)},
                          {"countdown", enemies->IsTimerActivated},
                          {"units", std::move(units)}};
    }
    if (const CallWaveZone* zone = CallWaveZone::Instance) {
        const Vec3 p = zone->GetTransform().Position();
        // "on" is true only when the zone has a collider and that collider is enabled; it is
        // reported apart from the zone's own activated flag.
        out["callZone"] = {{"activated", zone->ZoneIsActivated},
                           {"on", zone->_colliderZone && zone->_colliderZone->enabled},
                           {"ready", zone->ReadyToPress()},
                           {"position", {p.x, p.y, p.z}}};
    }
    // The endless tide's record as saved, and whether the tide runs.
    if (const EndlessTide* tide = EndlessTide::Instance)
        out["tide"] = {{"BestWave", tide->BestWave()}, {"running", tide->Running()}};
}
} // namespace isle::app
