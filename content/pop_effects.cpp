/*
 * Hangs particle emitters on a parent object and lists them in a PopFx on the object that
 * animates, which is how the two are tied together. The builders only set kind, colour and
 * duration; nothing here starts an effect.
 */
#include "content/pop_effects.h"

#include <string>

#include "content/island_layout.h"
#include "game/motion/pop_fx.h"
#include "platform/core/scene.h"
#include "platform/render/particle_effect.h"

namespace isle::content {
void AddRiseDust(Scene& scene, SceneObject& cellRoot, SceneObject& piece) {
    auto* pop = piece.AddComponent<PopFx>();
    // Half a cell, so with the cell's origin at its centre an offset of h lies exactly on the
    // border.
    const float h = kCellSize * 0.5f;
    // The middles and the corners of the edges, where the rising piece meets the sea.
    const Vec3 spots[] = {{h, 0, 0}, {-h, 0, 0}, {0, 0, h},  {0, 0, -h},
                          {h, 0, h}, {-h, 0, h}, {h, 0, -h}, {-h, 0, -h}};
    int i = 0;
    for (const Vec3& at : spots) {
        // Parented to the cell rather than to the piece, so the puffs do not inherit the piece's
        // own movement.
        SceneObject* o = scene.CreateObject("RiseDust " + std::to_string(i++), &cellRoot.transform);
        o->transform.SetLocalPosition(at + Vec3{0, 0.3f, 0});
        auto* dust = o->AddComponent<ParticleEffect>();
        dust->kind = "burst";
        dust->color = Color{0.94f, 0.88f, 0.70f, 0.9f};
        dust->duration = 1.1f;
        pop->effects.push_back(dust);
    }
}

void AddPopBurst(Scene& scene, SceneObject& root, SceneObject& model) {
    auto* pop = model.AddComponent<PopFx>();
    const struct {
        const char* kind;
        Color color;
        float height, duration;
    } bursts[] = {{"sparks", Color{1.0f, 0.86f, 0.35f, 1}, 1.5f, 0.9f},
                  {"burst", Color{0.94f, 0.88f, 0.70f, 0.9f}, 0.4f, 1.0f}};
    for (const auto& b : bursts) {
        // Under the root, not the model, so scaling the model leaves the bursts at full size.
        SceneObject* o = scene.CreateObject(std::string("PopBurst ") + b.kind, &root.transform);
        o->transform.SetLocalPosition({0, b.height, 0});
        auto* fx = o->AddComponent<ParticleEffect>();
        fx->kind = b.kind;
        fx->color = b.color;
        fx->duration = b.duration;
        pop->effects.push_back(fx);
    }
}
} // namespace isle::content
