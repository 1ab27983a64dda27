/*
 * Draws a finished DrawList with OpenGL ES 3. The constructor starts the shader programs and makes
 * the fixed buffers; CheckBuilt later collects the results once, and Draw does nothing unless they
 * were good. Each Draw first brings the atlas, meshes and instances up to date on the GPU, then
 * runs the passes in order: shadow map, meshes, sky, water, world quads, and the UI on top. GL
 * state carries over from pass to pass, so each one sets most of what it depends on, and a GL
 * context must be current for every call, the destructor included.
 */
#include "platform/host/gl_backend.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/host/shaders.h"
#include "platform/render/draw_list.h"
#include "platform/render/mesh_library.h"
#include "platform/render/sprite_atlas.h"
#include "platform/support/log.h"

namespace isle {
namespace {
// Points vertex attribute `index` at `components` floats, `offset` bytes into each vertex.
void FloatAttribute(GLuint index, GLint components, GLsizei stride, size_t offset) {
    // Both calls record into the bound vertex array, and the pointer call also captures the buffer
    // bound to GL_ARRAY_BUFFER, so the caller binds both first. With a buffer bound, the last
    // argument is read as a byte offset, not an address.
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, components, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offset));
}

// The sea has 96 cells a side, so 97 grid lines each way, and reaches 420 units from its middle in
// each direction. An even cell count puts a line exactly on the middle.
constexpr int kWaterCells = 96;
constexpr float kWaterReach = 420.0f;

// The compile status is not asked for here, because that would wait for the compiler. A failure
// shows up when FinishBuilding finds the program unlinked.
GLuint Compile(GLenum type, const char* source) {
    GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    return s;
}

// Empty when the shader compiled; asking waits for the compiler.
std::string CompileError(GLuint shader, const char* kind) {
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return {};
    // A longer log is cut to fit; the zeroed buffer keeps the string ended even if the driver
    // writes nothing.
    char log[2048] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    return std::string(kind) + log;
}

void Uniform3(GLint at, Vec3 v) {
    glUniform3f(at, v.x, v.y, v.z);
}
void Uniform3(GLint at, Color c) {
    glUniform3f(at, c.r, c.g, c.b);
}
} // namespace

