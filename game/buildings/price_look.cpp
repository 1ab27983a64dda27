/*
 * Compares a price with the player's inventory, words the shortfall and shakes a button that
 * refuses a tap.
 */
#include "game/buildings/price_look.h"

#include "platform/ui/words.h"

#include "game/core/game_controller.h"
#include "game/motion/vesk_library.h"
#include "platform/core/component.h"
#include "platform/core/transform.h"

namespace isle {
int MissingAmount(ResourceType type, int price) {
    const GameController* game = GameController::Instance;
    const int i = Index(type);
    // With no controller or an unlisted type nothing counts as missing, so callers treat the price
    // as payable.
    if (!game || i < 0 || i >= static_cast<int>(game->Data.ResourceCountList.size())) return 0;
    const int held = game->Data.ResourceCountList[static_cast<size_t>(i)];
    // Price 10 with 7 held gives 3; with 12 held it gives 0, never a negative amount.
    return price > held ? price - held : 0;
}

std::string NeedText(const Words& words, int missing) {
    return words.Fill("building.need", {std::to_string(missing)});
}

void ShakeButton(Component& owner, Transform& button, Vec3 rest) {
    // Out and back a few times, each swing smaller, ending where it was.
    const float swings[] = {0.18f, -0.14f, 0.09f, -0.05f, 0};
    float delay = 0;
    for (float x : swings) {
        owner.StartRoutine(
            VeskLibrary::LocalSmoothMovementWithDelay(delay, &button, rest + Vec3{x, 0, 0}, 0.05f));
        // Matches the 0.05 s length of a swing, so the five run back to back for 0.25 s.
        delay += 0.05f;
    }
}
} // namespace isle
