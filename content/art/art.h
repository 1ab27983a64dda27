#pragma once

namespace isle {
class Renderer;
class MeshLibrary;
class SpriteAtlas;
} // namespace isle

namespace isle::content {
// The game's meshes and icons, made in code; a renderer needs them before it draws the island.
void RegisterArt(Renderer& renderer);
// The same in pieces of a few milliseconds each, in order, for a start that takes turns.
inline constexpr int kArtPieces = 2;
void RegisterArtPiece(Renderer& renderer, int piece);
void RegisterMeshes(MeshLibrary& meshes);
// "icon.wood", "icon.apple", "icon.stone", "icon.ore", "icon.coin", "icon.plank", "icon.brick",
// "icon.iron", "icon.warrior", "icon.archer": one per resource and troop kind, in that order.
void RegisterIcons(SpriteAtlas& atlas);
// "joystick.ring", "joystick.knob" and the tutorial's screen-edge "arrow".
void RegisterPlayerSprites(SpriteAtlas& atlas);
// "sound_on", "sound_off", "vibration_on", "vibration_off": the settings switches.
void RegisterSettingsIcons(SpriteAtlas& atlas);
// White shapes for the ground, tinted where they lie: "zone.pad" (a hand-in zone),
// "site.plot" (a building's plot), "site.ghost" (what will stand on it) and
// "ground.ring" (under the character).
void RegisterGroundMarks(SpriteAtlas& atlas);
inline constexpr const char* kIconNames[10] = {"icon.wood",    "icon.apple", "icon.stone", "icon.ore",
                                               "icon.coin",    "icon.plank", "icon.brick", "icon.iron",
                                               "icon.warrior", "icon.archer"};
} // namespace isle::content
