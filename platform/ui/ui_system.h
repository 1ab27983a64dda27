#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/core/engine_system.h"
#include "platform/core/handle.h"
#include "platform/ui/screen_layout.h"

namespace isle {
class Canvas;
class UIAnchor;
class UIButton;

// Lays out the anchored UI and turns taps on screen buttons into their clicks.
// A press on anything that takes taps (a button, or an image marked as a tap target such
// as a panel background or the curtain) belongs to the UI: from its press frame to its
// release frame the pointer is marked as taken by the UI, so world taps and the joystick
// leave it alone. A press on an interactable button makes it the pressed button; releasing
// over the same button clicks it. Runs right after the pointer is sampled, before any
// component sees the frame, and again in the late turn before drawing, so anchors follow
// a resized screen in the same frame.
class UISystem : public EngineSystem {
public:
    void AfterInput(Engine& engine) override;
    void Late(Engine& engine) override;
    // The button held down now, or null.
    UIButton* PressedButton(Engine& engine) const;

    // The host tells where the screen is clear of notches and system bars.
    // Set by a host that knows the device's notch and bars (the browser does).
    void SetSafeInsets(ScreenInsets insets) {
        safe_ = insets;
        hostInsets_ = true;
    }
    // What the host set; without a word from it, what a phone-shaped screen hides anyway.
    ScreenInsets SafeInsets(Vec2 screen) const { return hostInsets_ ? safe_ : PhoneBands(screen); }
    CanvasFrame FrameOf(const Canvas& canvas, Vec2 screen) const;

    // Anchors join when they are created and leave when their object is gone.
    void AddAnchor(Engine& engine, UIAnchor& anchor);
    void LayOutAnchors(Engine& engine);
    void LayOut(Engine& engine, UIAnchor& anchor) const;

private:
    struct AnchorEntry {
        ObjectHandle object;
        UIAnchor* anchor;
        // What it was laid out from last, and where that put it: unchanged, nothing is redone.
        bool placed = false;
        Vec2 point{0};
        Mat4 canvasFromParent{1};
        Vec3 local{0};
        // The canvas it sits on, found again only when parents or canvases change, and the
        // two matrices its placement was multiplied from, so an unmoved one skips the product.
        const Canvas* canvas = nullptr;
        uint64_t canvasReparents = ~uint64_t{0};
        size_t canvasCount = 0;
        Mat4 parentWorld{0}, canvasInverse{0};
        uint32_t parentChanges = 0; // the parent's count of changes then
        bool multiplied = false;
        // The canvas's frame and what it was worked out from.
        CanvasFrame frame;
        bool framed = false;
        Vec2 framedScreen{0}, framedReference{0};
        ScreenInsets framedSafe;
        bool framedScaling = false;
    };
    // What a pass works out once for every anchor.
    struct FrameMemo {
        size_t canvasCount = 0;
        uint64_t reparents = 0;
        Vec2 screen{0};
        ScreenInsets safe;
    };
    // Where an anchor goes on its canvas; nothing while it is off or has no canvas to sit on.
    struct Placement {
        CanvasFrame frame;
        Vec2 point;
        Mat4 canvasFromParent;
    };
    std::optional<Placement> PlacementOf(Engine& engine, UIAnchor& anchor) const;
    static void Place(UIAnchor& anchor, const Placement& placement);
    static void Cover(UIAnchor& anchor, const CanvasFrame& frame);
    void LayOut(AnchorEntry& entry, const FrameMemo& memo) const;
    std::vector<AnchorEntry> anchors_;
    uint64_t anchorsCheckedAt_ = ~uint64_t{0}; // the scene's destroyed count then
    ScreenInsets safe_;
    bool hostInsets_ = false;
    ObjectHandle pressedObject_{};
    UIButton* pressed_ = nullptr;
    // The press began on an image that takes taps but on no button that could click.
    bool heldByImage_ = false;
};
} // namespace isle
