#pragma once
#include <span>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"
#include "platform/render/camera.h"
#include "platform/ui/ui_layout.h"

namespace isle {
class RequirementSignLook;
class ResourceRequirementPanel;
class SpriteRenderer;

// Where the sign stacks of a scene meet, so one that would lie over another steps aside:
// the stack nearer the character keeps its place and the farther one fades.
class RequirementSignBoard : public ComponentOf<RequirementSignBoard> {
public:
    struct Entry {
        ObjectHandle object;
        RequirementSignLook* look;
    };
    std::vector<Entry> Looks;
    // The backgrounds of the buildings' panels (set in the scene): while one shows, the
    // stacks step aside of it as they do of the display, so no sign lies over its title.
    std::vector<const SpriteRenderer*> Panels;

    // The resource display's screen rectangle, found once per frame for every stack (false
    // when the display is not on show).
    bool DisplayRect(Vec2 screen, UIRect& rect);

private:
    uint64_t displayFrame_ = 0;
    Mat4 displayWorld_{0};
    Vec2 displayScreen_{0}, displaySize_{0};
    bool displayShown_ = false;
    UIRect displayRect_;
};

// Keeps a stack of requirement signs readable from wherever the camera looks. It sits
// between an owner's panel holder and the signs (the owners stack signs one unit apart
// along the holder's up and scale the holder to pop it in and out) and, every frame:
// turns the stack to face the camera, so rows stay one row apart on screen at any pitch;
// sizes it to a fixed height on screen within world limits; slides it inside the screen's
// edges and out of the way of the character, the resource display and a stack nearer the
// character; and fades it out only while no slide clears them (a half-faded sign would be
// neither readable nor out of the way).
class RequirementSignLook : public ComponentOf<RequirementSignLook> {
public:
    // One row's height on the 720x1280 reference screen, scaled with the UI.
    float rowPixels = 54;
    float minRowWorld = 0.8f;
    float maxRowWorld = 3.2f;
    // The stack's extent in row units, around the first sign's centre.
    float left = -1.0f, right = 1.8f, halfRow = 0.5f;
    float screenMargin = 12; // reference units kept clear at the screen's edges
    // The band under the safe area's top edge where the settings switches sit.
    float topReserve = 132;
    float fadedAlpha = 0; // while it has nowhere to stand clear
    float fadePerSecond = 4;
    // Set in the scene; without one, stacks do not look at each other.
    RequirementSignBoard* _board = nullptr;

    void OnFirstFrame() override;
    void OnFrame() override;

    float Alpha() const { return _alpha; }

    // A box on screen, pixels from the bottom-left.
    struct Rect {
        Vec2 min, max;
        bool Overlaps(const Rect& o) const {
            return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y;
        }
    };

private:
    struct View;
    bool FaceCamera(View& view);
    bool SizeOnScreen(View& view);
    bool Measure(const View& view, Vec2& lo, Vec2& hi) const;
    bool Place(const View& view, Vec2 lo, Vec2 hi);
    void Fade(bool clear);
    bool NearerStackOver(const Rect& mine, Rect& by) const;
    void AddShownPanels(const View& view);
    bool DisplayRect(Vec2 screen, Rect& out) const;
    // The signs' panels, looked up again only when the stack's children change.
    const std::vector<ResourceRequirementPanel*>& Signs();

    Camera* _camera = nullptr;
    float _alpha = 1;
    // Game time that passed while no one watched, for the fade to catch up on.
    float _unwatchedTime = 0;
    // Where the stack showed this frame, and how far it stands from the character.
    Vec2 _shownMin{0}, _shownMax{0};
    bool _shown = false;
    float _fromCharacter = 1e9f;
    // What the stack must not lie over this frame (kept, so a frame asks for no memory).
    std::vector<Rect> _inTheWay;
    std::vector<ObjectHandle> _signObjects;
    std::vector<ResourceRequirementPanel*> _signs;
};

// The screen rectangle (pixels, min and max) of a world box seen through a camera's lens;
// false when it lies behind the camera.
bool ProjectedBounds(const Camera::Lens& lens, float nearPlane, Vec2 screen, std::span<const Vec3> corners,
                     Vec2& min, Vec2& max);
} // namespace isle
