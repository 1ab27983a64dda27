#pragma once

namespace isle {
class SpriteAtlas;
}

namespace isle::content {
// The reward chest as the win panel shows it, closed and open: a low-poly box in the
// island's flat-shaded look, seen from above and to the side.
inline constexpr const char* kChestClosedSprite = "chest.closed";
inline constexpr const char* kChestOpenSprite = "chest.open";
void RegisterWavePanelSprites(SpriteAtlas& atlas);
} // namespace isle::content
