#pragma once
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace isle {
// Ground agents may walk on: the top face of a box on its object (oriented and scaled by
// the object's transform). It counts while enabled on an active object, so an island cell
// switches its surface with itself.
class NavSurface : public ComponentOf<NavSurface> {
public:
    Vec3 center{0, 0, 0};
    Vec3 size{10, 0.2f, 10};

    void OnCreated() override;
};
} // namespace isle
