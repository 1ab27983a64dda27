#pragma once

namespace isle {
class Engine;

// A part of the engine that takes a turn in the frame (physics, taps, animation, drawing).
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    // Step 1, after the pointer was sampled.
    virtual void AfterInput(Engine&) {}
    // Step 3, after the components' physics-step callbacks: move bodies, report triggers.
    virtual void PhysicsStep(Engine&, float) {}
    // Step 7: animation, camera, drawing.
    virtual void Late(Engine&) {}
    // The window lost focus or the page was hidden (true), or the game came back (false).
    virtual void OnPaused(Engine&, bool) {}
};
} // namespace isle
