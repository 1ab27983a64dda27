#pragma once
#include <string>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/render/asset_name.h"

namespace isle {
// A screen image on the canvas (origin at the screen centre, one unit per pixel): its
// object's local position places it, size is its rectangle in pixels.
class UIImage : public ComponentOf<UIImage> {
public:
    AssetName sprite;
    Color color{1, 1, 1, 1};
    Vec2 size{100, 100};
    float fillAmount = 1;
    // Horizontal fills grow from the left; radial fills sweep clockwise from the top.
    enum class Fill { None, Horizontal, Vertical, Radial } fill = Fill::None;
    // Takes taps (and so keeps them from what lies under it).
    bool raycastTarget = true;
    // Drawn in nine pieces when above zero: corners of this size (canvas units) keep their
    // shape however the rectangle is stretched; they take `spriteBorder` of the sprite's side.
    float border = 0;
    float spriteBorder = 0.33f;
};
} // namespace isle
