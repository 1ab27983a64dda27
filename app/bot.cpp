/*
 * Turns goals into pointer events and supplies the walking helpers that goals share. On each Feed
 * the bot finishes a pending tap, asks its goals for a new tap or a world target, and then
 * presses, drags or releases the screen like a thumb. Wandering goals draw random points and
 * filter them through a ground test passed in as a function. Feed has to run once per frame,
 * because a press and its release or first move are spread over successive calls.
 */
#include "app/bot.h"

#include <cmath>

#include "content/island_layout.h"
#include "game/player/player.h"
#include "platform/core/engine.h"
#include "platform/navigation/navigation_system.h"

namespace isle::app {
namespace {
// Close enough to count as there; the character does not stop on a point.
constexpr float kArrivedDistance = 0.7f;
// The thumb's distance from the press point; the speed does not depend on it.
constexpr float kDragPixels = 150;
// Within this angle of its facing the swing reaches (cosine).
constexpr float kFacingCosine = 0.7f;
// No closer by this much within this long: something is in the way.
constexpr float kProgressNeeded = 0.3f;
constexpr double kProgressWindow = 1.5;
constexpr double kRestBetweenWalks = 0.3;

} // namespace

// Compares the cosine between the facing and the flat direction to the point; 0.7 allows about 45
// degrees to either side. With no player, or a point practically underfoot, there is no direction
// to test and the answer is yes.
bool CharacterFaces(Vec3 point, Vec3 from) {
    if (!Player::Instance) return true;
    const Vec3 forward = Player::Instance->GetTransform().Forward();
    const Vec2 to{point.x - from.x, point.z - from.z};
    const float length = glm::length(to);
    if (length < 1e-3f) return true;
    return (forward.x * to.x + forward.z * to.y) / length >= kFacingCosine;
}

std::optional<Vec3> WalkTowards(Engine& engine, Vec3 from, Vec3 to) {
    const NavPath path = engine.Navigation().FindPath(from, to, kCharacterRadius);
    // With corners 0, 0.6 and 4 units away the third is returned; an empty path falls through to
    // the destination.
    for (const Vec3& corner : path.corners)
        if (FlatDistance(corner, from) > kCornerReached) return corner;
    return to;
}

Vec3 StepOutOf(Engine& engine, Vec3 zone, float distance) {
    for (const Vec3 way : {Vec3{0, 0, -1}, Vec3{-1, 0, 0}, Vec3{1, 0, 0}, Vec3{0, 0, 1}}) {
        const Vec3 p = zone + way * distance;
        if (engine.Navigation().Walkable(p, kCharacterRadius)) return p;
    }
    // None of the four spots is walkable: the first direction is returned unchecked, so the caller
    // still gets a point.
    return zone + Vec3{0, 0, -distance};
}

WanderGoals::WanderGoals(uint64_t seed, Vec3 centre, float radius, GroundTest isOpenGround)
    : random_(seed), centre_(centre), radius_(radius), isOpenGround_(std::move(isOpenGround)) {}

std::optional<Vec3> WanderGoals::NextTarget(Engine& engine, Vec3 from) {
    // The tries are bounded so that crowded ground ends in "no target" instead of a stuck frame.
    for (int attempt = 0; attempt < 30; ++attempt) {
        const float angle = random_.Range(0.0f, 6.2831853f);
        // The square root spreads points evenly over the disc: a draw of 0.25 gives half the
        // radius, and that inner circle holds a quarter of the area.
        const float r = radius_ * std::sqrt(random_.Value01());
        const Vec3 p = centre_ + Vec3{std::cos(angle) * r, 0, std::sin(angle) * r};
        // A target closer than 1.4 would count as reached almost at once.
        if (FlatDistance(p, from) < 2 * kArrivedDistance) continue;
        if (!isOpenGround_ || isOpenGround_(engine, p)) return p;
    }
    return std::nullopt;
}

namespace {
// Inside a cell whose ground is up, and not on top of something standing there.
bool OnOpenGround(Engine& engine, Vec3 p) {
    const SceneObject* island = engine.GetScene().FindObject("Island");
    if (!island) return true;
    // Shrinks the cell by one unit on each side, keeping targets away from its edges.
    const float half = content::kCellSize * 0.5f - 1.0f;
    for (const Transform* cell : island->transform.Children()) {
        const Transform* ground = cell->FindChild("IslandCell");
        if (!ground || !ground->Object().ActiveInHierarchy()) continue;
        const Vec3 c = cell->Position();
        if (std::abs(p.x - c.x) > half || std::abs(p.z - c.z) > half) continue;
        const Transform* things = cell->FindChild("ResourceContainer");
        if (!things) return true;
        for (const Transform* thing : things->Children())
            if (thing->Object().ActiveInHierarchy() && !thing->Object().tag.empty() &&
                FlatDistance(thing->Position(), p) < 1.5f)
                return false;
        return true;
    }
    return false;
}
} // namespace

std::unique_ptr<BotGoals> MakeWanderingBotGoals(Engine&, uint64_t seed) {
    const Vec3 centre = Player::Instance ? Player::Instance->GetTransform().Position() : Vec3{0, 0, 0};
    return std::make_unique<WanderGoals>(seed, centre, 8.0f, OnOpenGround);
}

void Bot::LetGo(Engine& engine) {
    // A release is sent only for a press this bot still holds.
    if (holding_) engine.Pointer().Release();
    holding_ = false;
    target_.reset();
    restUntil_ = engine.Clock() + kRestBetweenWalks;
}

void Bot::Feed(Engine& engine) {
    const Player* player = Player::Instance;
    const double now = engine.Clock();
    // Comes before the rest and player checks, so a tap is released even if the player has gone.
    if (tapping_) {
        engine.Pointer().Release();
        tapping_ = false;
        restUntil_ = now + kRestBetweenWalks;
        return;
    }
    if (!player || now < restUntil_) return;
    // Taps are asked for only with the thumb up, since a tap during a drag would be a second
    // press.
    if (!holding_) {
        if (const std::optional<Vec2> tap = goals_->NextTap(engine)) {
            engine.Pointer().Press(*tap);
            tapping_ = true;
            ++taps_;
            return;
        }
    }
    if (!player->IsAlive) {
        if (holding_) LetGo(engine);
        return;
    }
    const Vec3 at = player->GetTransform().Position();
    if (!target_) {
        target_ = goals_->NextTarget(engine, at);
        if (!target_) {
            restUntil_ = now + kRestBetweenWalks;
            return;
        }
        bestDistance_ = FlatDistance(*target_, at);
        progressCheckAt_ = now + kProgressWindow;
    }
    const float distance = FlatDistance(*target_, at);
    if (distance < kArrivedDistance) {
        ++reached_;
        LetGo(engine);
        return;
    }
    // With a best distance of 6, being at 5.8 after the window gives up, while 5.6 becomes the new
    // best and starts another window.
    if (now >= progressCheckAt_) {
        if (distance > bestDistance_ - kProgressNeeded) {
            ++givenUp_;
            LetGo(engine);
            return;
        }
        bestDistance_ = distance;
        progressCheckAt_ = now + kProgressWindow;
    }
    if (!holding_) {
        // The middle of the screen is the character, never a button.
        anchor_ = engine.ScreenSize() * 0.5f;
        engine.Pointer().Press(anchor_);
        holding_ = true;
        return;
    }
    // The joystick's up is the world's +z.
    const Vec2 way = glm::normalize(Vec2{target_->x - at.x, target_->z - at.z});
    // The offset is 150 pixels long at any distance: a target due +x puts the thumb at the anchor
    // plus (150, 0).
    engine.Pointer().Move(anchor_ + way * kDragPixels);
}
} // namespace isle::app
