/*
 * Keeps meshes by name along with their bounds, and gives each an id that is its index in the
 * list. The constructor registers the built-in shapes through the same Add that callers use.
 * Entries are replaced in place and not removed here, so an id stays valid.
 */
#include "platform/render/mesh_library.h"

#include "platform/render/mesh_builder.h"

namespace isle {
namespace {
BoxReach BoundsOf(const MeshData& mesh) {
    const Vec3 lo = mesh.BoundsMin(), hi = mesh.BoundsMax();
    return {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}
} // namespace

MeshLibrary::MeshLibrary() {
    Add("box", primitives::Box());
    Add("cylinder", primitives::Cylinder(14));
    Add("cylinder.low", primitives::Cylinder(7));
    Add("cone", primitives::Cone(14));
    Add("cone.low", primitives::Cone(7));
    Add("sphere", primitives::Sphere(2));
    Add("sphere.low", primitives::Sphere(1));
    MeshBuilder quad;
    // Lies flat at y = 0; this corner order makes its normal point up.
    quad.Quad({-0.5f, 0, -0.5f}, {0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}, {-0.5f, 0, 0.5f}, Color{1, 1, 1, 1});
    Add("quad", quad.Build());
}

int MeshLibrary::Add(const std::string& name, MeshData mesh) {
    auto it = byName_.find(name);
    if (it != byName_.end()) {
        Entry& e = meshes_[static_cast<size_t>(it->second)];
        // The bounds must be read before the mesh is moved away below.
        e.bounds = BoundsOf(mesh);
        e.radius = e.bounds.Radius();
        e.data = std::move(mesh);
        // The id stays the same, so the stamp is left alone and held names need no new lookup; the
        // revision tells that the data changed.
        ++e.revision;
        return it->second;
    }
    const BoxReach bounds = BoundsOf(mesh);
    meshes_.push_back({name, std::move(mesh), 1, bounds, bounds.Radius()});
    const int id = static_cast<int>(meshes_.size() - 1);
    byName_.emplace(name, id);
    // A new name can turn an earlier -1 into a real id, so names must be looked up again.
    stamp_ = NextAssetStamp();
    return id;
}

int MeshLibrary::Find(std::string_view name) const {
    auto it = byName_.find(std::string(name));
    return it == byName_.end() ? -1 : it->second;
}
} // namespace isle
