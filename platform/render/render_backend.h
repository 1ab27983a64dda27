#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace isle {
struct DrawList;
class MeshLibrary;
class SpriteAtlas;

// The GPU side of drawing. The renderer decides what to draw; a backend only executes the
// list. The null backend keeps runs without a window (tests, bots) drawing-free.
class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual void Draw(const DrawList& list, const MeshLibrary& meshes, const SpriteAtlas& atlas) = 0;
    // The last drawn frame as RGBA, top row first; false when there is none.
    virtual bool ReadPixels(int& width, int& height, std::vector<uint8_t>& rgba) {
        (void)width, (void)height, (void)rgba;
        return false;
    }
};

// Draws nothing; remembers what it was asked to draw.
class NullRenderBackend : public RenderBackend {
public:
    void Draw(const DrawList& list, const MeshLibrary& meshes, const SpriteAtlas& atlas) override;
    int frames = 0;
    int lastDrawCalls = 0;
    size_t lastInstances = 0;
};
} // namespace isle