GLBackend::GLBackend(bool offscreen, bool checkLater) : offscreen_(offscreen) {
    // Nothing here waits for the GPU: compiling and linking run on while the rest is set up.
    StartBuilding(mesh_, shaders::kMeshVertex, shaders::kMeshFragment);
    StartBuilding(shadow_, shaders::kShadowVertex, shaders::kShadowFragment);
    StartBuilding(sky_, shaders::kSkyVertex, shaders::kSkyFragment);
    StartBuilding(water_, shaders::kWaterVertex, shaders::kWaterFragment);
    StartBuilding(quad_, shaders::kQuadVertex, shaders::kQuadFragment);
    // Only the name is made here; Draw gives the buffer its storage and contents.
    glGenBuffers(1, &instanceBuffer_);

    glGenVertexArrays(1, &quadVao_);
    glGenBuffers(1, &quadVertices_);
    glGenBuffers(1, &quadIndices_);
    // The vertex array goes first because it remembers the index buffer bound while it is current.
    // The attribute pointers then capture quadVertices_, so DrawQuads can refill both buffers
    // without describing the layout again.
    glBindVertexArray(quadVao_);
    glBindBuffer(GL_ARRAY_BUFFER, quadVertices_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIndices_);
    const auto stride = static_cast<GLsizei>(sizeof(QuadVertex));
    FloatAttribute(0, 3, stride, offsetof(QuadVertex, position));
    FloatAttribute(1, 2, stride, offsetof(QuadVertex, uv));
    FloatAttribute(2, 4, stride, offsetof(QuadVertex, color));
    FloatAttribute(3, 1, stride, offsetof(QuadVertex, distanceField));

    // Holds no attributes: DrawSky draws three vertices without a buffer, so the vertex shader has
    // to place them itself.
    glGenVertexArrays(1, &skyVao_);

    // The sea: a grid whose cells grow away from the middle, fine near the island and
    // coarse out at the horizon.
    // Each line's place once, not twice per vertex: a first browser visit runs the power
    // slowly, and this is before its first frame.
    float spread[kWaterCells + 1];
    for (int k = 0; k <= kWaterCells; ++k) {
        const float u = static_cast<float>(k) / kWaterCells * 2.0f - 1.0f;
        spread[k] = std::copysign(std::pow(std::abs(u), 2.2f), u) * kWaterReach;
    }
    std::vector<float> grid;
    std::vector<uint32_t> gridIndices;
    // 97 x 97 vertices of two floats make 18818 floats, and 96 x 96 cells of six indices make
    // 55296, so neither vector grows while it is filled.
    grid.reserve(static_cast<size_t>(kWaterCells + 1) * (kWaterCells + 1) * 2);
    gridIndices.reserve(static_cast<size_t>(kWaterCells) * kWaterCells * 6);
    for (int j = 0; j <= kWaterCells; ++j)
        for (int i = 0; i <= kWaterCells; ++i) {
            grid.push_back(spread[i]);
            grid.push_back(spread[j]);
        }
    for (int j = 0; j < kWaterCells; ++j)
        for (int i = 0; i < kWaterCells; ++i) {
            // a and b are neighbours on one line of the grid, c and d the same two on the next.
            // The first cell has a=0, b=1, c=97, d=98 and gives the triangles 0,97,98 and 0,98,1,
            // which share the diagonal a-d.
            const uint32_t a = static_cast<uint32_t>(j * (kWaterCells + 1) + i), b = a + 1,
                           c = a + kWaterCells + 1, d = c + 1;
            gridIndices.insert(gridIndices.end(), {a, c, d, a, d, b});
        }
    waterCount_ = static_cast<GLsizei>(gridIndices.size());
    glGenVertexArrays(1, &waterVao_);
    glGenBuffers(1, &waterVertices_);
    glGenBuffers(1, &waterIndices_);
    glBindVertexArray(waterVao_);
    glBindBuffer(GL_ARRAY_BUFFER, waterVertices_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(grid.size() * sizeof(float)), grid.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, waterIndices_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(gridIndices.size() * 4), gridIndices.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    // Two floats per vertex, so 8 bytes from one to the next. The height is not in the buffer;
    // DrawWater passes the level and wave height as uniforms.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 8, nullptr);

    glGenTextures(1, &shadowTexture_);
    // Allocating leaves the shadow texture bound, and the parameters below go to whatever is
    // bound. They belong to the texture, so a later change of size keeps them. The storage also
    // has to exist before CheckBuilt asks whether the framebuffer is complete.
    EnsureShadowMap(2048);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // With comparison on, a lookup returns how far the reference depth passes against the stored
    // depth instead of the depth itself; linear filtering can then blend neighbouring results into
    // a softer edge.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &shadowFramebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture_, 0);
    // The framebuffer has depth only, so colour drawing and reading are both turned off for it.
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glBindVertexArray(0);
    if (!checkLater) CheckBuilt();
}

bool GLBackend::CheckBuilt() {
    // The answer is settled once: a failure is final, and later calls return it without asking the
    // GPU again.
    if (checked_) return ready_;
    checked_ = true;
    // Every program is finished, so none keeps its shaders; the first failure is reported.
    ready_ = true;
    // FinishBuilding stands on the left of && so that it runs even after an earlier program
    // failed; the other way round, the rest would be skipped and keep their shaders.
    for (Program* p : {&mesh_, &shadow_, &sky_, &water_, &quad_})
        ready_ = FinishBuilding(*p) && ready_;
    // Looked at only when every program linked, so this message can't replace a shader error
    // already stored.
    if (ready_) {
        glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            ready_ = false;
            error_ = "the shadow map framebuffer is incomplete";
        }
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    if (!ready_) Log("islekeep: GL: " + error_);
    return ready_;
}

GLBackend::~GLBackend() {
    // An entry that was never uploaded, left by the resize in UploadMesh, holds zero names, which
    // GL ignores when deleting.
    for (GpuMesh& m : meshes_) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vertices);
        glDeleteBuffers(1, &m.indices);
    }
    const GLuint buffers[] = {instanceBuffer_, quadVertices_, quadIndices_, waterVertices_, waterIndices_};
    glDeleteBuffers(5, buffers);
    const GLuint arrays[] = {quadVao_, skyVao_, waterVao_};
    glDeleteVertexArrays(3, arrays);
    glDeleteTextures(1, &atlasTexture_);
    glDeleteTextures(1, &shadowTexture_);
    glDeleteFramebuffers(1, &shadowFramebuffer_);
    // The three target objects are made together in EnsureTarget, so the framebuffer's name stands
    // for all of them.
    if (targetFramebuffer_) {
        glDeleteFramebuffers(1, &targetFramebuffer_);
        glDeleteRenderbuffers(1, &targetColor_);
        glDeleteRenderbuffers(1, &targetDepth_);
    }
    for (Program* p : {&mesh_, &shadow_, &sky_, &water_, &quad_}) {
        // FinishBuilding sets the shader names to zero, so deleting them here matters only when
        // CheckBuilt never ran.
        glDeleteProgram(p->id);
        glDeleteShader(p->vertex);
        glDeleteShader(p->fragment);
    }
}

