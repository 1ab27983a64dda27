#include "game/resources/shop_closed_sign.h"

#include "game/core/game_controller.h"
#include "platform/core/scene_object.h"

namespace isle {
namespace {
bool AtWar() {
    return GameController::Instance && GameController::Instance->IsWarActive;
}
} // namespace

void ShopClosedSign::OnFirstFrame() {
    OnFrame();
}

void ShopClosedSign::OnFrame() {
    if (_sign && _sign->ActiveSelf() != AtWar()) _sign->SetActive(AtWar());
}

void ShopClosedSign::RemapReferences(const CloneMap& map) {
    map.Remap(_sign);
}
} // namespace isle
