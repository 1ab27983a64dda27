#pragma once
#include "platform/core/component.h"
#include "platform/core/component_instance.h"
#include "platform/core/math.h"

namespace isle {
class Transform;
class UIImage;

// The island is the player's: once the last wave is won and its prizes are taken, a board
// says so over a dimmed screen, and its button lets the player carry on building,
// gathering, trading and studying. It shows once, on the change to the wave after the
// last; a game loaded after that starts without it.
class IslandKeptPanel : public ComponentOf<IslandKeptPanel>, public InstanceOf<IslandKeptPanel> {
public:
    // Waves the island holds; the wave after the last has nothing to call.
    static constexpr int kWaveCount = 4;

    IslandKeptPanel() = default;
    IslandKeptPanel(const IslandKeptPanel&) = default;

    // Set in the scene.
    UIImage* _background = nullptr;
    Transform* _board = nullptr;
    Transform* _playOnButton = nullptr;

    void OnCreated() override;
    void OnFrame() override;

    void ShowPanel();
    // The button's tap: felt and heard; the board goes at once.
    void PlayOnButtonClick();
    bool IsShown() const { return _shown; }

private:
    void HideAtOnce();

    Vec3 _boardPos{0, 0, 0};
    Vec3 _buttonPos{0, 0, 0};
    // The wave seen last frame, -1 before the first: only a change to the last shows it.
    int _lastWave = -1;
    bool _shown = false;
    RoutineHandle _backgroundFade;
    RoutineHandle _boardMove;
    RoutineHandle _buttonMove;
};
} // namespace isle
