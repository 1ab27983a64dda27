/*
 * Appends quads and fans to growing vertex and index arrays, and counts the draw calls a finished
 * list takes. The null backend reports that same count, so runs without a window give the number a
 * drawing backend is expected to reach.
 */
#include "platform/render/draw_list.h"

#include "platform/render/render_backend.h"

namespace isle {
void QuadList::Add(const QuadVertex& a, const QuadVertex& b, const QuadVertex& c, const QuadVertex& d) {
    const auto base = static_cast<uint32_t>(vertices.size());
    vertices.insert(vertices.end(), {a, b, c, d});
    indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void QuadList::AddFan(std::span<const QuadVertex> fan) {
    if (fan.size() < 3) return;
    const auto base = static_cast<uint32_t>(vertices.size());
    vertices.insert(vertices.end(), fan.begin(), fan.end());
    // Four points give the triangles 0,1,2 and 0,2,3, shifted by base because the list may already
    // hold other vertices.
    for (uint32_t i = 1; i + 1 < fan.size(); ++i)
        indices.insert(indices.end(), {base, base + i, base + i + 1});
}

int CountDrawCalls(const DrawList& list) {
    int calls = 0;
    if (list.hasCamera) {
        for (const MeshBatch& b : list.batches) {
            // A batch holding nothing but off-screen casters costs a shadow call and no screen
            // call.
            if (b.onScreen > 0) ++calls;
            if (list.shadows && b.castsShadow && !b.instances.empty()) ++calls;
        }
        ++calls; // sky
        if (list.lighting.environment.water) ++calls;
        if (!list.world.Empty()) ++calls;
        if (!list.worldOver.Empty()) ++calls;
    }
    if (!list.ui.Empty()) ++calls;
    return calls;
}

void NullRenderBackend::Draw(const DrawList& list, const MeshLibrary&, const SpriteAtlas&) {
    ++frames;
    lastDrawCalls = CountDrawCalls(list);
    lastInstances = 0;
    for (const MeshBatch& b : list.batches)
        lastInstances += b.instances.size();
}
} // namespace isle
