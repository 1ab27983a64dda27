#pragma once
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace isle {
// Walks its object to a destination on the walkable area. A disabled agent stays where it
// is and other code may move its object. The navigation system moves enabled agents once
// per physics step, from wherever their object stands at that moment.
class NavAgent : public ComponentOf<NavAgent> {
public:
    float speed = 3.5f;
    float acceleration = 8;
    float angularSpeed = 120; // degrees per second
    float radius = 0.5f;
    float stoppingDistance = 0;
    bool isStopped = false;

    void SetDestination(Vec3 d) {
        destination = d;
        hasDestination = true;
    }
    void ResetPath() { hasDestination = false; }
    Vec3 destination{0, 0, 0};
    bool hasDestination = false;
    // Written by the navigation system.
    Vec3 velocity{0, 0, 0};
    float remainingDistance = 0;
    // The destination cannot be reached; the agent walks to the nearest reachable point.
    bool pathPartial = false;

    void OnCreated() override;
};
} // namespace isle
