#pragma once
#include "game/core/resource_type.h"
#include "platform/core/component.h"

namespace isle {
class ConverseResourceButton;
class SceneObject;
class SpriteRenderer;
class Text3D;

// The deploy panel over a conversion building: the one button, the all button, a fading
// background, the name plate and, for troop buildings, the army counter (current/maximum)
// beside its sign. The building decides what is offered; the panel only shows it.
class ResourceDeployingCanvas : public ComponentOf<ResourceDeployingCanvas> {
public:
    // Set in the scene.
    ConverseResourceButton* _buttonOne = nullptr;
    ConverseResourceButton* _buttonAll = nullptr;
    SpriteRenderer* _resourceBackground = nullptr;
    SceneObject* _buildingName = nullptr;
    // May be empty: a resource building's panel has no army counter.
    SceneObject* _maxSign = nullptr;
    Text3D* _fighterCounter = nullptr;
    // May be empty: the sign that says what is missing while the panel is up with no button
    // left to press ("need 2" beside the paid resource's icon).
    SceneObject* _needSign = nullptr;
    Text3D* _needText = nullptr;
    SpriteRenderer* _needIcon = nullptr;

    void OnFirstFrame() override;
    void OnFrame() override;
    void RemapReferences(const CloneMap& map) override;

    // Stores the counter; it is drawn the next time a button with the sign is shown.
    void UpdateCounter(int current, int total);
    void ShowButtonOne(ResourceType resFrom, int countFrom, ResourceType resTo, int countTo, bool hasMax);
    void ShowButtonAll(ResourceType resFrom, int countFrom, ResourceType resTo, int countTo);
    void HideButtons();
    void HideButtonOne();
    void HideButtonAll();

    int StoredCurrent() const { return _current; }
    int StoredTotal() const { return _total; }

private:
    void ShowCounter();
    void FadeBackground(float from, float to);

    void ShowNeed();

    RoutineHandle _backImageCoroutine;
    // The panel is up (from the one button's show until the hide), and what one batch asks.
    bool _panelUp = false;
    ResourceType _batchType = ResourceType::Wood;
    int _batchCount = 0;
    int _current = 0;
    int _total = 0;
};
} // namespace isle
