/*
 * Turns the scene into one draw list per frame and hands it to the backend. BuildDrawList sets up
 * light and camera first, because AddMeshes and AddWorldQuads read the view and projection; AddUI
 * comes last and runs even without a camera. Meshes are culled and grouped into instanced batches,
 * world quads are sorted by depth, and UI quads keep the order in which they were collected. The
 * list, the batches' storage and the scratch arrays are members reused from frame to frame, so
 * each pass must clear or reset what it filled.
 */
#include "platform/render/renderer.h"
#include "platform/render/see_through_focus.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_effect.h"
#include "platform/render/particle_sim.h"
#include "platform/render/render_backend.h"
#include "platform/render/sprite_painter.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/sun_view.h"
#include "platform/render/text3d.h"
#include "platform/render/view_volume.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_layout.h"
#include "platform/ui/ui_text.h"

namespace isle {
namespace {
// Text fill and rim thresholds in the glyph distance field (0.5 is the letter's edge).
constexpr float kTextFill = 0.5f;
constexpr float kTextRim = 0.34f;

// An additive colour gets alpha 0, so premultiplied blending leaves the background undimmed and
// adds the colour on top. Orange {1, 0.5, 0} at alpha 0.5 becomes {0.5, 0.25, 0} with alpha 0.5,
// or with alpha 0 when additive.
Color Premultiplied(Color c, bool additive = false) {
    return {c.r * c.a, c.g * c.a, c.b * c.a, additive ? 0.0f : c.a};
}

// AddWorldQuads looks up "glow" by name for its particles, so renaming it here means renaming it
// there.
void AddBaseSprites(SpriteAtlas& atlas) {
    atlas.AddPainted("circle", 64, 64, [](SpritePainter& p) { p.Circle({32, 32}, 30, Color{1, 1, 1, 1}); });
    atlas.AddPainted("glow", 64, 64, [](SpritePainter& p) { p.Glow({32, 32}, 32, Color{1, 1, 1, 1}); });
    atlas.AddPainted("panel", 64, 64, [](SpritePainter& p) {
        p.RoundedRect({1, 1}, {63, 63}, 16, Color{1, 1, 1, 1});
    });
    atlas.AddPainted("ring", 64, 64, [](SpritePainter& p) { p.Ring({32, 32}, 27, 6, Color{1, 1, 1, 1}); });
    atlas.AddPainted("arrow", 64, 64, [](SpritePainter& p) {
        p.Polygon({{6, 24}, {38, 24}, {38, 8}, {60, 32}, {38, 56}, {38, 40}, {6, 40}}, Color{1, 1, 1, 1});
    });
}

// Smooth, endless wobble in -1..1 per axis, for camera noise.
Vec3 Wobble(float t, float salt) {
    // The weights 0.5, 0.3 and 0.2 add up to 1, which keeps the sum within -1..1. The salt shifts
    // the phases, so two wobbles at the same time t do not move in step.
    auto n = [&](float a, float b, float c) {
        return (std::sin(t * a + salt) * 0.5f + std::sin(t * b + salt * 2.1f) * 0.3f +
                std::sin(t * c + salt * 0.7f) * 0.2f);
    };
    return {n(11.3f, 17.9f, 29.1f), n(13.7f, 19.3f, 31.7f), n(7.1f, 23.3f, 37.9f)};
}

void AddTextQuads(QuadList& out, const std::vector<GlyphQuad>& glyphs, const Mat4& model, float z, Color fill,
                  Color rim) {
    auto corner = [&](Vec2 p, Vec2 uv, Color c, float field) {
        return QuadVertex{Vec3(model * Vec4(p.x, p.y, z, 1)), uv, c, field};
    };
    // The rim pass goes first so that the fill covers its inside; a rim with no alpha skips
    // straight to the fill. The rim's lower threshold reaches further out from the letter's edge,
    // so both passes can use the same quads.
    for (int pass = rim.a > 0 ? 0 : 1; pass < 2; ++pass) {
        const Color c = Premultiplied(pass == 0 ? rim : fill);
        const float field = pass == 0 ? kTextRim : kTextFill;
        for (const GlyphQuad& g : glyphs)
            out.Add(corner(g.min, {g.uvMin.x, g.uvMax.y}, c, field),
                    corner({g.max.x, g.min.y}, g.uvMax, c, field),
                    corner(g.max, {g.uvMax.x, g.uvMin.y}, c, field),
                    corner({g.min.x, g.max.y}, g.uvMin, c, field));
    }
}
} // namespace

Renderer::Renderer(RenderBackend& backend) : backend_(&backend) {
    AddBaseSprites(atlas_);
}

bool Renderer::LoadDefaultFont() {
    return font_.LoadBaked(DefaultBakedFont(), atlas_, true);
}

void Renderer::Late(Engine& engine) {
    if (enabled) Render(engine);
}

void Renderer::Render(Engine& engine) {
    // The reference is to list_, which the next build empties and refills, so its contents hold
    // for this frame only.
    const DrawList& list = BuildDrawList(engine);
    backend_->Draw(list, meshes_, atlas_);
    lastDrawCalls_ = CountDrawCalls(list);
    lastInstances_ = 0;
    for (const MeshBatch& b : list.batches)
        lastInstances_ += b.instances.size();
    ++framesDrawn_;
}

void Renderer::StartList() {
    // Everything but the storage goes back to a fresh list's values.
    for (MeshBatch& b : list_.batches) {
        b.instances.clear();
        // The instance vectors must be moved out before batches.clear() destroys them. Emptied but
        // still holding their capacity, they wait here until AddMeshes opens a new batch.
        spareInstances_.push_back(std::move(b.instances));
    }
    std::vector<MeshBatch> batches = std::move(list_.batches);
    batches.clear();
    QuadList world = std::move(list_.world), over = std::move(list_.worldOver), ui = std::move(list_.ui);
    world.Clear();
    over.Clear();
    ui.Clear();
    list_ = DrawList{};
    list_.batches = std::move(batches);
    list_.world = std::move(world);
    list_.worldOver = std::move(over);
    list_.ui = std::move(ui);
}

const DrawList& Renderer::BuildDrawList(Engine& engine) {
    StartList();
    if (audit) audit->texts.clear();
    auditScene_ = &engine.GetScene();
    firstScreenText_ = SIZE_MAX;
    DrawList& list = list_;
    const Vec2 screen = engine.ScreenSize();
    list.width = static_cast<int>(screen.x);
    list.height = static_cast<int>(screen.y);
    list.time = engine.Clock();
    list.shadows = shadows;
    Scene& scene = engine.GetScene();

    if (const Environment* env = scene.Find<Environment>()) list.lighting.environment = env->look;
    const WorldLook& env = list.lighting.environment;
    if (const DirectionalLight* sun = scene.Find<DirectionalLight>()) {
        list.lighting.sunDirection = glm::normalize(sun->GetTransform().Forward());
        list.lighting.sunColor = sun->color * sun->intensity;
    } else {
        // Without a sun the light comes from a fixed slant, and sunColor keeps the default white
        // of the fresh list.
        list.lighting.sunDirection = glm::normalize(Vec3{-0.45f, -1.0f, 0.6f});
    }
    const Mat4 sunView = SunView(list.lighting.sunDirection, env);
    list.lighting.shadowMapSize = std::max(shadowMapSize, 1);
    // Without a camera: the whole shadowed square.
    list.lighting.lightViewProjection = SunProjection(env, Vec2{1}, Vec2{0}, shadowMapSize) * sunView;

    const Camera* camera = nullptr;
    // The first enabled camera on an active object wins, in the order the scene lists them.
    for (const Camera* c : scene.All<Camera>())
        if (c->enabled && c->Object().ActiveInHierarchy()) {
            camera = c;
            break;
        }
    // The size check also protects the aspect division below. When it fails, hasCamera stays false
    // and the list carries nothing but the UI.
    if (camera && list.width > 0 && list.height > 0) {
        list.hasCamera = true;
        Vec3 position = camera->GetTransform().Position();
        Quat rotation = camera->GetTransform().Rotation();
        // The search starts at the camera's own object and climbs its parents; the nearest enabled
        // noise with an amplitude is applied and the rest are ignored. It shakes local copies of
        // the pose, so the Transform, and with it Camera::View(), stays steady.
        for (const Transform* t = &camera->GetTransform(); t; t = t->Parent()) {
            const CameraNoise* noise = t->Object().GetComponent<CameraNoise>();
            if (!noise || !noise->enabled || noise->amplitudeGain == 0) continue;
            const float time = static_cast<float>(engine.Clock()) * std::max(noise->frequencyGain, 0.0f);
            const Vec3 turn = Wobble(time, 1.3f) * (noise->amplitudeGain * 1.5f);
            // The shift runs along the camera's axes before the turn, so it has to come before
            // rotation is updated.
            position += rotation * (Wobble(time, 4.7f) * (noise->amplitudeGain * 0.2f));
            rotation = rotation * QuatFromEuler(turn);
            break;
        }
        list.cameraPosition = position;
        const Mat4 world = glm::translate(Mat4(1), position) * glm::mat4_cast(rotation);
        // The same z mirror as in Camera::View(), built here from the shaken pose.
        list.view = glm::scale(Mat4(1), Vec3{1, 1, -1}) * glm::inverse(world);
        list.projection =
            camera->Projection(static_cast<float>(list.width) / static_cast<float>(list.height));

        if (const SeeThroughFocus* focus = scene.Find<SeeThroughFocus>(); focus && focus->enabled) {
            list.focus = focus->GetTransform().Position() + Vec3{0, focus->height, 0};
            list.focusRadius = focus->radius;
            list.focusClearAbove = focus->clearAbove;
        }
        AddMeshes(scene, sunView);
        // The shaken rotation is passed on so that camera-facing quads stay parallel to the screen
        // that is really drawn.
        AddWorldQuads(engine, list.view, rotation);
    }
    AddUI(engine);
    return list;
}

// Works in two rounds. The first adds the instances on screen and sets aside the casters off
// screen; the shadow projection is then fitted to what was seen, and the second round adds the
// casters that touch it. Keeping this order is what makes [0, onScreen) the visible part of every
// batch.
void Renderer::AddMeshes(Scene& scene, const Mat4& sunView) {
    DrawList& list = list_;
    const WorldLook& env = list.lighting.environment;
    const Mat4 cameraViewProjection = list.projection * list.view;
    const ViewVolume screen(cameraViewProjection);

    // Two slots per mesh: mesh 3 uses slot 6 without shadows and slot 7 with them. resize fills
    // just the new slots with -1, so the old ones rely on the reset at the end of this method.
    batchOf_.resize(static_cast<size_t>(meshes_.Count()) * 2, -1);
    auto add = [&](const MeshRenderer& r, int mesh, const Mat4& model) {
        const Material& m = r.materials.empty() ? Material{} : r.materials.front();
        int& batch = batchOf_[static_cast<size_t>(mesh) * 2 + (r.castsShadow ? 1 : 0)];
        if (batch < 0) {
            batch = static_cast<int>(list.batches.size());
            list.batches.push_back({mesh, r.castsShadow, {}});
            if (!spareInstances_.empty()) {
                list.batches.back().instances = std::move(spareInstances_.back());
                spareInstances_.pop_back();
            }
        }
        list.batches[static_cast<size_t>(batch)].instances.push_back({model, m.color, m.emission});
    };

    // What shows on screen goes first in its batch; the box around all of it is as much as
    // the shadow map needs to cover. What is off screen may still cast a shadow onto it.
    offScreenCasters_.clear();
    // Starts inside out, so the first ball sets both corners. If nothing is seen, min stays above
    // max, and the test further down recognises that.
    Aabb seen{Vec3{INFINITY}, Vec3{-INFINITY}};
    const ComponentList<MeshRenderer> renderers = scene.All<MeshRenderer>();
    for (size_t i = 0; i < renderers.size(); ++i) {
        // Thousands of renderers scattered in memory: the walk waits on loads more than on
        // sums, so ask for the ones a few steps ahead before they are read.
        if (i + 16 < renderers.size()) __builtin_prefetch(renderers[i + 16]);
        // Following the pointers inside a renderer needs the renderer itself, which was requested
        // eight steps earlier; that is why this second stage looks less far ahead.
        if (i + 8 < renderers.size()) {
            const MeshRenderer* ahead = renderers[i + 8];
            __builtin_prefetch(&ahead->Object());
            __builtin_prefetch(&ahead->GetTransform());
            __builtin_prefetch(ahead->materials.data());
        }
        MeshRenderer* r = renderers[i];
        if (!r->enabled || !r->Object().ActiveInHierarchy()) continue;
        const int mesh = meshes_.IdOf(r->mesh);
        if (mesh < 0) continue;
        const Mat4& model = r->GetTransform().LocalToWorld();
        // Squared lengths of the model's three axes, that is, its scales squared. The limit of
        // 1e-10 therefore stands for a scale of 1e-5, and a root is taken just once, for the
        // radius.
        const Vec3 axes{glm::dot(Vec3(model[0]), Vec3(model[0])), glm::dot(Vec3(model[1]), Vec3(model[1])),
                        glm::dot(Vec3(model[2]), Vec3(model[2]))};
        if (std::min({axes.x, axes.y, axes.z}) < 1e-10f) continue; // scaled to nothing: popping in or out
        // With culling off, everything counts as on screen and the seen box stays empty, so the
        // shadow map keeps covering the whole square.
        if (!culling) {
            add(*r, mesh, model);
            continue;
        }
        const Vec3 local = meshes_.Bounds(mesh).centre;
        const Vec3 centre =
            Vec3(model[0]) * local.x + Vec3(model[1]) * local.y + Vec3(model[2]) * local.z + Vec3(model[3]);
        // The largest scale is used so that the ball still encloses a mesh stretched unevenly:
        // radius 0.5 with scales 1, 2 and 3 becomes 1.5.
        const float radius = meshes_.Radius(mesh) * std::sqrt(std::max({axes.x, axes.y, axes.z}));
        if (screen.Touches(centre, radius)) {
            seen.min = glm::min(seen.min, centre - radius);
            seen.max = glm::max(seen.max, centre + radius);
            add(*r, mesh, model);
        } else if (list.shadows && r->castsShadow) {
            // This cannot be settled yet: the sun's final projection is unknown, and adding the
            // instance now would mix it in with the visible ones. The entry holds pointers into
            // the scene, so it is meant for this call alone.
            offScreenCasters_.push_back({r, &model, centre, radius, mesh});
        }
    }
    // Up to here the batches hold visible instances only, so their size is the boundary. A batch
    // first opened by an off-screen caster below keeps onScreen at 0.
    for (MeshBatch& b : list.batches)
        b.onScreen = b.instances.size();

    // With water at -1.6 and waves of 0.16, a seen box from -5 to 4 is cut to start at -1.76. If
    // the whole box lies deeper, low stops at its top, so the range never turns inside out.
    if (seen.min.y <= seen.max.y) {
        // Under the sea nothing shows.
        const float low = env.water
                              ? std::min(std::max(seen.min.y, env.waterLevel - env.waveHeight), seen.max.y)
                              : seen.min.y;
        Vec2 lo, hi;
        // The projection takes the overlap of two rectangles in the sun's view: the one
        // SeenFromSun gives and the bounds of the seen box. When SeenFromSun returns false, the
        // projection of the whole square set by BuildDrawList stays in place.
        if (SeenFromSun(sunView, cameraViewProjection, low, seen.max.y, lo, hi)) {
            const Aabb fromSun =
                TransformedBounds(sunView, {(seen.min + seen.max) * 0.5f, (seen.max - seen.min) * 0.5f})
                    .Bounds();
            list.lighting.lightViewProjection =
                SunProjection(env, glm::max(lo, Vec2(fromSun.min)), glm::min(hi, Vec2(fromSun.max)),
                              list.lighting.shadowMapSize) *
                sunView;
        }
    }
    // Built from the final matrix, so casters are tested against the area the shadow map will
    // really cover.
    const ViewVolume sun(list.lighting.lightViewProjection);
    for (const OffScreenCaster& c : offScreenCasters_)
        if (sun.Touches(c.centre, c.radius)) add(*c.renderer, c.mesh, *c.model);

    // Resets just the slots used this frame, which costs by batch rather than by mesh. A slot left
    // set would point the next frame at a batch that no longer exists.
    for (const MeshBatch& b : list.batches)
        batchOf_[static_cast<size_t>(b.mesh) * 2 + (b.castsShadow ? 1 : 0)] = -1;
}

// Gathers sprites, texts and particles as items over one shared quad list, sorts the items by
// depth, then copies their quads into the world or worldOver list. An item is the unit of sorting,
// so the letters of a text keep their order and stay together.
void Renderer::AddWorldQuads(Engine& engine, const Mat4& view, const Quat& cameraRotation) {
    items_.clear();
    itemQuads_.Clear();
    // Each item's quads go to one shared list; its indices count from its own first vertex.
    auto beginItem = [&](float depth, bool over = false) {
        items_.push_back({depth, static_cast<uint32_t>(itemQuads_.vertices.size()), 0,
                          static_cast<uint32_t>(itemQuads_.indices.size()), 0, over});
    };
    auto endItem = [&] {
        WorldItem& item = items_.back();
        item.vertexCount = static_cast<uint32_t>(itemQuads_.vertices.size()) - item.firstVertex;
        item.indexCount = static_cast<uint32_t>(itemQuads_.indices.size()) - item.firstIndex;
    };
    Scene& scene = engine.GetScene();
    // The view looks down -z, so the sign is turned to make depth grow with distance in front of
    // the camera.
    auto depthOf = [&](Vec3 p) { return -(view * Vec4(p, 1)).z; };
    // A quad facing the camera swaps its own rotation for the camera's but keeps its position and
    // world scale.
    auto modelOf = [&](const Transform& t, bool faceCamera) {
        if (!faceCamera) return t.LocalToWorld();
        return glm::translate(Mat4(1), t.Position()) * glm::mat4_cast(cameraRotation) *
               glm::scale(Mat4(1), t.LossyScale());
    };

    for (SpriteRenderer* s : scene.All<SpriteRenderer>()) {
        if (!s->enabled || s->color.a <= 0 || !s->Object().ActiveInHierarchy()) continue;
        const Mat4 model = modelOf(s->GetTransform(), s->faceCamera);
        // A flat picture only needs its own two axes; z may be squashed.
        if (glm::dot(Vec3(model[0]), Vec3(model[0])) < 1e-10f ||
            glm::dot(Vec3(model[1]), Vec3(model[1])) < 1e-10f)
            continue;
        const SpriteRegion& r = atlas_.Region(s->sprite);
        // The pivot is the fraction of the size that lands on the object's origin: pivot (0.5, 0)
        // with size (2, 1) spans -1..1 across and 0..1 up.
        const Vec2 lo = -s->pivot * s->size, hi = (Vec2{1, 1} - s->pivot) * s->size;
        const Color c = Premultiplied(s->color);
        auto corner = [&](float x, float y, float u, float v) {
            return QuadVertex{Vec3(model * Vec4(x, y, 0, 1)), {u, v}, c, 0};
        };
        beginItem(depthOf(s->GetTransform().Position()), s->overScenery);
        itemQuads_.Add(corner(lo.x, lo.y, r.uvMin.x, r.uvMax.y), corner(hi.x, lo.y, r.uvMax.x, r.uvMax.y),
                       corner(hi.x, hi.y, r.uvMax.x, r.uvMin.y), corner(lo.x, hi.y, r.uvMin.x, r.uvMin.y));
        endItem();
    }

    if (font_.Loaded())
        for (Text3D* t : scene.All<Text3D>()) {
            if (!t->enabled || t->text.empty() || t->color.a <= 0 || !t->Object().ActiveInHierarchy())
                continue;
            const Mat4 model = modelOf(t->GetTransform(), t->faceCamera);
            beginItem(depthOf(t->GetTransform().Position()), t->overScenery);
            // Letters face -z, towards a camera that looks along the object's forward axis.
            const std::vector<GlyphQuad>& glyphs =
                LayoutText(font_, t->text, t->characterSize, t->align, text_);
            AddTextQuads(itemQuads_, glyphs, model, 0, t->color, t->outline);
            endItem();
            if (audit) AuditWorldText(*t, glyphs, model, cameraRotation);
        }

    const SpriteRegion& glow = atlas_.Lookup("glow");
    const Vec3 right = cameraRotation * Vec3{1, 0, 0}, up = cameraRotation * Vec3{0, 1, 0};
    auto addParticle = [&](const Particle& p) {
        const Color c = Premultiplied(p.color, p.additive);
        const Vec3 rx = right * (p.size * 0.5f), ry = up * (p.size * 0.5f);
        // Every particle is an item of its own, so the particles of one effect sort correctly
        // among signs and other effects.
        beginItem(depthOf(p.position));
        itemQuads_.Add({p.position - rx - ry, {glow.uvMin.x, glow.uvMax.y}, c, 0},
                       {p.position + rx - ry, glow.uvMax, c, 0},
                       {p.position + rx + ry, {glow.uvMax.x, glow.uvMin.y}, c, 0},
                       {p.position - rx + ry, glow.uvMin, c, 0});
        endItem();
    };
    for (ParticleEffect* e : scene.All<ParticleEffect>()) {
        if (!e->enabled || !e->IsPlaying() || !e->Object().ActiveInHierarchy()) continue;
        // ParticleSink keeps a bare pointer to its callable, so addParticle has to be a named
        // lambda that lives through the call.
        ForEachParticle(*e, e->GetTransform().Position(), engine.Clock(), e->Object().Serial(), addParticle);
    }

    // Back to front; equal depths keep the order they were added in.
    itemOrder_.resize(items_.size());
    for (uint32_t i = 0; i < itemOrder_.size(); ++i)
        itemOrder_[i] = i;
    // std::sort does not keep equal elements in order, so the index breaks ties. Depths 5, 9 and 5
    // come out as items 1, 0, 2, the same way every frame.
    std::sort(itemOrder_.begin(), itemOrder_.end(), [&](uint32_t a, uint32_t b) {
        const float da = items_[a].depth, db = items_[b].depth;
        if (da != db) return da > db;
        return a < b;
    });
    for (uint32_t index : itemOrder_) {
        const WorldItem& item = items_[index];
        QuadList& out = item.over ? list_.worldOver : list_.world;
        // Indices in the shared list count from its start, so they are moved to where the vertices
        // land. With firstVertex 8 and base 4, index 10 becomes 6.
        const auto base = static_cast<uint32_t>(out.vertices.size());
        const auto v = itemQuads_.vertices.begin() + item.firstVertex;
        out.vertices.insert(out.vertices.end(), v, v + item.vertexCount);
        for (uint32_t k = 0; k < item.indexCount; ++k)
            out.indices.push_back(base + itemQuads_.indices[item.firstIndex + k] - item.firstVertex);
    }
}

// A disabled button looks disabled even while pressed, since that case is tested first. The result
// has straight alpha; AddUI premultiplies it afterwards, so the fade to 0.6 dims the colour as
// well. The element must have an image.
Color Renderer::DrawnColor(const UIElement& e, const UIButton* pressed) {
    Color color = e.image->color;
    if (e.button && !e.button->interactable)
        color *= Color{0.7f, 0.7f, 0.7f, 0.6f};
    else if (e.button && e.button == pressed)
        color *= Color{0.8f, 0.8f, 0.8f, 1};
    return color;
}

// Quads are appended in the order CollectUI gives, so later elements cover earlier ones, and
// within an element the text goes over the image.
void Renderer::AddUI(Engine& engine) {
    DrawList& list = list_;
    const Vec2 screen = engine.ScreenSize();
    const UIButton* pressed = engine.UI().PressedButton(engine);
    CollectUI(engine.GetScene(), ui_, canvases_);
    for (size_t index = 0; index < ui_.size(); ++index) {
        const UIElement& e = ui_[index];
        if (e.image && e.image->color.a > 0) {
            const UIImage& img = *e.image;
            const Color c = Premultiplied(DrawnColor(e, pressed));
            const UIRect rect = ScreenRect(*e.object, img.size, screen);
            const SpriteRegion& r = atlas_.Region(img.sprite);
            // u, v in -1..1 on the rectangle; the sprite's top row is at v = 1.
            auto vertex = [&](float u, float v) {
                const Vec2 p = rect.At(u, v);
                // Texture coordinates follow u and v, so a partly filled image is cropped, not
                // squeezed.
                const Vec2 uv{r.uvMin.x + (u + 1) * 0.5f * (r.uvMax.x - r.uvMin.x),
                              r.uvMax.y - (v + 1) * 0.5f * (r.uvMax.y - r.uvMin.y)};
                return QuadVertex{{p, 0}, uv, c, 0};
            };
            const float fill = std::clamp(img.fillAmount, 0.0f, 1.0f);
            switch (img.fill) {
            case UIImage::Fill::None:
                if (img.border > 0 && img.size.x > 0 && img.size.y > 0) {
                    // Nine pieces: the corners keep their shape, the edges and middle stretch.
                    const float bu = std::min(1.0f, img.border / (img.size.x * 0.5f));
                    // The border is turned into the rectangle's -1..1 units: 10 on a size of 100
                    // is 0.2, which puts the cuts at -0.8 and 0.8. The limit of 1 makes oversized
                    // borders meet in the middle instead of crossing.
                    const float bv = std::min(1.0f, img.border / (img.size.y * 0.5f));
                    // spriteBorder is a fraction of the sprite, doubled to fit the same -1..1
                    // range: 0.25 puts the texture cuts at -0.5 and 0.5.
                    const float su = std::clamp(img.spriteBorder, 0.0f, 0.5f) * 2;
                    const float xs[4] = {-1, -1 + bu, 1 - bu, 1}, ys[4] = {-1, -1 + bv, 1 - bv, 1};
                    const float us[4] = {-1, -1 + su, 1 - su, 1};
                    auto piece = [&](int i, int j) {
                        auto at = [&](int a, int b) {
                            // The vertex is made for its place in the sprite and then moved to its
                            // place on the rectangle; this difference is what stretches the middle
                            // pieces.
                            QuadVertex q = vertex(us[a], us[b]);
                            q.position = {rect.At(xs[a], ys[b]), 0};
                            return q;
                        };
                        list.ui.Add(at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1));
                    };
                    for (int j = 0; j < 3; ++j)
                        for (int i = 0; i < 3; ++i)
                            piece(i, j);
                } else {
                    list.ui.Add(vertex(-1, -1), vertex(1, -1), vertex(1, 1), vertex(-1, 1));
                }
                break;
            case UIImage::Fill::Horizontal:
                // At a fill of 0.25 the right edge lies at u = -0.5, a quarter of the way across.
                if (fill > 0)
                    list.ui.Add(vertex(-1, -1), vertex(-1 + 2 * fill, -1), vertex(-1 + 2 * fill, 1),
                                vertex(-1, 1));
                break;
            case UIImage::Fill::Vertical:
                if (fill > 0)
                    list.ui.Add(vertex(-1, -1), vertex(1, -1), vertex(1, -1 + 2 * fill),
                                vertex(-1, -1 + 2 * fill));
                break;
            case UIImage::Fill::Radial: {
                if (fill <= 0) break;
                // Clockwise from the top: the edge point of each angle, corners included.
                // The centre, the top, at most four corners and the end.
                std::array<QuadVertex, 7> fan;
                size_t points = 0;
                fan[points++] = vertex(0, 0);
                const float end = fill * 360.0f;
                auto edge = [&](float deg) {
                    const float a = glm::radians(deg);
                    const Vec2 d{std::sin(a), std::cos(a)};
                    // Dividing by the larger component pushes the direction out to the square's
                    // edge: 30 degrees gives (0.5, 0.87), which becomes (0.58, 1) on the top side.
                    const Vec2 q = d / std::max(std::abs(d.x), std::abs(d.y));
                    fan[points++] = vertex(q.x, q.y);
                };
                edge(0);
                // Half full ends at 180 degrees and passes the corners at 45 and 135, five points
                // in all with the centre, the top and the end. The bound on points keeps the last
                // slot free for the end.
                for (float corner = 45; corner < end && points < fan.size() - 1; corner += 90)
                    edge(corner);
                edge(end);
                list.ui.AddFan(std::span<const QuadVertex>(fan.data(), points));
                break;
            }
            }
        }
        if (e.text && font_.Loaded() && !e.text->text.empty() && e.text->color.a > 0) {
            const UIText& t = *e.text;
            const TextAlign align = t.align == UIText::Align::Left    ? TextAlign::Left
                                    : t.align == UIText::Align::Right ? TextAlign::Right
                                                                      : TextAlign::Center;
            const UIRect rect = ScreenRect(*e.object, t.size, screen);
            // Lay out in the rectangle's own frame, then place it with the rectangle's axes.
            const Vec2 ax = t.size.x > 0 ? rect.axisX / (t.size.x * 0.5f) : Vec2{0};
            // The axes become screen pixels per layout unit: a size of 200 whose half axis is 150
            // pixels long gives 1.5. A size of 0 gives a zero axis, which flattens the text
            // instead of dividing by zero.
            const Vec2 ay = t.size.y > 0 ? rect.axisY / (t.size.y * 0.5f) : Vec2{0};
            const float startX = align == TextAlign::Left    ? -t.size.x * 0.5f
                                 : align == TextAlign::Right ? t.size.x * 0.5f
                                                             : 0;
            Mat4 model(1);
            model[0] = Vec4(ax, 0, 0);
            model[1] = Vec4(ay, 0, 0);
            // Puts the layout's x = 0 at the edge the text is aligned to, or at the centre;
            // left-aligned text in a width of 200 starts 100 units left of the middle, measured
            // along the rectangle's own axis.
            model[3] = Vec4(rect.centre + ax * startX, 0, 1);
            const std::vector<GlyphQuad>& glyphs = LayoutText(font_, t.text, t.fontSize, align, text_);
            AddTextQuads(list.ui, glyphs, model, 0, t.color, t.outline);
            if (audit) AuditScreenText(index, glyphs, model, pressed);
        }
    }
    if (audit) AuditScreenOverWorld(pressed);
}
} // namespace isle
