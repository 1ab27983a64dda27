#include "content/pop_effects.h"

#include <string>

#include "content/island_layout.h"
#include "game/motion/pop_fx.h"
#include "platform/core/scene.h"
#include "platform/render/particle_effect.h"

namespace isle::content {
void AddRiseDust(Scene& scene, SceneObject& cellRoot, SceneObject& piece) {
    auto* pop = piece.AddComponent<PopFx>();
    const float h = kCellSize * 0.5f;
    // The middles and the corners of the edges, where the rising piece meets the sea.
    const Vec3 spots[] = {{h, 0, 0}, {-h, 0, 0}, {0, 0, h},  {0, 0, -h},
                          {h, 0, h}, {-h, 0, h}, {h, 0, -h}, {-h, 0, -h}};
    int i = 0;
    for (const Vec3& at : spots) {
        SceneObject* o = scene.CreateObject("RiseDust " + std::to_string(i++), &cellRoot.transform);
        o->transform.SetLocalPosition(at + Vec3{0, 0.3f, 0});
        auto* dust = o->AddComponent<ParticleEffect>();
        dust->kind = "burst";
        dust->color = Color{0.94f, 0.88f, 0.70f, 0.9f};
        dust->duration = 1.1f;
        pop->effects.push_back(dust);
    }
}
} // namespace isle::content
