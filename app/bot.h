#pragma once
#include <functional>
#include <memory>
#include <optional>

#include "platform/core/math.h"
#include "platform/support/random.h"

namespace isle {
class Engine;
}

namespace isle::app {
// Where the bot walks next. The walk to points is all it knows yet; what the game asks of
// a player (trees to chop, zones to stand in) comes in as further goals.
class BotGoals {
public:
    virtual ~BotGoals() = default;
    // A world point to walk to from `from`, or nothing to stand still for now.
    virtual std::optional<Vec3> NextTarget(Engine& engine, Vec3 from) = 0;
    // A screen point (pixels from the bottom-left) to tap now (a button), or nothing. Asked
    // whenever the thumb is off the screen, before walking, and also while the character
    // lies dead.
    virtual std::optional<Vec2> NextTap(Engine&) { return std::nullopt; }
    // Whether the last "nothing to walk to" meant standing still on purpose (hitting a
    // source, handing over in a zone, waiting for a tap) rather than having nothing to do.
    virtual bool Busy() const { return false; }
};

// Random points on open ground within `radius` of `centre`.
class WanderGoals : public BotGoals {
public:
    using GroundTest = std::function<bool(Engine&, Vec3)>;
    WanderGoals(uint64_t seed, Vec3 centre, float radius, GroundTest isOpenGround = {});
    std::optional<Vec3> NextTarget(Engine& engine, Vec3 from) override;

private:
    Random random_;
    Vec3 centre_;
    float radius_;
    GroundTest isOpenGround_;
};

// The character's radius on the navigation grid, and how near a path corner counts as
// where the bot already stands.
inline constexpr float kCharacterRadius = 0.35f;
inline constexpr float kCornerReached = 1.0f;

// A person walks around what stands in the way, the drag itself being a straight line:
// the first corner of the navigation path from `from` to `to` that is not underfoot, else
// `to` itself.
std::optional<Vec3> WalkTowards(Engine& engine, Vec3 from, Vec3 to);

// Whether the character, standing at `from`, faces `point` closely enough for a swing to
// land there: the tools strike only in front, and a person turns to what they hit.
bool CharacterFaces(Vec3 point, Vec3 from);

// A walkable point `distance` away from `zone`, to step out of it and in again (the
// island side first, then along the shore, then beyond): a zone offers its buttons as
// one walks in.
Vec3 StepOutOf(Engine& engine, Vec3 zone, float distance);

// Wandering around where the character starts, on the island's open ground.
std::unique_ptr<BotGoals> MakeWanderingBotGoals(Engine& engine, uint64_t seed);

// An automatic player that moves the character only as a person would: it presses the
// screen, drags the thumb towards where it wants to go and lets go when it got there or
// when it stopped getting closer. Standing, it taps where its goals point on the screen
// (a press, and the release on the next frame).
class Bot {
public:
    explicit Bot(std::unique_ptr<BotGoals> goals) : goals_(std::move(goals)) {}
    // Pushes this frame's pointer events; call it before each frame.
    void Feed(Engine& engine);

    std::optional<Vec3> Target() const { return target_; }
    int TargetsReached() const { return reached_; }
    int TargetsGivenUp() const { return givenUp_; }
    int Taps() const { return taps_; }

private:
    void LetGo(Engine& engine);

    std::unique_ptr<BotGoals> goals_;
    std::optional<Vec3> target_;
    bool holding_ = false;
    Vec2 anchor_{0, 0};
    double restUntil_ = 0.5;
    double progressCheckAt_ = 0;
    float bestDistance_ = 0;
    int reached_ = 0;
    int givenUp_ = 0;
    int taps_ = 0;
    // A tap is a press on one frame and its release on the next.
    bool tapping_ = false;
};
} // namespace isle::app
