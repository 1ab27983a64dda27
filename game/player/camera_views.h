#pragma once
#include <string>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace isle {
class Animator;
class Transform;

// Moves the camera between the building view and the fight view as the camera rig's
// animator enters "Play" or "Fight": eased from where the camera was over the state.
class CameraViews : public ComponentOf<CameraViews> {
public:
    struct View {
        Vec3 localPosition{0, 0, 0};
        Vec3 localEuler{0, 0, 0};
    };
    Animator* animator = nullptr;
    Transform* cameraTransform = nullptr;
    View play;
    View fight;

    void OnFirstFrame() override;
    void OnFrame() override;

private:
    std::string _shownState;
    View _from;
};
} // namespace isle
