#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/animation/animation_system.h"
#include "platform/core/engine_system.h"
#include "platform/core/invocation_queue.h"
#include "platform/core/pool.h"
#include "platform/core/routine_scheduler.h"
#include "platform/core/scene.h"
#include "platform/haptics/haptics.h"
#include "platform/input/pointer.h"
#include "platform/navigation/navigation_system.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/world_taps.h"
#include "platform/storage/storage.h"
#include "platform/support/number_format.h"
#include "platform/support/random.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/words.h"

namespace isle {
class Engine;

// A scene load that may finish in the background, held back until activation is allowed.
struct SceneLoad {
    std::string name;
    bool allowSceneActivation = false;
    bool isDone = false;
    float progress = 0;
};

// The engine: clock, frame loop, scene, routines, invocations, pool, pointer, random sources.
// One function, Frame, advances one frame; every host calls it.
//
// One frame, in this order:
//  1. clock (frame time = clamped real delta x time scale), pointer sampled
//  2. first-frame callbacks of components that became active, in creation order
//  3. physics steps (fixed step x accumulated game time): components' physics-step
//     callbacks, then the systems' physics (agents walk, bodies move, triggers report)
//  4. per-frame callbacks, in creation order
//  5. delayed named invocations that are due (due-time order, ties in scheduling order)
//  6. routines waiting one frame or whose wait ran out
//  7. the systems' late turn (animation, camera, drawing); destroyed objects are freed
class Engine {
public:
    explicit Engine(uint64_t seed = 1);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine that is running now (the latest one constructed and alive).
    static Engine& Current();

    Scene& GetScene() { return scene_; }
    RoutineScheduler& Routines() { return routines_; }
    InvocationQueue& Invocations() { return invocations_; }
    Pool& GetPool() { return pool_; }
    Random& Rand() { return random_; }
    // For looks and sound only (sound variants, shake, sparks): its own stream, so an
    // effect added or removed never changes what a seed replays.
    Random& CosmeticRand() { return cosmeticRandom_; }
    PointerInput& Pointer() { return pointer_; }
    Haptics& GetHaptics() { return haptics_; }
    // Saved records and preferences; in memory until the host opens the data folder.
    Storage& GetStorage() { return storage_; }
    UISystem& UI() { return ui_; }
    // The words the screens show, in the player's language.
    Words& GetWords() { return words_; }
    const PointerState& PointerNow() const { return pointer_.State(); }
    PhysicsSystem& Physics() { return physics_; }
    NavigationSystem& Navigation() { return navigation_; }
    WorldTaps& Taps() { return taps_; }

    void Frame(float realDelta);

    double Clock() const { return clock_; }
    // Inside a physics step this is the fixed step.
    float DeltaTime() const { return inPhysicsStep_ ? fixedStep_ : deltaTime_; }
    // The clamped real length of this frame, before the time scale.
    float RealDeltaTime() const { return realDelta_; }
    uint64_t FrameCount() const { return frameCount_; }
    float TimeScale() const { return timeScale_; }
    void SetTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }
    float FixedStep() const { return fixedStep_; }
    void SetFixedStep(float s) { fixedStep_ = s > 1e-5f ? s : 1e-5f; }
    float MaxFrameDelta() const { return maxFrameDelta_; }
    // The window lost focus or the page is hidden: frames advance nothing.
    void SetPaused(bool paused);
    bool Paused() const { return paused_; }

    // The device's number format; the plain "." form unless the host sets the player's own.
    NumberFormat& DeviceNumberFormat() { return numberFormat_; }

    // Whether anyone sees the frames: a window or a page always does, a headless run only
    // just before a frame it keeps (a screenshot, the state dump's list of texts). What only
    // changes how a frame looks may wait while no one watches, and catches up once watched.
    bool Watched() const { return watched_; }
    void SetWatched(bool watched) { watched_ = watched; }

    // Screen size in pixels.
    Vec2 ScreenSize() const { return screenSize_; }
    void SetScreenSize(Vec2 size) { screenSize_ = size; }

    void AddSystem(EngineSystem* system) { systems_.push_back(system); }
    void RemoveSystem(EngineSystem* system);
    template <class T> T* FindSystem() const {
        for (EngineSystem* s : systems_)
            if (auto* t = dynamic_cast<T*>(s)) return t;
        return nullptr;
    }

    using SceneBuilder = std::function<void(Scene&)>;
    void RegisterScene(std::string name, SceneBuilder builder);
    bool HasScene(const std::string& name) const { return sceneBuilders_.count(name) > 0; }
    // Between frames it loads at once; during a frame it replaces the scene before the next.
    void LoadScene(const std::string& name);
    std::shared_ptr<SceneLoad> LoadSceneAsync(const std::string& name);

    uint64_t NextCreationOrder() { return nextCreationOrder_++; }

private:
    void ReplaceScene(const std::string& name);
    void ApplyPendingLoads();

    Random random_;
    Random cosmeticRandom_;
    RoutineScheduler routines_; // before the scene: the scene stops routines as it goes
    Scene scene_{*this};
    InvocationQueue invocations_{scene_};
    Pool pool_{scene_};
    PointerInput pointer_;
    Haptics haptics_;
    Storage storage_;
    AnimationSystem animation_;
    Words words_;
    UISystem ui_; // first, so screen buttons take their taps before anything else looks
    // World taps in the input turn after the UI; in each physics step agents walk, then
    // bodies move and triggers report.
    WorldTaps taps_;
    NavigationSystem navigation_{scene_};
    PhysicsSystem physics_{scene_};
    std::vector<EngineSystem*> systems_{&ui_, &taps_, &animation_, &navigation_, &physics_};
    std::map<std::string, SceneBuilder> sceneBuilders_;
    std::string pendingLoad_;
    std::vector<std::shared_ptr<SceneLoad>> asyncLoads_;
    Engine* previous_ = nullptr;

    double clock_ = 0;
    double fixedAccumulator_ = 0;
    float deltaTime_ = 0;
    float realDelta_ = 0;
    float timeScale_ = 1;
    float fixedStep_ = 0.02f;
    float maxFrameDelta_ = 0.1f;
    uint64_t frameCount_ = 0;
    uint64_t nextCreationOrder_ = 1;
    Vec2 screenSize_{720, 1280};
    NumberFormat numberFormat_;
    bool inFrame_ = false;
    bool inPhysicsStep_ = false;
    bool paused_ = false;
    bool watched_ = true;
};
} // namespace isle
