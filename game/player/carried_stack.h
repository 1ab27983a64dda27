#pragma once
#include <array>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace isle {
class MeshRenderer;

// What the character carries, as a pile of blocks on its back: one block for every few
// units of each raw kind and product in the inventory, coloured by kind, up to a few
// blocks high. When the inventory drops (a pad took its share) the top blocks fly off.
// Only a picture: the inventory is the resource display's business.
class CarriedStack : public ComponentOf<CarriedStack> {
public:
    // Set in the scene: the blocks from the bottom up, inactive until used.
    std::vector<MeshRenderer*> _blocks;
    int _unitsPerBlock = 3;
    // By ResourceType, Wood to Iron.
    std::array<Color, 8> _kindColors{};
    // How far a block rises and how long it takes to fly off.
    Vec3 _flyOff{0, 1.6f, 1.2f};
    float _flyTime = 0.35f;

    void OnFirstFrame() override;
    void OnFrame() override;
    void RemapReferences(const CloneMap& map) override;

    // Blocks the inventory asks for now (0 with nothing carried).
    int WantedBlocks() const;
    // Blocks standing on the back, and blocks still flying off.
    int Standing() const { return _standing; }
    int Leaving() const;

private:
    struct Block {
        Vec3 rest{0, 0, 0};
        float leaving = -1; // seconds into its flight; below zero: not flying
    };
    // The kind of each wanted block, bottom up.
    void WantedKinds(std::vector<int>& kinds) const;

    std::vector<Block> _state;
    int _standing = 0;
    std::vector<int> _kinds;
};
} // namespace isle
