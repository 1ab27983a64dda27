#pragma once
#include <memory>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace isle {
class Transform;
class UIImage;
struct SceneLoad;

// The restart panel: it slides its title board and retry button in over a dimmed
// background, and its retry fades the screen to black and loads the current scene afresh
// in the background, letting it take over once the curtain is opaque. The island then
// starts again from what the save store holds. Nothing in the game shows it by itself.
class LosePanel : public ComponentOf<LosePanel> {
public:
    LosePanel() = default;
    LosePanel(const LosePanel&) = default;

    // Set in the scene.
    UIImage* _loseBackground = nullptr;
    Transform* _headerTable = nullptr;
    Transform* _retryButton = nullptr;
    UIImage* _blackCurtain = nullptr;

    void OnCreated() override;

    void UpdateLosePanel();
    // `automatic` has no effect. A second press while the reload is on its way does nothing.
    void LoseButtonClick(bool automatic);
    // The retry button's tap: felt and heard, then the reload.
    void RetryButtonClick();
    const std::shared_ptr<SceneLoad>& PendingReload() const { return asyncOperation; }

private:
    void LoadScene();

    Vec3 _headerTablePos{0, 0, 0};
    Vec3 _retryButtonPos{0, 0, 0};
    std::shared_ptr<SceneLoad> asyncOperation;
    RoutineHandle _backgroundFade;
    RoutineHandle _headerMove;
    RoutineHandle _retryMove;
    RoutineHandle _curtainFade;
};
} // namespace isle
