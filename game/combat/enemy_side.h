#pragma once
#include <vector>

#include "platform/core/ref.h"

namespace isle {
class Soldier;

// The wave's side of a war as our soldiers and towers see it: the enemies standing now
// and the report of one that fell. The wave's enemy controller provides it; the army
// registry holds it (ArmyController::Enemies), set in the scene. A test sets up a war
// with a plain list of its own.
class EnemySideHooks {
public:
    virtual const std::vector<Ref<Soldier>>& CurrentEnemyList() const = 0;
    virtual void EnemyIsDead(Soldier& enemy) = 0;

protected:
    virtual ~EnemySideHooks() = default;
};
} // namespace isle
