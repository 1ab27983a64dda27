#pragma once
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/render/asset_name.h"

namespace isle {
struct Material {
    Color color{1, 1, 1, 1};
    Color emission{0, 0, 0, 1};
};

// Draws a named mesh made in code with its materials' colours.
class MeshRenderer : public ComponentOf<MeshRenderer> {
public:
    AssetName mesh;
    std::vector<Material> materials{Material{}};
    std::vector<float> blendShapeWeights;
    bool castsShadow = true;
    Material& MainMaterial() {
        if (materials.empty()) materials.emplace_back();
        return materials.front();
    }
};
} // namespace isle
