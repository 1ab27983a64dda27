#pragma once
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace isle {
// Moved by the physics step unless kinematic. Angular velocity is in radians per second.
// Its colliders are the ones on its object and its children (down to a child with a body
// of its own). A disabled body neither moves nor counts as a body.
class RigidBody : public ComponentOf<RigidBody> {
public:
    Vec3 velocity{0, 0, 0};
    Vec3 angularVelocity{0, 0, 0};
    bool isKinematic = false;
    bool useGravity = true;
    float linearDamping = 0;
    float angularDamping = 0.05f;
    float mass = 1;
    bool freezeRotation = false;

    void OnCreated() override;
};
} // namespace isle
