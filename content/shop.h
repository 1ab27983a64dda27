#pragma once
#include "platform/core/math.h"

namespace isle {
class Scene;
class SceneObject;
class ShopBuilding;
} // namespace isle

namespace isle::content {
// In the island's space: on open starting land near the camera side, clear of the first buildings' zones.
inline constexpr Vec3 kShopStandPosition{5.8f, 0, -4.0f};

// The shop stand with its zone, and the shop panel on its own canvas. The panel sits in the
// top part of the screen, never over the middle where the character stands, so a thumb can
// still walk away while it is open.
// The stand goes on the island's object, as part of the island.
ShopBuilding& BuildShop(Scene& scene, SceneObject& island);
} // namespace isle::content
