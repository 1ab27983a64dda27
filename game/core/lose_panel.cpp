/*
 * Slides the lose panel in and, on retry, reloads the current scene behind a black curtain.
 * OnCreated keeps the shown positions and parks the header and button out of view; UpdateLosePanel
 * brings them back. RetryButtonClick leads to LoseButtonClick, which starts the load but holds its
 * activation until LoadScene releases it.
 */
#include "game/core/lose_panel.h"

#include "game/motion/vesk_library.h"
#include "game/player/haptic_manager.h"
#include "game/player/sound_manager.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/ui/ui_image.h"

namespace isle {
namespace {
constexpr Vec3 kOutOfView{0, 2000, 0};
constexpr Color kClear{0, 0, 0, 0};
} // namespace

void LosePanel::OnCreated() {
    // Both positions must be read before the offsets below are applied, as they are where the
    // slides end.
    if (_headerTable) _headerTablePos = _headerTable->LocalPosition();
    if (_retryButton) _retryButtonPos = _retryButton->LocalPosition();
    if (_loseBackground) _loseBackground->color = kClear;
    if (_headerTable) _headerTable->SetLocalPosition(_headerTablePos + kOutOfView);
    if (_retryButton) _retryButton->SetLocalPosition(_retryButtonPos - kOutOfView);
}

void LosePanel::UpdateLosePanel() {
    if (_loseBackground) _loseBackground->enabled = true;
    if (_retryButton) _retryButton->Object().SetActive(true);
    if (_headerTable) _headerTable->Object().SetActive(true);
    // A repeated call replaces the running slides, so two routines never move the same part.
    StopRoutine(_backgroundFade);
    StopRoutine(_headerMove);
    StopRoutine(_retryMove);
    if (_loseBackground) _backgroundFade = StartRoutine(VeskLibrary::ImageAlpha(_loseBackground, 0.3f, 0.3f));
    if (_headerTable)
        _headerMove = StartRoutine(VeskLibrary::LocalSmoothMovement(_headerTable, _headerTablePos, 0.3f));
    if (_retryButton)
        _retryMove = StartRoutine(VeskLibrary::LocalSmoothMovement(_retryButton, _retryButtonPos, 0.3f));
}

void LosePanel::RetryButtonClick() {
    if (HapticManager::Instance) HapticManager::Instance->CallHaptic();
    if (SoundManager::Instance) SoundManager::Instance->ButtonClick();
    LoseButtonClick(false);
}

// The flag is ignored: either value reloads the scene.
void LosePanel::LoseButtonClick(bool) {
    // One reload at a time: a second one would load the scene twice.
    if (asyncOperation) return;
    if (_blackCurtain) {
        _blackCurtain->color = kClear;
        _blackCurtain->Object().SetActive(true);
        StopRoutine(_curtainFade);
        // The fade lasts as long as the delay before LoadScene, so the curtain has had its 0.5 s
        // to turn opaque when the scene is swapped.
        _curtainFade = StartRoutine(VeskLibrary::ImageAlpha(_blackCurtain, 1, 0.5f));
    }
    Engine& engine = GetEngine();
    asyncOperation = engine.LoadSceneAsync(engine.GetScene().Name());
    // Without this the new scene could take over as soon as it is loaded, in the middle of the
    // fade.
    asyncOperation->allowSceneActivation = false;
    INVOKE(LoadScene, 0.5f);
}

void LosePanel::LoadScene() {
    if (asyncOperation) asyncOperation->allowSceneActivation = true;
}
} // namespace isle
