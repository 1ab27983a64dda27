#pragma once
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace isle {
class ArrowBounce;
class Camera;
class Transform;

// Keeps a guide arrow standing over what its step asks for: a zone can move when it is
// offered from another side, a building's zone appears only once it is built. Only the
// arrow on show is active, so only it follows. Its look stands in front of a tree's crown
// and, where it would lie over a text standing in the world (a sign, a counter) on screen,
// steps aside along the screen until clear, so it points beside its target instead of
// hiding what the target says. The arrow itself stays over the target: the screen-edge
// pointer and the bot read its place.
class GuideArrow : public ComponentOf<GuideArrow> {
public:
    // Set in the scene; while none, the arrow stays where the scene put it.
    Transform* target = nullptr;
    // The look that stands aside (set in the scene; without one nothing steps aside).
    ArrowBounce* look = nullptr;
    // How high over the target the arrow's tip hovers.
    float height = 2.5f;
    // Metres along the ground towards the camera: over a tree the arrow stands in front of
    // its crown, so it never seems to point at what grows behind it.
    float towardCamera = 0;
    // The arrow's reach around its tip, in metres: half its width and its height.
    float halfWidth = 0.8f, tall = 2.6f;
    // Pixels of the 720-wide screen kept between the arrow and a text.
    float textMargin = 8;

    void OnCreated() override { Follow(); }
    void OnFirstFrame() override;
    void OnFrame() override { Follow(); }
    void RemapReferences(const CloneMap& map) override {
        map.Remap(target);
        map.Remap(look);
    }

private:
    void Follow();
    // How far along the camera's right the arrow at `at` must move to clear every text.
    float AsideOfTexts(Vec3 at) const;

    Camera* _camera = nullptr;
};
} // namespace isle
