#pragma once
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace isle {
class SceneObject;
class UIText;

// The countdown or the war runs: what the guide's line says changes with it.
bool RaidersComing();

// The guide's line for its step, in a chip at the top of the screen: replaced as the step
// advances, gone once the guide is over. It follows the guide, never drives it.
class GuideCaption : public ComponentOf<GuideCaption> {
public:
    SceneObject* _chip = nullptr;
    UIText* _text = nullptr;

    void OnFrame() override;
    void RemapReferences(const CloneMap& map) override;

private:
    int _shownStep = -2;
    bool _shownRaiders = false;
};

// A thumb that drags across the bottom of the screen with "Drag to walk" during the first
// seconds, until the character first walks (or the guide is past its first step).
class DragHint : public ComponentOf<DragHint> {
public:
    SceneObject* _hint = nullptr;
    // The thumb slides between these two points, in reference units.
    SceneObject* _thumb = nullptr;
    Vec2 _from{-90, 0}, _to{90, 0};
    // Shown this long at most, in seconds.
    float _longest = 12;

    void OnFrame() override;
    void RemapReferences(const CloneMap& map) override;

private:
    float _shownFor = 0;
    bool _done = false;
};
} // namespace isle
