/*
 * Paints three sprites, each on a canvas of its own, and adds their pixels to the atlas under the
 * names they are looked up by. The ring and the arrow are pure white.
 */
#include "content/art/art.h"
#include "platform/render/sprite_atlas.h"
#include "platform/render/sprite_painter.h"

namespace isle::content {
void RegisterPlayerSprites(SpriteAtlas& atlas) {
    {
        SpritePainter p(128, 128);
        p.Circle({64, 64}, 60, Color{1, 1, 1, 0.25f});
        p.Ring({64, 64}, 58, 5, Color{1, 1, 1, 1});
        atlas.Add("joystick.ring", 128, 128, p.Pixels());
    }
    {
        SpritePainter p(96, 96);
        // Radius 44 under radius 38 leaves a dark rim 6 wide round the white knob.
        p.Circle({48, 48}, 44, Color{0.16f, 0.12f, 0.10f, 0.6f});
        p.Circle({48, 48}, 38, Color{1, 1, 1, 1});
        atlas.Add("joystick.knob", 96, 96, p.Pixels());
    }
    {
        // Points along +x, so the canvas rotation turns it towards its target.
        SpritePainter p(96, 96);
        p.Polygon({{88, 48}, {36, 12}, {36, 34}, {8, 34}, {8, 62}, {36, 62}, {36, 84}}, Color{1, 1, 1, 1});
        atlas.Add("arrow", 96, 96, p.Pixels());
    }
}
} // namespace isle::content
