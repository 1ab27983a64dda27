#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/host/gl.h"
#include "platform/render/draw_list.h"
#include "platform/render/render_backend.h"

namespace isle {
// Draws frames with OpenGL ES 3 / WebGL2 into the current context's window, or into a
// framebuffer of its own when there is no window (offscreen screenshots). Create it once
// the context is current.
class GLBackend : public RenderBackend {
public:
    // checkLater (the browser): the shaders are only handed to the GPU here, so they compile
    // while the page goes on with its start-up and the first scene is built; the first Draw()
    // (or CheckBuilt()) waits for them. Otherwise they are checked at once.
    explicit GLBackend(bool offscreen = false, bool checkLater = false);
    ~GLBackend() override;
    GLBackend(const GLBackend&) = delete;
    GLBackend& operator=(const GLBackend&) = delete;

    // False (with a reason) when a shader did not build, or before they are checked.
    bool Ready() const { return ready_; }
    bool Checked() const { return checked_; }
    // Waits for the shaders to build (once) and says whether they did.
    bool CheckBuilt();
    const std::string& Error() const { return error_; }

    void Draw(const DrawList& list, const MeshLibrary& meshes, const SpriteAtlas& atlas) override;
    bool ReadPixels(int& width, int& height, std::vector<uint8_t>& rgba) override;
    // Calls actually issued in the last frame (the renderer predicts the same number).
    int IssuedDrawCalls() const { return issued_; }

private:
    struct Program {
        GLuint id = 0;
        GLuint vertex = 0, fragment = 0; // until the link is checked
        GLint Uniform(const char* name) const { return glGetUniformLocation(id, name); }
    };
    struct GpuMesh {
        GLuint vao = 0, vertices = 0, indices = 0;
        GLsizei count = 0;
        uint32_t revision = 0;
    };
    static void StartBuilding(Program& p, const char* vertex, const char* fragment);
    bool FinishBuilding(Program& p);
    void UploadMesh(int id, const MeshLibrary& meshes);
    void UploadAtlas(const SpriteAtlas& atlas);
    void EnsureTarget(int width, int height);
    void EnsureShadowMap(int size);
    void BindInstances(size_t first);
    void DrawShadows(const DrawList& list);
    void DrawMeshes(const DrawList& list);
    void DrawBatches(const DrawList& list, bool shadowPass);
    void DrawSky(const DrawList& list);
    void DrawWater(const DrawList& list);
    void DrawQuads(const struct QuadList& quads, const float* matrix, bool depthTest);

    bool offscreen_;
    bool ready_ = false;
    bool checked_ = false;
    std::string error_;
    Program mesh_, shadow_, sky_, water_, quad_;
    std::vector<GpuMesh> meshes_;
    GLuint instanceBuffer_ = 0;
    std::vector<MeshInstance> instances_;
    GLuint quadVao_ = 0, quadVertices_ = 0, quadIndices_ = 0;
    GLuint skyVao_ = 0;
    GLuint waterVao_ = 0, waterVertices_ = 0, waterIndices_ = 0;
    GLsizei waterCount_ = 0;
    GLuint atlasTexture_ = 0;
    uint64_t atlasRevision_ = 0;
    int atlasSize_ = 0;
    const SpriteAtlas* atlasOf_ = nullptr; // another atlas goes up whole
    GLuint shadowFramebuffer_ = 0, shadowTexture_ = 0;
    int shadowSize_ = 0; // texels across the shadow map; 0 until it is made
    GLuint targetFramebuffer_ = 0, targetColor_ = 0, targetDepth_ = 0;
    int targetWidth_ = 0, targetHeight_ = 0;
    int lastWidth_ = 0, lastHeight_ = 0;
    int issued_ = 0;
};
} // namespace isle