void GLBackend::StartBuilding(Program& p, const char* vertex, const char* fragment) {
    p.vertex = Compile(GL_VERTEX_SHADER, vertex);
    p.fragment = Compile(GL_FRAGMENT_SHADER, fragment);
    p.id = glCreateProgram();
    glAttachShader(p.id, p.vertex);
    glAttachShader(p.id, p.fragment);
    // Linking is requested without looking at either compile result; a shader that failed to
    // compile makes the link fail, and that is found later.
    glLinkProgram(p.id);
}

bool GLBackend::FinishBuilding(Program& p) {
    GLint ok = 0;
    glGetProgramiv(p.id, GL_LINK_STATUS, &ok);
    // Only the first failure fills error_. The vertex shader is asked first, then the fragment
    // shader, and the link log is used when both compiled, for example when their interfaces don't
    // match.
    if (!ok && error_.empty()) {
        error_ = CompileError(p.vertex, "vertex shader: ");
        if (error_.empty()) error_ = CompileError(p.fragment, "fragment shader: ");
        if (error_.empty()) {
            char log[2048] = {};
            glGetProgramInfoLog(p.id, sizeof log, nullptr, log);
            error_ = std::string("link: ") + log;
        }
    }
    // The linked program no longer needs them. GL keeps an attached shader until its program goes,
    // so deleting here only gives up our hold on it.
    glDeleteShader(p.vertex);
    glDeleteShader(p.fragment);
    p.vertex = p.fragment = 0;
    return ok != 0;
}

void GLBackend::UploadMesh(int id, const MeshLibrary& library) {
    // Mesh ids index this vector directly: a first upload of id 7 makes eight entries, and those
    // not yet uploaded have no vertex array.
    if (static_cast<size_t>(id) >= meshes_.size()) meshes_.resize(static_cast<size_t>(id) + 1);
    GpuMesh& m = meshes_[static_cast<size_t>(id)];
    // An unchanged revision means the GPU copy is current, so a steady frame leaves here for every
    // batch.
    if (m.vao && m.revision == library.Revision(id)) return;
    const MeshData& data = library.Get(id);
    if (!m.vao) {
        glGenVertexArrays(1, &m.vao);
        glGenBuffers(1, &m.vertices);
        glGenBuffers(1, &m.indices);
    }
    // Bound before the index buffer, because that binding is stored in the current vertex array;
    // done earlier, it would alter another mesh's.
    glBindVertexArray(m.vao);
    glBindBuffer(GL_ARRAY_BUFFER, m.vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * 4),
                 data.indices.data(), GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
    FloatAttribute(0, 3, stride, offsetof(MeshVertex, position));
    FloatAttribute(1, 3, stride, offsetof(MeshVertex, normal));
    FloatAttribute(2, 4, stride, offsetof(MeshVertex, color));
    // Attributes 3 to 8 advance once per instance instead of once per vertex. Their pointers are
    // left to BindInstances, since they depend on where a batch starts in the shared buffer.
    for (GLuint a = 3; a <= 8; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
    }
    // Unbound so that a later index buffer binding can't change this mesh's vertex array.
    glBindVertexArray(0);
    m.count = static_cast<GLsizei>(data.indices.size());
    m.revision = library.Revision(id);
}

