#pragma once
#include "platform/core/component.h"

namespace isle {
// The root of screen UI. Images, texts and buttons under it are laid out with the screen
// centre as origin and one unit per pixel, from their transform relative to this root.
// Canvases draw in sortOrder (then creation order); within one, children draw after
// their parents and later siblings over earlier ones.
class Canvas : public ComponentOf<Canvas> {
public:
    int sortOrder = 0;
};
} // namespace isle
