#pragma once
#include "content/island_plan.h"

namespace isle {
class GroundCell;
class RewardChest;
class Scene;
class SceneObject;
} // namespace isle

namespace isle::content {
// An enemy cell at a place of the island grid: a log raft with a gangway on the island's
// side and the raiders' banner, which sails in with its wave and stays as land once the
// wave is won. The enemies stand on its first child "Deck", which bobs while it sails.
// While closed the place is open sea with an unseen blocker, not a roped plot, and the
// blocker stays at the place when the raft sets out. Both stand on their own, not under
// the starting island.
GroundCell* BuildEnemyCell(Scene& scene, GridPlace place);
// The wave's reward chest, standing by the raft's gangway and sailing with it; hidden
// until its wave is shipped.
RewardChest* BuildRewardChest(Scene& scene, SceneObject& raft);
} // namespace isle::content
