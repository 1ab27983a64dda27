#pragma once
#include "game/core/controller_hooks.h"
#include "platform/core/component.h"
#include "platform/core/math.h"

#include <string>

namespace isle {
class Transform;
class UIImage;
class UIText;

// The key of the words for what would have helped, as the lose panel says it: more troops when the raiders
// outlasted them, else a sharper sword, else towers.
const char* LoseAdvice(int troopsStanding, int raidersStanding, int swordLevel);

// The screen shown when our side lost a wave: the defeat message and the revive button
// slide in over a dimmed background. The revive hides it, shows the black curtain and has
// the game reload the last save half a second later. A second press while the panel
// slides out is ignored.
class WaveLosePanel : public ComponentOf<WaveLosePanel>, public LosePanelHooks {
public:
    static WaveLosePanel* Instance;
    WaveLosePanel() = default;
    WaveLosePanel(const WaveLosePanel&) = default;
    ~WaveLosePanel() override;

    // Set in the scene.
    UIImage* _blackBackground = nullptr;
    UIText* _waveLoseText = nullptr;
    Transform* _reviveButton = nullptr;
    // May be empty: the advice under the message, moving with it.
    UIText* _adviceText = nullptr;

    void OnCreated() override;
    void RemapReferences(const CloneMap& map) override;

    void ShowLosePanel() override;
    // The revive button.
    void ReviveButtonClick();
    // Shown and its button not pressed yet.
    bool AwaitsRevive() const { return !_revived; }

private:
    void HideLosePanel();

    Vec3 _waveLoseTextPos{0, 0, 0};
    Vec3 _reviveButtonPos{0, 0, 0};
    bool _revived = true;
};
} // namespace isle