void GLBackend::BindInstances(size_t first) {
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    const auto stride = static_cast<GLsizei>(sizeof(MeshInstance));
    // ES 3 has no draw call that takes a first instance, so the start is built into the pointers:
    // for a batch at instance 5, every offset grows by five instance sizes. The mesh's vertex
    // array must be bound by now, as it stores them.
    const size_t base = first * sizeof(MeshInstance);
    // A matrix attribute takes one location per column, so the four columns at the start of
    // MeshInstance go to 3, 4, 5 and 6, each 16 bytes after the last. Colour and emission follow
    // at 7 and 8.
    for (GLuint c = 0; c < 4; ++c)
        glVertexAttribPointer(3 + c, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(base + c * sizeof(Vec4)));
    glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(base + offsetof(MeshInstance, color)));
    glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(base + offsetof(MeshInstance, emission)));
}

void GLBackend::UploadAtlas(const SpriteAtlas& atlas) {
    // The atlas is recognised by its address as well as its revision, since another atlas may have
    // reached the same number.
    if (atlasTexture_ && atlasOf_ == &atlas && atlasRevision_ == atlas.Revision()) return;
    const int size = atlas.Size();
    // New storage is needed for the first atlas, another atlas or another size. The texture name
    // is reused, and revision 0 makes the request below start from the beginning.
    if (!atlasTexture_ || atlasSize_ != size || atlasOf_ != &atlas) {
        if (!atlasTexture_) glGenTextures(1, &atlasTexture_);
        glBindTexture(GL_TEXTURE_2D, atlasTexture_);
        // Blank to begin with: only what is painted goes up, at first and after each change.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size, size, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        atlasSize_ = size;
        atlasOf_ = &atlas;
        atlasRevision_ = 0;
    } else {
        glBindTexture(GL_TEXTURE_2D, atlasTexture_);
    }
    // Only what changed goes up, each area read out of the atlas's rows in place.
    const std::vector<AtlasArea>& areas = atlas.ChangedSince(atlasRevision_);
    if (!areas.empty()) {
        // The row length tells GL that each source row is a full atlas row, however narrow the
        // area. In an atlas 1024 wide, an area at x=10, y=2 starts at byte (2 * 1024 + 10) * 4 =
        // 8232.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glPixelStorei(GL_UNPACK_ROW_LENGTH, size);
        for (const AtlasArea& a : areas)
            glTexSubImage2D(GL_TEXTURE_2D, 0, a.x, a.y, a.width, a.height, GL_RGBA, GL_UNSIGNED_BYTE,
                            atlas.PaintedPixels().data() + (static_cast<size_t>(a.y) * size + a.x) * 4);
        // Unpack settings apply to every later texture upload, so the row length goes back to its
        // default.
        glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    }
    atlasRevision_ = atlas.Revision();
}

void GLBackend::EnsureTarget(int width, int height) {
    if (!offscreen_) return;
    // Storage is replaced only when the size changes. This early return leaves the framebuffer
    // unbound, which is why Draw binds it itself afterwards.
    if (targetFramebuffer_ && targetWidth_ == width && targetHeight_ == height) return;
    if (!targetFramebuffer_) {
        glGenFramebuffers(1, &targetFramebuffer_);
        glGenRenderbuffers(1, &targetColor_);
        glGenRenderbuffers(1, &targetDepth_);
    }
    glBindRenderbuffer(GL_RENDERBUFFER, targetColor_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, targetDepth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, targetFramebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, targetColor_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, targetDepth_);
    targetWidth_ = width;
    targetHeight_ = height;
}

