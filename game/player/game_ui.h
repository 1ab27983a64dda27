#pragma once
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace isle {
class Transform;
class UIImage;
class Camera;

// The on-screen input and overlay: turns the one pointer into joystick movement for the
// player (through the game controller), draws the knob, lets world buttons hold movement
// back for a moment, fades the black curtain, parks the progress panel and keeps the
// tutorial's screen-edge pointer.
class GameUI : public ComponentOf<GameUI> {
public:
    static GameUI* Instance;
    GameUI() = default;
    GameUI(const GameUI&) = default;
    ~GameUI() override;

    // Set in the scene.
    Transform* _progressPanel = nullptr;
    // The knob; its local position is its offset from the joystick's centre.
    Transform* _joystickCircle = nullptr;
    // The knob's parent, put where the thumb pressed and shown while it is held.
    Transform* _joystickBase = nullptr;
    // On a canvas whose origin is the screen centre, one unit per pixel.
    Transform* _tutorialArrow = nullptr;
    UIImage* _tutorialArrowImage = nullptr;
    UIImage* _blackCurtain = nullptr;

    void OnCreated() override;
    void OnFirstFrame() override;
    void OnPhysicsStep() override;

    // The press and release of the joystick area.
    void StartMovePlayer();
    void FinishMovePlayer();
    // World buttons: press and release are ignored and no movement is sent for `delay` s.
    void BlockMovePlayer(float delay);
    void UnblockMovePlayer();
    void ShowBlackCurtain();
    void HideBlackCurtain(float delay);

    bool IsMovingPlayer() const { return _isMovingPlayer; }
    bool IsMovementBlocked() const { return _isMovementBlocked; }

private:
    void TrackJoystick();
    void PlaceTutorialPointer();

    Vec3 _progressPanelPos{0, 0, 0};
    Vec3 _startMoveControlPanelPos{0, 0, 0};
    Vec3 _mousePosition{0, 0, 0};
    Vec3 _startMousePos{0, 0, 0};
    // Set from the screen as the drag goes: the knob follows the thumb one to one.
    float _maxSwipeDistance = 450;
    float _currentSwipeDistance = 0;
    float _maxRadius = 83;
    float _hideDistance = 1000;
    float _hideTimer = 0.7f;
    bool _isMovingPlayer = false;
    bool _holdingFromStart = true;
    bool _isMovementBlocked = false;
    Vec3 screenPos{0, 0, 0};
    Camera* camera = nullptr;
};
} // namespace isle
