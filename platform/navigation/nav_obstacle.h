#pragma once
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace isle {
// A box that cuts the walkable area while enabled on an active object (oriented and
// scaled by the object's transform).
class NavObstacle : public ComponentOf<NavObstacle> {
public:
    Vec3 center{0, 0, 0};
    Vec3 size{1, 1, 1};

    void OnCreated() override;
};
} // namespace isle
