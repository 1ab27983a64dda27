#pragma once
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/render/asset_name.h"
#include "platform/render/mesh.h"
#include "platform/render/view_volume.h"

namespace isle {
// Meshes by name. Mesh renderers name what they draw; the renderer looks the name up here.
// Comes with the plain primitives: "box", "cylinder", "cylinder.low", "cone", "cone.low",
// "sphere", "sphere.low", "quad" (a flat square facing up, for marks on the ground).
class MeshLibrary {
public:
    MeshLibrary();
    // Adds a mesh, or replaces the one with that name; returns its id.
    int Add(const std::string& name, MeshData mesh);
    // -1 when there is none.
    int Find(std::string_view name) const;
    const MeshData& Get(int id) const { return meshes_[static_cast<size_t>(id)].data; }
    // The box around the mesh's vertices, in its own space, and the ball around that box.
    const BoxReach& Bounds(int id) const { return meshes_[static_cast<size_t>(id)].bounds; }
    float Radius(int id) const { return meshes_[static_cast<size_t>(id)].radius; }
    // Grows when the mesh with this id is replaced, so a backend uploads it again.
    uint32_t Revision(int id) const { return meshes_[static_cast<size_t>(id)].revision; }
    const std::string& NameOf(int id) const { return meshes_[static_cast<size_t>(id)].name; }
    int Count() const { return static_cast<int>(meshes_.size()); }
    // Changes whenever a new name joins; a mesh replaced under its name keeps its id.
    uint64_t Stamp() const { return stamp_; }
    // The id of a renderer's mesh, looked up only when the name or the names changed.
    int IdOf(const AssetName& name) const {
        return name.Id(stamp_, [this](std::string_view n) { return Find(n); });
    }

private:
    struct Entry {
        std::string name;
        MeshData data;
        uint32_t revision = 1;
        BoxReach bounds;
        float radius = 0;
    };
    std::vector<Entry> meshes_;
    std::unordered_map<std::string, int> byName_;
    uint64_t stamp_ = NextAssetStamp();
};
} // namespace isle
