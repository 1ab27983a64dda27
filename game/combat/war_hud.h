#pragma once
#include "platform/core/component.h"

namespace isle {
class Camera;
class SceneObject;
class UIImage;
class UIText;

// Who is winning, on screen: while the countdown runs, its seconds in big whole digits;
// in the war, the raiders left out of the wave's total over a bar that empties as they
// fall, and a pointer at the screen's edge while none of them is in view; when the last
// one falls, a short "VICTORY". It only reads the war, never drives it.
class WarHud : public ComponentOf<WarHud> {
public:
    SceneObject* _countdown = nullptr;
    UIText* _countdownText = nullptr;
    SceneObject* _raiders = nullptr;
    UIText* _raidersText = nullptr;
    UIImage* _raidersBar = nullptr;
    SceneObject* _victory = nullptr;
    // At the screen's edge, pointing at the nearest raider while none is in view.
    SceneObject* _pointer = nullptr;
    float victorySeconds = 2.5f;
    // Reference units kept between the pointer and the screen's edge.
    float pointerMargin = 70;

    void OnFirstFrame() override;
    void OnFrame() override;
    void RemapReferences(const CloneMap& map) override;

private:
    void PointAtTheFight(bool fighting);

    Camera* _camera = nullptr;
    int _shownSeconds = -1;
    int _shownLeft = -1, _shownTotal = -1;
    bool _wasFighting = false;
    float _victoryLeft = 0;
};
} // namespace isle
