#include "app/debug_overlay.h"

#include <cstdio>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/render/renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_builders.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"

namespace isle::app {
namespace {
// Read by a person: a few new values a second, not a blur of every frame's.
constexpr float kUpdateInterval = 0.25f;
constexpr Vec2 kBox{420, 190};
constexpr float kTextSize = 26;
} // namespace

UIText* DebugOverlay::Label(Engine& engine) {
    Scene& scene = engine.GetScene();
    // A reload cleared the scene and the overlay with it: it comes back in the new one.
    if (scene.Resolve(root_)) return label_;
    SceneObject* canvas = scene.CreateObject("DebugOverlay");
    canvas->AddComponent<Canvas>()->sortOrder = 1000; // over everything, the curtain too
    SceneObject* corner = AddAnchoredHolder(scene, "DebugOverlayCorner", canvas->transform, {-1, -1});
    SceneObject* back = scene.CreateObject("DebugOverlayBack", &corner->transform);
    back->transform.SetLocalPosition({24 + kBox.x / 2, 24 + kBox.y / 2, 0});
    auto* image = back->AddComponent<UIImage>();
    image->sprite = "white";
    image->size = kBox;
    image->color = {0, 0, 0, 0.72f};
    image->raycastTarget = false; // the joystick still takes every press under it
    label_ = AddPanelLabel(scene, back->transform, "", kTextSize, kBox - Vec2{24, 16});
    label_->align = UIText::Align::Left;
    panel_ = back;
    root_ = canvas->Handle();
    sinceUpdate_ = kUpdateInterval;
    return label_;
}

void DebugOverlay::Late(Engine& engine) {
    const double frameMs = engine.RealDeltaTime() * 1000.0;
    averageMs_ = averageMs_ == 0 ? frameMs : averageMs_ + (frameMs - averageMs_) * 0.1;
    if (!shown_) {
        // Never made while hidden: a run without it has the same scene as ever.
        if (engine.GetScene().Resolve(root_)) panel_->SetActive(false);
        text_.clear();
        return;
    }
    UIText* label = Label(engine);
    panel_->SetActive(true);
    sinceUpdate_ += engine.RealDeltaTime();
    if (sinceUpdate_ < kUpdateInterval && !text_.empty()) return;
    sinceUpdate_ = 0;
    const FileStore::QueueState saves = engine.GetStorage().Files().Queue();
    char frame[32], fps[16];
    std::snprintf(frame, sizeof frame, "%.1f", averageMs_);
    std::snprintf(fps, sizeof fps, "%.0f", averageMs_ > 0 ? 1000.0 / averageMs_ : 0.0);
    const auto count = [](size_t n) { return std::to_string(n); };
    text_ = engine.GetWords().Fill(
        "overlay.numbers", {frame, fps, std::to_string(renderer_ ? renderer_->LastDrawCalls() : 0),
                            count(engine.GetScene().ObjectCount()), count(engine.GetPool().CopiesMade()),
                            count(engine.GetPool().CopiesWaiting()), count(saves.waiting),
                            count(saves.writing), count(saves.failed)});
    label->text = text_;
}
} // namespace isle::app
