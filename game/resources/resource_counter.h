#pragma once
#include <string>
#include <vector>

#include "game/core/resource_type.h"
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace isle {
class SpriteRenderer;
class Text3D;

// The little "+n" sign with a resource icon that rises over a source when it is hit.
// Spawned from the pool; it hands itself back 1.1 s after it was shown.
class ResourceCounter : public ComponentOf<ResourceCounter> {
public:
    // Set in the scene.
    Text3D* _counterText = nullptr;
    SpriteRenderer* _resourceIcon = nullptr;
    // Sprite names indexed by ResourceType.
    std::vector<std::string> _resourcesCollection;

    void RemapReferences(const CloneMap& map) override;

    void ShowResourcePanel(ResourceType _type, Vec3 startPosition, int count);
};
} // namespace isle