void GLBackend::EnsureShadowMap(int size) {
    if (shadowSize_ == size) return;
    shadowSize_ = size;
    glBindTexture(GL_TEXTURE_2D, shadowTexture_);
    // The same texture gets new storage, so its attachment to the shadow framebuffer stays. The
    // old depths are lost, and DrawShadows clears and redraws the map right after Draw resizes it.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
                 nullptr);
}

void GLBackend::Draw(const DrawList& list, const MeshLibrary& meshes, const SpriteAtlas& atlas) {
    // Reset before any return, so a frame that draws nothing reports no draw calls rather than the
    // last frame's.
    issued_ = 0;
    // Checked at the first draw: the GPU compiles while the first scene is built.
    if (!checked_) CheckBuilt();
    if (!ready_ || list.width <= 0 || list.height <= 0) return;
    UploadAtlas(atlas);
    // Every batch is uploaded, even one with nothing on screen, because it may still cast a shadow
    // and DrawBatches indexes meshes_ without checking.
    for (const MeshBatch& b : list.batches)
        UploadMesh(b.mesh, meshes);

    // Kept between frames, so a steady frame asks the heap for nothing.
    instances_.clear();
    for (const MeshBatch& b : list.batches)
        instances_.insert(instances_.end(), b.instances.begin(), b.instances.end());
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.size() * sizeof(MeshInstance)),
                 instances_.data(), GL_STREAM_DRAW);

    if (list.hasCamera && list.shadows) {
        EnsureShadowMap(list.lighting.shadowMapSize);
        DrawShadows(list);
    }

    EnsureTarget(list.width, list.height);
    // The shadow pass leaves its own framebuffer and viewport set, so both are set again before
    // anything visible is drawn.
    glBindFramebuffer(GL_FRAMEBUFFER, offscreen_ ? targetFramebuffer_ : 0);
    glViewport(0, 0, list.width, list.height);
    const Color& horizon = list.lighting.environment.skyHorizon;
    glClearColor(horizon.r, horizon.g, horizon.b, 1);
    // Clearing obeys the depth mask; with writes off, the old depths would survive the clear.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    if (list.hasCamera) {
        // Solid meshes come first so that their depth hides the sky, water and world quads behind
        // them. The quads blend with what is already there, so they follow everything solid.
        DrawMeshes(list);
        DrawSky(list);
        if (list.lighting.environment.water) DrawWater(list);
        const Mat4 viewProjection = list.projection * list.view;
        DrawQuads(list.world, glm::value_ptr(viewProjection), true);
        DrawQuads(list.worldOver, glm::value_ptr(viewProjection), false);
    }
    // UI coordinates are pixels with the origin at the bottom left: in an 800 x 600 frame, (400,
    // 300) lands in the centre. The UI is drawn even without a camera.
    const Mat4 screen =
        glm::ortho(0.0f, static_cast<float>(list.width), 0.0f, static_cast<float>(list.height), -1.0f, 1.0f);
    DrawQuads(list.ui, glm::value_ptr(screen), false);
    glBindVertexArray(0);
    lastWidth_ = list.width;
    lastHeight_ = list.height;
}

void GLBackend::DrawShadows(const DrawList& list) {
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_);
    glViewport(0, 0, shadowSize_, shadowSize_);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Faces turned away from the light are drawn too, so an open or one-sided mesh still casts a
    // shadow.
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depths a little away from the light, more on steep slopes, so that a lit
    // surface doesn't shade itself through rounding.
    glPolygonOffset(2.0f, 4.0f);
    glUseProgram(shadow_.id);
    glUniformMatrix4fv(shadow_.Uniform("uLightViewProjection"), 1, GL_FALSE,
                       glm::value_ptr(list.lighting.lightViewProjection));
    DrawBatches(list, true);
    glDisable(GL_POLYGON_OFFSET_FILL);
}

