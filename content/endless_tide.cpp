#include "content/endless_tide.h"

#include "game/combat/endless_tide.h"
#include "game/combat/wave_win_panel.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_builders.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"

namespace isle::content {
namespace {
// A dark plate under light letters: readable over sea, sand and grass alike.
constexpr Color kPlate{0.08f, 0.10f, 0.16f, 0.82f};
constexpr Color kLetters{1.0f, 0.88f, 0.45f, 1};
constexpr Vec2 kPlateSize{236, 50};
// In the top-left corner above the resource display (whose top edge stays 110 under the
// screen's), clear of the switches and the settings cog at the right.
constexpr Vec2 kAboveTheResources{10 + 236 / 2, -58};
} // namespace

EndlessTide& BuildEndlessTide(Scene& scene, CallWaveZone& zone, WaveWinPanel& win) {
    win._tidePrizes = true;
    SceneObject* canvas = scene.CreateObject("TideCanvas");
    canvas->AddComponent<Canvas>()->sortOrder = 20;
    SceneObject* holder =
        AddAnchoredHolder(scene, "TideHolder", canvas->transform, {-1, 1}, kAboveTheResources);
    SceneObject* label = scene.CreateObject("BestWaveLabel", &holder->transform);
    auto* plate = label->AddComponent<UIImage>();
    plate->size = kPlateSize;
    plate->color = kPlate;
    plate->raycastTarget = false;
    UIText* text = AddPanelLabel(scene, label->transform,
                                 std::string(scene.GetEngine().GetWords().Get("tide.best_wave_label")), 28,
                                 kPlateSize - Vec2{12, 6});
    text->color = kLetters;

    auto* tide = canvas->AddComponent<EndlessTide>();
    tide->_callZone = &zone;
    tide->_bestWaveLabel = label;
    tide->_bestWaveText = text;
    return *tide;
}
} // namespace isle::content
