/*
 * Rebuilds the pile from the inventory every frame and compares its height with the one from the
 * frame before. Blocks below the wanted height are reset to rest, coloured and shown; those above
 * it that stood last frame start a timed flight and are hidden when it ends. The first frame
 * records the rest positions that both paths place blocks from.
 */
#include "game/player/carried_stack.h"

#include <algorithm>

#include "game/core/game_controller.h"
#include "game/core/resource_type.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/render/mesh_renderer.h"

namespace isle {
void CarriedStack::OnFirstFrame() {
    _state.assign(_blocks.size(), Block{});
    for (size_t i = 0; i < _blocks.size(); ++i) {
        _state[i].rest = _blocks[i]->GetTransform().LocalPosition();
        _blocks[i]->Object().SetActive(false);
    }
    _standing = 0;
}

void CarriedStack::RemapReferences(const CloneMap& map) {
    for (MeshRenderer*& b : _blocks)
        map.Remap(b);
}

void CarriedStack::WantedKinds(std::vector<int>& kinds) const {
    kinds.clear();
    const GameController* game = GameController::Instance;
    if (!game || _unitsPerBlock <= 0) return;
    const auto& inventory = game->Data.ResourceCountList;
    for (size_t kind = 0; kind < inventory.size(); ++kind) {
        // Coins go in the purse, not on the back.
        if (static_cast<int>(kind) == Index(ResourceType::Coin) || inventory[kind] <= 0) continue;
        // Rounds up, so a single unit still shows a block: at 3 units per block, 7 units give (7 +
        // 2) / 3 = 3 blocks.
        const int blocks = (inventory[kind] + _unitsPerBlock - 1) / _unitsPerBlock;
        // Kinds fill the pile in inventory order; once every block is used, later kinds get none.
        for (int i = 0; i < blocks && kinds.size() < _blocks.size(); ++i)
            kinds.push_back(static_cast<int>(kind));
    }
}

int CarriedStack::WantedBlocks() const {
    std::vector<int> kinds;
    WantedKinds(kinds);
    return static_cast<int>(kinds.size());
}

int CarriedStack::Leaving() const {
    return static_cast<int>(
        std::count_if(_state.begin(), _state.end(), [](const Block& b) { return b.leaving >= 0; }));
}

void CarriedStack::OnFrame() {
    // The loops below index both lists with the same number, so nothing runs until the first frame
    // has matched their sizes.
    if (_state.size() != _blocks.size()) return;
    WantedKinds(_kinds);
    const int wanted = static_cast<int>(_kinds.size());
    // The top blocks leave first.
    for (int i = wanted; i < _standing; ++i)
        _state[static_cast<size_t>(i)].leaving = 0;
    for (int i = 0; i < wanted; ++i) {
        Block& b = _state[static_cast<size_t>(i)];
        MeshRenderer* block = _blocks[static_cast<size_t>(i)];
        // A block wanted again in mid-flight drops its flight and snaps back to rest.
        b.leaving = -1;
        block->GetTransform().SetLocalPosition(b.rest);
        block->GetTransform().SetLocalScale(Vec3{1});
        block->MainMaterial().color = _kindColors[static_cast<size_t>(_kinds[static_cast<size_t>(i)])];
        if (!block->Object().ActiveSelf()) block->Object().SetActive(true);
    }
    _standing = wanted;
    const float dt = GetEngine().DeltaTime();
    for (size_t i = static_cast<size_t>(wanted); i < _state.size(); ++i) {
        Block& b = _state[i];
        if (b.leaving < 0) continue;
        b.leaving += dt;
        // Capped at 1 so a long frame cannot overshoot. At t = 0.5 the rise factor is 1 - 0.25 =
        // 0.75, with the block at half size.
        const float t = std::min(1.0f, b.leaving / _flyTime);
        Transform& at = _blocks[i]->GetTransform();
        // Up and away in an arc, shrinking as it goes.
        at.SetLocalPosition(b.rest + Vec3{_flyOff.x * t, _flyOff.y * (2 * t - t * t), _flyOff.z * t});
        at.SetLocalScale(Vec3{1 - t});
        if (t >= 1) {
            b.leaving = -1;
            _blocks[i]->Object().SetActive(false);
        }
    }
}
} // namespace isle
