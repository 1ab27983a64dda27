#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <typeinfo>

#include "content/game_scene.h"
#include "platform/core/engine.h"
#include "platform/physics/collider.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_effect.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text3d.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"
#include "tests/support/log_capture.h"

namespace isle::content {
namespace {
// Floats by their bits: a builder rewritten to compute the same look must compute the same
// numbers, not merely close ones.
void Put(std::string& out, float f) {
    char hex[12];
    std::snprintf(hex, sizeof hex, " %08x", std::bit_cast<uint32_t>(f));
    out += hex;
}
template <int N> void Put(std::string& out, const glm::vec<N, float>& v) {
    for (int i = 0; i < N; ++i)
        Put(out, v[i]);
}
void Put(std::string& out, const Quat& q) {
    for (float f : {q.w, q.x, q.y, q.z})
        Put(out, f);
}
void Put(std::string& out, std::string_view s) {
    out += " '";
    out += s;
    out += '\'';
}
void Put(std::string& out, bool b) {
    out += b ? " 1" : " 0";
}
void Put(std::string& out, int i) {
    out += ' ' + std::to_string(i);
}

// What the eye and the physics see of a component; the rest is the game's, which the state
// dumps and the golden run watch.
void Describe(std::string& out, const Component& c) {
    out += typeid(c).name();
    Put(out, c.enabled);
    if (auto* m = dynamic_cast<const MeshRenderer*>(&c)) {
        Put(out, m->mesh.str());
        Put(out, m->castsShadow);
        for (const Material& material : m->materials) {
            Put(out, material.color);
            Put(out, material.emission);
        }
    } else if (auto* s = dynamic_cast<const SpriteRenderer*>(&c)) {
        Put(out, s->sprite.str());
        Put(out, s->color);
        Put(out, s->size);
        Put(out, s->pivot);
        Put(out, s->faceCamera);
        Put(out, s->overScenery);
    } else if (auto* t = dynamic_cast<const Text3D*>(&c)) {
        Put(out, t->text);
        Put(out, t->color);
        Put(out, t->characterSize);
        Put(out, static_cast<int>(t->align));
        Put(out, t->outline);
        Put(out, t->faceCamera);
        Put(out, t->overScenery);
    } else if (auto* k = dynamic_cast<const Collider*>(&c)) {
        Put(out, static_cast<int>(k->shape));
        Put(out, k->center);
        Put(out, k->size);
        Put(out, k->radius);
        Put(out, k->height);
        Put(out, k->axis);
        Put(out, k->isTrigger);
        Put(out, k->acceptsTaps);
    } else if (auto* i = dynamic_cast<const UIImage*>(&c)) {
        Put(out, i->sprite.str());
        Put(out, i->color);
        Put(out, i->size);
        Put(out, i->raycastTarget);
    } else if (auto* u = dynamic_cast<const UIText*>(&c)) {
        Put(out, u->text);
        Put(out, u->color);
        Put(out, u->fontSize);
        Put(out, u->size);
    } else if (auto* p = dynamic_cast<const ParticleEffect*>(&c)) {
        Put(out, p->kind);
        Put(out, p->color);
        Put(out, p->duration);
    }
    out += '\n';
}

void Describe(std::string& out, const SceneObject& o, int depth) {
    out.append(static_cast<size_t>(depth) * 2, ' ');
    Put(out, o.name);
    Put(out, o.tag);
    Put(out, o.ActiveSelf());
    Put(out, o.transform.LocalPosition());
    Put(out, o.transform.LocalRotation());
    Put(out, o.transform.LocalScale());
    out += '\n';
    for (const auto& c : o.Components()) {
        out.append(static_cast<size_t>(depth) * 2 + 1, ' ');
        Describe(out, *c);
    }
    for (const Transform* child : o.transform.Children())
        Describe(out, child->Object(), depth + 1);
}

std::string Fnv1a(std::string_view s) {
    uint64_t h = 0xcbf29ce484222325ull;
    for (unsigned char ch : s)
        h = (h ^ ch) * 0x100000001b3ull;
    char hex[20];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h));
    return hex;
}

// The island as built, object by object: names, order, transforms, parts, colours and
// shapes. Builders are rewritten for size now and then; this keeps them building the same
// island. When the island is meant to change, refresh the value (the failure prints it) and
// say why in the commit. ISLE_SCENE_DESCRIPTION=FILE writes what was hashed, for a diff.
TEST(SceneFingerprint, TheIslandIsBuiltAsBefore) {
    testing::LogCapture quiet;
    Engine engine;
    engine.RegisterScene("Island", [](Scene& scene) { BuildGameScene(scene); });
    engine.LoadScene("Island");
    std::string description;
    for (const SceneObject* root : engine.GetScene().Roots()) {
        if (root->IsTemplate()) description += "template";
        Describe(description, *root, 0);
    }
    if (const char* file = std::getenv("ISLE_SCENE_DESCRIPTION")) std::ofstream(file) << description;
    EXPECT_EQ(Fnv1a(description), "2e98431522670182") << "objects: " << engine.GetScene().ObjectCount();
}
} // namespace
} // namespace isle::content
