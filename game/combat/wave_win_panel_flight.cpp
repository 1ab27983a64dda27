/*
 * Flies prize icons along a curve while a label counts up, both driven by per-frame ages. Launch
 * takes pieces and labels in turn from the scene's lists, activates them and queues an entry for
 * each. OnFrame ages the entries, updates their objects, then hides and drops the finished ones,
 * so Flying turns false once both queues are empty.
 */
#include "game/combat/wave_win_panel_flight.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"

namespace isle {
namespace {
// The path bows upwards and out, so icons from the middle sweep up to the corner.
Vec2 Along(Vec2 from, Vec2 to, float t) {
    // The control point of a quadratic Bezier curve, not a point on the path: at t = 0.5 the icon
    // is only (40, 80) off the midpoint.
    const Vec2 bend = (from + to) * 0.5f + Vec2{80, 160};
    const float u = 1 - t;
    return u * u * from + 2 * u * t * bend + t * t * to;
}

float EaseIn(float t) {
    return t * t;
}
} // namespace

void WaveWinPanelFlight::RemapReferences(const CloneMap& map) {
    for (UIImage*& p : _pieces)
        map.Remap(p);
    for (UIText*& l : _countLabels)
        map.Remap(l);
}

void WaveWinPanelFlight::Launch(const std::string& sprite, int count, Vec2 from, Vec2 to, Vec2 labelAt) {
    for (int i = 0; i < kPiecesPerPrize && !_pieces.empty(); ++i) {
        // The index runs on across launches: with 6 pieces, three launches use 0 to 2, 3 to 5,
        // then 0 to 2 again.
        UIImage* piece = _pieces[nextPiece_ % _pieces.size()];
        ++nextPiece_;
        piece->sprite = sprite;
        piece->Object().SetActive(true);
        piece->GetTransform().SetLocalPosition({from, 0});
        // Later icons start a little later: a negative age is a wait.
        flights_.push_back({piece, from, to, -kStagger * static_cast<float>(i)});
    }
    if (_countLabels.empty()) return;
    UIText* label = _countLabels[nextLabel_ % _countLabels.size()];
    ++nextLabel_;
    label->text = "+0";
    label->GetTransform().SetLocalPosition({labelAt, 0});
    label->Object().SetActive(true);
    counts_.push_back({label, count, 0});
}

bool WaveWinPanelFlight::Flying() const {
    return !flights_.empty() || !counts_.empty();
}

void WaveWinPanelFlight::OnFrame() {
    const float dt = GetEngine().DeltaTime();
    for (Flight& f : flights_) {
        f.age += dt;
        // The clamp holds a waiting icon at its start: the third begins at age -0.16 and lands
        // 0.76 s after the launch.
        const float t = std::clamp(f.age / kFlightTime, 0.0f, 1.0f);
        f.piece->GetTransform().SetLocalPosition({Along(f.from, f.to, EaseIn(t)), 0});
        f.piece->GetTransform().SetLocalScale(Vec3{1.0f - 0.35f * t, 1.0f - 0.35f * t, 1});
        if (t >= 1) f.piece->Object().SetActive(false);
    }
    std::erase_if(flights_, [](const Flight& f) { return f.age >= kFlightTime; });
    for (Count& c : counts_) {
        // The number climbs from 0.48 s to 1.18 s, then the full total stays up until 1.6 s.
        c.age += dt;
        // Counting starts as the first icon lands.
        const float t = std::clamp((c.age - kFlightTime * 0.8f) / kCountTime, 0.0f, 1.0f);
        c.label->text = "+" + std::to_string(static_cast<int>(std::lround(t * static_cast<float>(c.total))));
        if (c.age >= kLabelTime) c.label->Object().SetActive(false);
    }
    std::erase_if(counts_, [](const Count& c) { return c.age >= kLabelTime; });
}
} // namespace isle
