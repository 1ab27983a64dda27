#pragma once

namespace isle {
class SpriteAtlas;
}

namespace isle::content {
// The pictures of the building panels: "icon.axe", "icon.pickaxe", "icon.sword",
// "icon.hand" (the university's abilities), "panel.plate" (a white rounded plate that
// buttons tint), "panel.back" (the dark plate behind a panel) and "panel.arrow" (what a
// batch turns into).
void RegisterBuildingSprites(SpriteAtlas& atlas);
inline constexpr const char* kAbilityIconNames[4] = {"icon.axe", "icon.pickaxe", "icon.sword", "icon.hand"};
} // namespace isle::content
