#pragma once
#include <string>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/render/asset_name.h"

namespace isle {
// A flat picture standing in the world (icons on signs, health bars). It lies in its
// object's x-y plane and shows from both sides.
class SpriteRenderer : public ComponentOf<SpriteRenderer> {
public:
    AssetName sprite;
    Color color{1, 1, 1, 1};
    Vec2 size{1, 1}; // world units
    // Where the object's origin sits on the picture: (0, 0.5) is the middle of the left
    // edge, so scaling x fills a bar from the left.
    Vec2 pivot{0.5f, 0.5f};
    // Turned towards the camera every frame instead of following the object's rotation.
    bool faceCamera = false;
    // Drawn after the scenery without a depth test (a sign's plate under its text).
    bool overScenery = false;
};
} // namespace isle
