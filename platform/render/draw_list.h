#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/light.h"

namespace isle {
struct MeshInstance {
    Mat4 model;
    Color color;
    Color emission;
};

// Every instance of one mesh that shows on screen or casts a shadow onto what shows, drawn
// with one instanced call (and one more into the shadow map when the batch casts shadows).
// Those on screen come first; the rest only cast a shadow.
struct MeshBatch {
    int mesh = -1;
    bool castsShadow = true;
    std::vector<MeshInstance> instances;
    // Instances [0, onScreen) are drawn on screen; all of them into the shadow map.
    size_t onScreen = 0;
};

// A corner of a flat textured quad. Colours are premultiplied by alpha, so glowing
// (additive) and see-through quads share one blend mode and one call. distanceField marks
// font glyphs, whose alpha is a distance to the letter's edge.
struct QuadVertex {
    Vec3 position;
    Vec2 uv;
    Color color;
    float distanceField;
};

struct QuadList {
    std::vector<QuadVertex> vertices;
    std::vector<uint32_t> indices;
    // Corners in order bottom-left, bottom-right, top-right, top-left.
    void Add(const QuadVertex& a, const QuadVertex& b, const QuadVertex& c, const QuadVertex& d);
    // A fan around the first vertex (radial fills).
    void AddFan(std::span<const QuadVertex> fan);
    void Clear() {
        vertices.clear();
        indices.clear();
    }
    bool Empty() const { return indices.empty(); }
};

struct FrameLighting {
    Vec3 sunDirection{0, -1, 0}; // where the light travels
    Color sunColor{1, 1, 1, 1};
    WorldLook environment;
    Mat4 lightViewProjection{1};
    // Texels across the square shadow map.
    int shadowMapSize = 2048;
};

// Everything one frame draws, in drawing order: the shadow map, the meshes, the sky,
// the sea, the quads standing in the world (back to front), then the screen UI.
struct DrawList {
    int width = 0, height = 0;
    double time = 0;
    bool hasCamera = false;
    Mat4 view{1}, projection{1};
    Vec3 cameraPosition{0};
    FrameLighting lighting;
    bool shadows = true;
    // What thins out between the camera and the focus point (SeeThroughFocus); radius 0: none.
    Vec3 focus{0};
    float focusRadius = 0;
    float focusClearAbove = 0;
    std::vector<MeshBatch> batches;
    QuadList world;
    // World quads drawn over the scenery after the rest (signs that must never hide behind
    // a tree), back to front too.
    QuadList worldOver;
    // Pixels from the bottom-left of the screen.
    QuadList ui;
};

// The draw calls a backend issues for the list; the renderer reports this number.
int CountDrawCalls(const DrawList& list);
} // namespace isle
