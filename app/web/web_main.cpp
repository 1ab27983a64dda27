// islekeep in the browser: the same engine, scene and renderer as the window, on a WebGL2
// canvas (id "canvas") driven by the page's animation frames.
#include <memory>

#include "content/art/art.h"
#include "content/scenes.h"
#include "platform/core/engine.h"
#include "platform/host/host.h"
#include "platform/render/render_backend.h"
#include "platform/render/renderer.h"
#include "platform/support/log.h"

namespace {
// Everything the page keeps running after main returns.
struct WebGame {
    isle::Engine engine{1};
    isle::NullRenderBackend nowhere;
    isle::Renderer renderer{nowhere};
};
} // namespace

int main() {
    using namespace isle;
    auto* game = new WebGame; // lives as long as the page
    if (!game->renderer.LoadDefaultFont())
        Log(std::string("islekeep: cannot read the font ") + kDefaultFontPath);
    content::RegisterArt(game->renderer);
    content::RegisterScenes(game->engine);
    game->engine.LoadScene(content::kGameScene);
    game->engine.AddSystem(&game->renderer);
    return host::RunWindow(game->engine, game->renderer, host::WindowOptions{});
}
