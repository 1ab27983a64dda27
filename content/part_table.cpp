/*
 * Builds a model from a table: each row becomes a part through AddPart, then its renderer gets the
 * row's shadow and glow.
 */
#include "content/part_table.h"

#include "content/art/models.h"
#include "platform/core/scene.h"
#include "platform/render/mesh_renderer.h"

namespace isle::content {
SceneObject* AddParts(Scene& scene, Transform* parent, std::span<const PartRow> rows) {
    // Stays null, and is returned so, when the table is empty.
    SceneObject* last = nullptr;
    for (const PartRow& row : rows) {
        last =
            AddPart(scene, parent, row.name, row.mesh, row.position, row.scale, row.color, row.eulerDegrees);
        // The mesh named in the row must give the part a MeshRenderer, as the next lines write
        // through it.
        auto* mesh = last->GetComponent<MeshRenderer>();
        mesh->castsShadow = row.castsShadow;
        mesh->MainMaterial().emission = row.emission;
    }
    return last;
}
} // namespace isle::content
