#pragma once
#include <string>

#include "platform/core/math.h"

namespace isle {
class Scene;
class SceneObject;
class Transform;
class UIImage;
class UIText;

// An empty object pinned to a point of the screen (see UIAnchor); build a corner's or an
// edge's elements under it with local positions in reference units.
SceneObject* AddAnchoredHolder(Scene& scene, const std::string& name, Transform& parent, Vec2 anchor,
                               Vec2 offset = {0, 0});
// An image that always covers the whole screen, notch included (curtains, dimmed panel
// backgrounds). One that takes taps keeps every press off the joystick and the world.
UIImage* AddFullScreenImage(Scene& scene, const std::string& name, Transform& parent, Color color,
                            bool takesTaps);
// A panel's text with the dark outline that keeps it readable over any board.
UIText* AddPanelLabel(Scene& scene, Transform& parent, const std::string& text, float size, Vec2 box,
                      Vec3 at = {0, 0, 0});
} // namespace isle
