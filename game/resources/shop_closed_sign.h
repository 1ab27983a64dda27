#pragma once
#include "platform/core/component.h"

namespace isle {
class SceneObject;

// The stall does not trade during a raid; a sign over it says so while the war lasts.
class ShopClosedSign : public ComponentOf<ShopClosedSign> {
public:
    // Set in the scene: the sign, shown only during a war.
    SceneObject* _sign = nullptr;

    void OnFirstFrame() override;
    void OnFrame() override;
    void RemapReferences(const CloneMap& map) override;
};
} // namespace isle
