#include "game/player/game_ui.h"

#include "game/core/game_controller.h"
#include "game/motion/vesk_library.h"
#include "game/player/joystick_math.h"
#include "game/tutorial/help_arrow.h"
#include "game/tutorial/tutorial_arrows_holder.h"
#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_layout.h"

namespace isle {
namespace {
constexpr float kCurtainFade = 0.5f;

Vec3 PointerPosition(const Engine& engine) {
    const Vec2 p = engine.PointerNow().position;
    return {p.x, p.y, 0};
}

// The tutorial's current target while its guide arrow is on show.
std::optional<Vec3> TutorialTarget() {
    if (!HelpArrow::Instance || !HelpArrow::Instance->IsActiveArrow || !TutorialArrowsHolder::Instance)
        return std::nullopt;
    return TutorialArrowsHolder::Instance->GetCurrentArrowPosition();
}
} // namespace

GameUI* GameUI::Instance = nullptr;

GameUI::~GameUI() {
    if (Instance == this) Instance = nullptr;
}

void GameUI::OnCreated() {
    Instance = this;
    if (!_blackCurtain) return;
    // The scene opens from black.
    _blackCurtain->color = Color{0, 0, 0, 1};
    // The opening fade lets presses through: a thumb already on the screen as the scene
    // opens steers at once (the first release is polled for exactly that touch).
    _blackCurtain->raycastTarget = false;
    _blackCurtain->Object().SetActive(true);
    StartRoutine(VeskLibrary::ImageAlphaToZeroDelay(_blackCurtain, _hideTimer, 0));
    StartRoutine(VeskLibrary::Deactivate(&_blackCurtain->Object(), _hideTimer));
}

void GameUI::OnFirstFrame() {
    if (_progressPanel)
        _progressPanel->SetLocalPosition(
            {_progressPanelPos.x, _progressPanelPos.y + _hideDistance, _progressPanelPos.z});
    camera = Object().GetScene().Find<Camera>();
}

void GameUI::OnPhysicsStep() {
    if (_isMovingPlayer && !_isMovementBlocked) TrackJoystick();
    PlaceTutorialPointer();
}

void GameUI::TrackJoystick() {
    Engine& engine = GetEngine();
    _mousePosition = PointerPosition(engine);
    const Vec3 d = _mousePosition - _startMoveControlPanelPos;
    _currentSwipeDistance = glm::length(d);
    // The knob stays under the thumb until it reaches the rim: it takes as many pixels to
    // reach it as the rim lies from the centre on this screen.
    if (_joystickCircle)
        _maxSwipeDistance = _maxRadius * PixelsPerUnit(_joystickCircle->Object(), engine.ScreenSize());
    if (auto knob = KnobOffset(d, _maxRadius, _maxSwipeDistance); knob && _joystickCircle)
        _joystickCircle->SetLocalPosition(*knob);
    if (auto move = DragMovement(_mousePosition - _startMousePos, engine.ScreenSize().x);
        move && GameController::Instance)
        GameController::Instance->MoveControl(*move);
    // A touch that was already down when the scene started may never report its release to
    // the joystick area; its first release is caught here.
    if (engine.PointerNow().releasedThisFrame && _holdingFromStart) {
        _holdingFromStart = false;
        FinishMovePlayer();
    }
}

void GameUI::PlaceTutorialPointer() {
    const std::optional<Vec3> target = TutorialTarget();
    if (!target) {
        // The guide is over (or never ran): no pointer.
        if (_tutorialArrowImage) _tutorialArrowImage->enabled = false;
        return;
    }
    if (!camera) return;
    const Vec2 screen = GetEngine().ScreenSize();
    const Vec3 p = camera->WorldToViewport(*target, screen.x / screen.y);
    screenPos = p;
    // The screen in the canvas's own units, so the 50-unit inset scales with the rest.
    const float perUnit = _tutorialArrow ? PixelsPerUnit(_tutorialArrow->Object(), screen) : 1;
    const EdgePointer pointer = PlaceEdgePointer(p, screen / perUnit);
    if (_tutorialArrowImage) _tutorialArrowImage->enabled = pointer.visible;
    if (!pointer.visible || !_tutorialArrow) return;
    _tutorialArrow->SetLocalPosition(pointer.position);
    _tutorialArrow->SetLocalEulerAngles({0, 0, pointer.angleDegrees});
}

void GameUI::StartMovePlayer() {
    if (_isMovementBlocked) return;
    if (GameController::Instance) GameController::Instance->StartControl();
    _startMousePos = _startMoveControlPanelPos = PointerPosition(GetEngine());
    _isMovingPlayer = true;
    if (_joystickBase) {
        const Vec2 at = ScreenToCanvas(_joystickBase->Object(), Vec2(_startMoveControlPanelPos),
                                       GetEngine().ScreenSize());
        _joystickBase->SetLocalPosition({at, 0});
        _joystickBase->Object().SetActive(true);
    }
}

void GameUI::FinishMovePlayer() {
    if (_isMovementBlocked) return;
    _isMovingPlayer = false;
    if (GameController::Instance) GameController::Instance->FinishControl();
    if (_joystickCircle) _joystickCircle->SetLocalPosition({0, 0, 0});
    if (_joystickBase) _joystickBase->Object().SetActive(false);
}

void GameUI::BlockMovePlayer(float delay) {
    _isMovementBlocked = true;
    INVOKE(UnblockMovePlayer, delay);
}

void GameUI::UnblockMovePlayer() {
    _isMovementBlocked = false;
    // A release that came inside the block was ignored; without this the joystick would go
    // on tracking, and the character walking, with no finger on the screen.
    if (_isMovingPlayer && !GetEngine().PointerNow().pressed) FinishMovePlayer();
}

void GameUI::ShowBlackCurtain() {
    if (!_blackCurtain) return;
    _blackCurtain->color = Color{0, 0, 0, 0};
    // While the game reloads behind it, no press may steer or reach the world.
    _blackCurtain->raycastTarget = true;
    _blackCurtain->Object().SetActive(true);
    StartRoutine(VeskLibrary::ImageAlpha(_blackCurtain, 1, kCurtainFade));
}

void GameUI::HideBlackCurtain(float delay) {
    if (!_blackCurtain) return;
    StartRoutine(VeskLibrary::ImageAlphaToAlphaWithDelay(_blackCurtain, _blackCurtain->color.a, 0,
                                                         kCurtainFade, delay));
    StartRoutine(VeskLibrary::Deactivate(&_blackCurtain->Object(), delay + kCurtainFade));
}
} // namespace isle
