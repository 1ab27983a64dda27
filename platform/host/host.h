#pragma once
#include <chrono>
#include <functional>
#include <optional>
#include <string>

namespace isle {
class Engine;
class Renderer;
} // namespace isle

namespace isle::host {
struct WindowOptions {
    int width = 720, height = 1280;
    // Ends the run after this many real seconds.
    std::optional<double> seconds;
    // Written at exit: the last frame as PNG.
    std::string screenshot;
    // Prints the first-frame delay and frame times at exit.
    bool frameStats = false;
    std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();
    // Runs once the window and GL are up, before the first frame: work done meanwhile on
    // another thread (the font, the meshes) is joined here.
    std::function<void()> beforeFirstFrame;
    // The browser's start behind the opening curtain: asked over and over once the shaders are
    // built, between the page's other tasks; while it answers false the curtain stays up and
    // no game frame runs (each call may do one piece of the page's start-up).
    std::function<bool()> ready;
    // Runs before every engine frame with that frame's real delta (input replay, the bot).
    std::function<void(Engine&, double delta)> beforeFrame;
    // Runs after every engine frame (the page counts frames from here).
    std::function<void(Engine&)> afterFrame;
    // Asked after every frame: true ends the run as a closed window does (a signal).
    std::function<bool()> shouldStop;
    // A function key pressed in the window: 1 for F1 ... 12 for F12.
    std::function<void(int)> onFunctionKey;
};

// Opens the game's window (OpenGL ES 3 natively, a WebGL2 canvas in the browser) and runs
// the engine's frames in it until the window closes or the time is up. Pointer input comes
// from the mouse or the first touch; losing focus or hiding the page pauses the engine and
// saves every record, and so does closing the window. In the browser this returns at once
// and the page's animation frames drive the game.
// Returns the process exit code.
int RunWindow(Engine& engine, Renderer& renderer, const WindowOptions& options);

// Draws the engine's current frame without a window and writes it as PNG.
bool CaptureOffscreen(Engine& engine, Renderer& renderer, const std::string& path, std::string& error);

// Writes the backend's last frame as PNG.
bool SaveScreenshot(Renderer& renderer, const std::string& path, std::string& error);
} // namespace isle::host
