#pragma once
#include <cstdint>

#include "platform/core/engine_system.h"
#include "platform/render/draw_list.h"
#include "platform/render/mesh_library.h"
#include "platform/render/sprite_atlas.h"
#include "platform/render/text_audit.h"
#include "platform/ui/font.h"
#include "platform/ui/text_layout.h"
#include "platform/ui/ui_layout.h"

namespace isle {
class Engine;
class MeshRenderer;
class RenderBackend;
class Text3D;
class UIButton;

// Draws the scene through a backend in the engine's late turn: mesh renderers batched by
// mesh (one instanced call each, plus one into the shadow map), the sky, the sea, world
// sprites, texts and particles in one call, and the screen UI in one more. The camera is
// the first active Camera; a CameraNoise on it or above it shakes the view. A mesh whose
// bounds lie outside the camera's view is left out of the screen pass, and out of the
// shadow pass too unless it can cast a shadow onto what the camera sees; the shadow map
// covers only where the camera sees something that takes a shadow.
class Renderer : public EngineSystem {
public:
    explicit Renderer(RenderBackend& backend);
    void SetBackend(RenderBackend& backend) { backend_ = &backend; }
    RenderBackend& Backend() const { return *backend_; }

    void Late(Engine& engine) override;
    // Builds and draws a frame of the engine's scene now, whether enabled or not.
    void Render(Engine& engine);
    // The list is kept and rebuilt in place, so a frame reuses the last one's storage; it
    // stays valid until the next build.
    const DrawList& BuildDrawList(Engine& engine);

    // Off: the late turn draws nothing (headless runs draw only the frame they keep).
    bool enabled = true;
    bool shadows = true;
    // Off: every mesh is drawn in both passes and the shadow map covers the whole shadowed
    // square, whatever the camera sees.
    bool culling = true;
    // Texels across the shadow map.
    int shadowMapSize = 2048;
    // When set, each build lists there every text it draws, where, how big, against what and
    // whether it is cut or covered. Slow (rays into the scene): for dumps and tests only.
    TextAudit* audit = nullptr;

    MeshLibrary& Meshes() { return meshes_; }
    SpriteAtlas& Atlas() { return atlas_; }
    Font& GetFont() { return font_; }
    // Copies the game's font, baked when the game was built, into the atlas.
    bool LoadDefaultFont();

    int LastDrawCalls() const { return lastDrawCalls_; }
    size_t LastInstances() const { return lastInstances_; }
    uint64_t FramesDrawn() const { return framesDrawn_; }

private:
    void StartList();
    void AddMeshes(Scene& scene, const Mat4& sunView);
    void AddWorldQuads(Engine& engine, const Mat4& view, const Quat& cameraRotation);
    void AddUI(Engine& engine);
    static Color DrawnColor(const UIElement& e, const UIButton* pressed);
    void AuditWorldText(const Text3D& text, const std::vector<GlyphQuad>& glyphs, const Mat4& model,
                        const Quat& cameraRotation);
    void AuditScreenText(size_t element, const std::vector<GlyphQuad>& glyphs, const Mat4& model,
                         const UIButton* pressed);
    // The screen's pictures over the world's texts: hidden under an opaque one, veiled under a
    // panel's curtain.
    void AuditScreenOverWorld(const UIButton* pressed);
    // What the first of the screen's pictures ui_[from, to) that covers a pixel does to a text
    // there: an opaque one hides it, a see-through one over the whole screen veils it.
    enum class Cover { None, Hidden, Veiled };
    Cover CoverAt(size_t from, size_t to, Vec2 p, Vec2 screen, const UIButton* pressed) const;
    // How far a glyph's quad reaches past its letter, at a size.
    float InkMargin(float size) const;
    // The colour the world shows through a screen pixel or along a ray past a point.
    Color WorldBehind(Vec3 origin, Vec3 direction, float from) const;

    // A sprite, text or particle standing in the world, drawn back to front.
    struct WorldItem {
        float depth;
        uint32_t firstVertex, vertexCount, firstIndex, indexCount;
        bool over;
    };

    // A mesh renderer out of view this frame that may still cast a shadow into it.
    struct OffScreenCaster {
        const MeshRenderer* renderer;
        const Mat4* model;
        Vec3 centre;
        float radius;
        int mesh;
    };

    RenderBackend* backend_;
    MeshLibrary meshes_;
    SpriteAtlas atlas_;
    Font font_;
    DrawList list_;
    std::vector<std::vector<MeshInstance>> spareInstances_;
    std::vector<int> batchOf_; // by mesh id * 2 + casts shadow; -1: none yet this frame
    std::vector<OffScreenCaster> offScreenCasters_;
    std::vector<WorldItem> items_;
    std::vector<uint32_t> itemOrder_;
    QuadList itemQuads_;
    TextLayoutScratch text_;
    std::vector<UIElement> ui_;
    std::vector<Canvas*> canvases_;
    const Scene* auditScene_ = nullptr;
    size_t firstScreenText_ = 0;
    int lastDrawCalls_ = 0;
    size_t lastInstances_ = 0;
    uint64_t framesDrawn_ = 0;
};
} // namespace isle
