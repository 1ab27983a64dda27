#pragma once
#include <string>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/ui/text_layout.h"

namespace isle {
// Text that stands in the world (requirement counts, floating "+n"), in its object's x-y
// plane, centred vertically on the object; the alignment says where the origin is.
class Text3D : public ComponentOf<Text3D> {
public:
    std::string text;
    Color color{1, 1, 1, 1};
    float characterSize = 0.25f; // world units per line
    TextAlign align = TextAlign::Center;
    // A dark rim keeps light text readable over grass and sea.
    Color outline{0.1f, 0.12f, 0.18f, 0.9f};
    bool faceCamera = false;
    // Drawn after the scenery without a depth test, so nothing in the world covers it.
    bool overScenery = false;
};
} // namespace isle
