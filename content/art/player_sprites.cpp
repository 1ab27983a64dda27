#include "content/art/art.h"
#include "platform/render/sprite_atlas.h"
#include "platform/render/sprite_painter.h"

namespace isle::content {
void RegisterPlayerSprites(SpriteAtlas& atlas) {
    // Only a rim, open in the middle, so a thumb on the character never hides it.
    atlas.AddPainted("joystick.ring", 128, 128, [](SpritePainter& p) {
        p.Ring({64, 64}, 58, 8, Color{0.1f, 0.08f, 0.06f, 0.45f});
        p.Ring({64, 64}, 58, 4, Color{1, 1, 1, 1});
    });
    atlas.AddPainted("joystick.knob", 96, 96, [](SpritePainter& p) {
        p.Ring({48, 48}, 38, 12, Color{0.16f, 0.12f, 0.10f, 0.6f});
        p.Ring({48, 48}, 38, 7, Color{1, 1, 1, 1});
        p.Circle({48, 48}, 9, Color{0.16f, 0.12f, 0.10f, 0.6f});
        p.Circle({48, 48}, 6, Color{1, 1, 1, 1});
    });
    // Points along +x, so the canvas rotation turns it towards its target.
    atlas.AddPainted("arrow", 96, 96, [](SpritePainter& p) {
        p.Polygon({{88, 48}, {36, 12}, {36, 34}, {8, 34}, {8, 62}, {36, 62}, {36, 84}}, Color{1, 1, 1, 1});
    });
}
} // namespace isle::content