// One instanced call per mesh batch; the instances of all batches sit in one buffer. The
// screen draws a batch's first instances, the shadow map all of a casting batch's.
void GLBackend::DrawBatches(const DrawList& list, bool shadowPass) {
    size_t first = 0;
    for (const MeshBatch& b : list.batches) {
        const size_t count = shadowPass ? (b.castsShadow ? b.instances.size() : 0) : b.onScreen;
        if (count) {
            const GpuMesh& m = meshes_[static_cast<size_t>(b.mesh)];
            glBindVertexArray(m.vao);
            BindInstances(first);
            glDrawElementsInstanced(GL_TRIANGLES, m.count, GL_UNSIGNED_INT, nullptr,
                                    static_cast<GLsizei>(count));
            ++issued_;
        }
        // Moves past all of a batch's instances, drawn or not, to match how Draw packed them. If
        // the first batch has 5 instances and 3 are on screen, the second still starts at 5.
        first += b.instances.size();
    }
}

void GLBackend::DrawMeshes(const DrawList& list) {
    const FrameLighting& light = list.lighting;
    const WorldLook& env = light.environment;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    // Culling is set again here because the shadow, sky, water and quad passes all turn it off.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CCW);
    glDisable(GL_BLEND);
    glUseProgram(mesh_.id);
    const Mat4 viewProjection = list.projection * list.view;
    glUniformMatrix4fv(mesh_.Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniformMatrix4fv(mesh_.Uniform("uLightViewProjection"), 1, GL_FALSE,
                       glm::value_ptr(light.lightViewProjection));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, shadowTexture_);
    glUniform1i(mesh_.Uniform("uShadowMap"), 0);
    // One texel's width in texture coordinates, so 1/2048 for a map 2048 wide; it follows the
    // current size of the map.
    glUniform1f(mesh_.Uniform("uShadowTexel"), 1.0f / static_cast<float>(shadowSize_));
    glUniform1i(mesh_.Uniform("uShadows"), list.shadows ? 1 : 0);
    Uniform3(mesh_.Uniform("uSunDirection"), light.sunDirection);
    Uniform3(mesh_.Uniform("uSunColor"), light.sunColor);
    Uniform3(mesh_.Uniform("uSkyAmbient"), env.skyAmbient);
    Uniform3(mesh_.Uniform("uGroundAmbient"), env.groundAmbient);
    Uniform3(mesh_.Uniform("uCameraPosition"), list.cameraPosition);
    Uniform3(mesh_.Uniform("uFogColor"), env.skyHorizon);
    // The end is kept at least 1 beyond the start, so the range can't be zero or negative: start
    // 50 with end 40 is sent as 50 and 51.
    glUniform2f(mesh_.Uniform("uFog"), env.fogStart, std::max(env.fogEnd, env.fogStart + 1));
    glUniform4f(mesh_.Uniform("uFocus"), list.focus.x, list.focus.y, list.focus.z, list.focusRadius);
    glUniform1f(mesh_.Uniform("uFocusClearAbove"), list.focusClearAbove);
    DrawBatches(list, false);
}

