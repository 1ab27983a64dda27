#pragma once
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace isle {
// One text as the frame drew it, for the state dump's readability check.
struct AuditedText {
    std::string text;
    bool world = false;
    // Pixels from the bottom-left of the screen: the box around the letters.
    float x = 0, y = 0, w = 0, h = 0;
    // The text's size in pixels (its em, the height it is set at).
    float size = 0;
    // Worst WCAG ratio between the letters and what stands behind them, over a few points.
    float contrast = 0;
    // Letters past the screen's edge, or running off the plate they stand on.
    bool clipped = false;
    // Letters covered by scenery or by an opaque picture drawn after them.
    bool hidden = false;
    // Under a see-through curtain a panel spreads over the game: not meant to be read now.
    bool veiled = false;
};

// Filled by the renderer while it builds a list, only when asked (the dump asks).
struct TextAudit {
    std::vector<AuditedText> texts;
};

// WCAG relative luminance of a straight-alpha colour's rgb (sRGB).
float RelativeLuminance(Color c);
// WCAG contrast ratio, 1..21.
float ContrastRatio(Color a, Color b);
// A straight-alpha colour laid over an opaque one.
Color Over(Color top, Color below);
} // namespace isle
