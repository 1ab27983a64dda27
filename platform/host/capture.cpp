/*
 * Saves the last drawn frame as a PNG, or first draws one into a temporary offscreen backend.
 * CaptureOffscreen swaps that backend in, renders, saves through SaveScreenshot and swaps the old
 * one back. Failures return false with a message in error.
 */
#include <vector>

#include "platform/host/gl_backend.h"
#include "platform/host/host.h"
#include "platform/host/offscreen_context.h"
#include "platform/render/png_writer.h"
#include "platform/render/renderer.h"

namespace isle::host {
bool SaveScreenshot(Renderer& renderer, const std::string& path, std::string& error) {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    if (!renderer.Backend().ReadPixels(width, height, rgba)) {
        error = "no frame was drawn";
        return false;
    }
    if (!WritePng(path, width, height, rgba)) {
        error = "cannot write '" + path + "'";
        return false;
    }
    return true;
}

bool CaptureOffscreen(Engine& engine, Renderer& renderer, const std::string& path, std::string& error) {
    // Declared first so that it outlives the backend, whose destructor makes GL calls.
    OffscreenContext context;
    if (!context.Create(error)) return false;
    RenderBackend& previous = renderer.Backend();
    bool ok = false;
    {
        GLBackend backend(true);
        if (!backend.Ready()) {
            error = "GL: " + backend.Error();
        } else {
            renderer.SetBackend(backend);
            renderer.Render(engine);
            ok = SaveScreenshot(renderer, path, error);
        }
        // Put back before the block ends and destroys the temporary backend.
        renderer.SetBackend(previous);
    }
    return ok;
}
} // namespace isle::host