void GLBackend::DrawSky(const DrawList& list) {
    glEnable(GL_DEPTH_TEST);
    // Cleared depth is 1, and less-or-equal lets a fragment at exactly that depth pass where no
    // mesh was drawn. Depth writes are off so that the water drawn next isn't hidden by the sky.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glUseProgram(sky_.id);
    // The inverse leads from screen positions back into the world, which gives the direction seen
    // at each pixel.
    const Mat4 inverse = glm::inverse(list.projection * list.view);
    glUniformMatrix4fv(sky_.Uniform("uInverseViewProjection"), 1, GL_FALSE, glm::value_ptr(inverse));
    Uniform3(sky_.Uniform("uZenith"), list.lighting.environment.skyZenith);
    Uniform3(sky_.Uniform("uHorizon"), list.lighting.environment.skyHorizon);
    Uniform3(sky_.Uniform("uSunDirection"), list.lighting.sunDirection);
    glBindVertexArray(skyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++issued_;
    glDepthMask(GL_TRUE);
}

void GLBackend::DrawWater(const DrawList& list) {
    const WorldLook& env = list.lighting.environment;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Water writes depth, so world quads under the surface are hidden when they are drawn
    // afterwards.
    glDepthMask(GL_TRUE);
    glDisable(GL_CULL_FACE);
    glUseProgram(water_.id);
    const Mat4 viewProjection = list.projection * list.view;
    glUniformMatrix4fv(water_.Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
    Uniform3(water_.Uniform("uCentre"), env.shadowCentre);
    glUniform1f(water_.Uniform("uLevel"), env.waterLevel);
    glUniform1f(water_.Uniform("uWaveHeight"), env.waveHeight);
    // Wrapped so the waves keep their precision in long sessions.
    glUniform1f(water_.Uniform("uTime"), static_cast<float>(std::fmod(list.time, 3600.0)));
    glUniform1f(water_.Uniform("uShallowRadius"), env.shallowRadius);
    Uniform3(water_.Uniform("uCameraPosition"), list.cameraPosition);
    Uniform3(water_.Uniform("uSunDirection"), list.lighting.sunDirection);
    Uniform3(water_.Uniform("uSunColor"), list.lighting.sunColor);
    Uniform3(water_.Uniform("uDeep"), env.waterDeep);
    Uniform3(water_.Uniform("uShallow"), env.waterShallow);
    Uniform3(water_.Uniform("uFogColor"), env.skyHorizon);
    glUniform2f(water_.Uniform("uFog"), env.fogStart, std::max(env.fogEnd, env.fogStart + 1));
    glBindVertexArray(waterVao_);
    glDrawElements(GL_TRIANGLES, waterCount_, GL_UNSIGNED_INT, nullptr);
    ++issued_;
}

void GLBackend::DrawQuads(const QuadList& quads, const float* matrix, bool depthTest) {
    // Nothing is bound or counted for an empty list, so it costs no draw call.
    if (quads.Empty()) return;
    if (depthTest)
        glEnable(GL_DEPTH_TEST);
    else
        glDisable(GL_DEPTH_TEST);
    // Quads don't write depth, so they never hide one another by distance; within a list, later
    // ones blend over earlier ones. When the test is on, it uses the comparison left by the mesh,
    // sky and water passes.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // The source colour is added unscaled, so it must already be multiplied by its alpha. White at
    // half opacity arrives as (0.5, 0.5, 0.5, 0.5) and keeps half of what lies beneath.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(quad_.id);
    glUniformMatrix4fv(quad_.Uniform("uMatrix"), 1, GL_FALSE, matrix);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, atlasTexture_);
    glUniform1i(quad_.Uniform("uAtlas"), 0);
    glBindVertexArray(quadVao_);
    // The vertex array doesn't remember this binding as the upload target, so it is bound again
    // before each refill.
    glBindBuffer(GL_ARRAY_BUFFER, quadVertices_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(quads.vertices.size() * sizeof(QuadVertex)),
                 quads.vertices.data(), GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIndices_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(quads.indices.size() * 4),
                 quads.indices.data(), GL_STREAM_DRAW);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(quads.indices.size()), GL_UNSIGNED_INT, nullptr);
    ++issued_;
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
}

bool GLBackend::ReadPixels(int& width, int& height, std::vector<uint8_t>& rgba) {
    // Needs an earlier Draw that got to its end, as that sets the size read here; the outputs are
    // untouched when this fails.
    if (!ready_ || lastWidth_ <= 0 || lastHeight_ <= 0) return false;
    width = lastWidth_;
    height = lastHeight_;
    glBindFramebuffer(GL_FRAMEBUFFER, offscreen_ ? targetFramebuffer_ : 0);
    std::vector<uint8_t> upsideDown(static_cast<size_t>(width) * height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, upsideDown.data());
    rgba.resize(upsideDown.size());
    const size_t row = static_cast<size_t>(width) * 4;
    // GL's first row is the bottom one and the caller gets the top one first: at height 3, output
    // row 0 comes from row 2.
    for (int y = 0; y < height; ++y)
        std::memcpy(&rgba[static_cast<size_t>(y) * row],
                    &upsideDown[static_cast<size_t>(height - 1 - y) * row], row);
    // The frame is shown opaque whatever its alpha says.
    for (size_t i = 3; i < rgba.size(); i += 4)
        rgba[i] = 255;
    // The outputs are already filled at this point, so the caller must go by the result, not by
    // whether rgba holds data.
    return glGetError() == GL_NO_ERROR;
}
} // namespace isle
