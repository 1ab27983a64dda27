/*
 * Fills a renderer's mesh library and sprite atlas, either in one go or piece by piece; both ways
 * run the same switch, so they register the same art.
 */
#include <string>

#include "content/art/art.h"
#include "content/building_art.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/mesh_library.h"
#include "platform/render/renderer.h"

namespace isle::content {
void RegisterArt(Renderer& renderer) {
    for (int piece = 0; piece < kArtPieces; ++piece)
        RegisterArtPiece(renderer, piece);
}

void RegisterArtPiece(Renderer& renderer, int piece) {
    // A new case also needs kArtPieces raised, or RegisterArt never reaches it; other numbers do
    // nothing.
    switch (piece) {
    case 0:
        RegisterMeshes(renderer.Meshes());
        RegisterIcons(renderer.Atlas());
        RegisterPlayerSprites(renderer.Atlas());
        break;
    case 1:
        RegisterBuildingSprites(renderer.Atlas());
        RegisterSettingsIcons(renderer.Atlas());
        RegisterGroundMarks(renderer.Atlas());
        break;
    default:
        break;
    }
}

void RegisterMeshes(MeshLibrary& meshes) {
    // A few shapes of each, so a field of stones does not look stamped.
    for (uint32_t i = 0; i < 4; ++i)
        meshes.Add("rock." + std::to_string(i), primitives::Rock(101 + i * 7));
    for (uint32_t i = 0; i < 3; ++i)
        meshes.Add("lump." + std::to_string(i), primitives::Lump(211 + i * 13));
    meshes.Add("crystal", primitives::Cylinder(5, 0.5f, 0.0f));
}
} // namespace isle::content
