#pragma once
#include <string>
#include <vector>

#include "game/core/resource_type.h"
#include "platform/core/component.h"

namespace isle {
class SpriteRenderer;
class Text3D;
class Transform;
class WorldFill;

// The progress panel above a conversion building: the product's icon, the batches still
// to convert and a bar that fills over each cycle. It only shows what the building tells it.
class ResourceConversionCanvas : public ComponentOf<ResourceConversionCanvas> {
public:
    // Set in the scene.
    Transform* _resourcePanel = nullptr;
    Text3D* _resourceCounterText = nullptr;
    Text3D* _resourceCounterTextShadow = nullptr;
    WorldFill* _resourceProccessFiller = nullptr;
    SpriteRenderer* _resourceIcon = nullptr;
    // By ResourceType.
    std::vector<std::string> _resourceCollection;

    void OnFirstFrame() override;
    void RemapReferences(const CloneMap& map) override;

    // Production starts: the panel pops in with the product's icon.
    void InitAndShowResourcePanel(ResourceType type);
    // Each cycle: the batches waiting, and the bar fills a little before the cycle ends.
    void StartResourceProccess(int current, float time);
    void UpdateResourceCounter(int current);
    void HideResourcePanel();
    void ShowResourcePanel();

private:
    void WriteCounter(int current);
};
} // namespace isle
