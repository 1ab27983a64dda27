#pragma once
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace isle {
class SceneObject;

// The stall does not trade during a raid; a sign over it says so while the war lasts,
// slid along the stall's front as far as needed to stay whole on screen.
class ShopClosedSign : public ComponentOf<ShopClosedSign> {
public:
    // Set in the scene: the sign, shown only during a war.
    SceneObject* _sign = nullptr;
    // Half the sign's width, world units.
    float _halfWidth = 0;

    void OnFirstFrame() override;
    void OnFrame() override;
    void RemapReferences(const CloneMap& map) override;

private:
    void KeepOnScreen();
    Vec3 _rest{0, 0, 0};
};
} // namespace isle
