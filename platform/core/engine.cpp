/*
 * Drives the game one frame at a time and swaps scenes between frames. Frame first applies waiting
 * loads, then advances the clock and runs callbacks, physics, invocations and routines, freeing
 * destroyed objects last. A load asked for during a frame is only noted, so a scene is not
 * replaced while its own callbacks run.
 */
#include "platform/core/engine.h"

#include <algorithm>
#include <cassert>

namespace isle {
namespace {
Engine* g_current = nullptr;
constexpr double kStepSlack = 1e-7;
constexpr int kMaxPhysicsStepsPerFrame = 8;
} // namespace

Engine::Engine(uint64_t seed) : random_(seed), cosmeticRandom_(seed ^ 0x9E3779B97F4A7C15ull) {
    previous_ = g_current;
    g_current = this;
    // A press that began on a screen button is the UI's, never a tap on the world.
    taps_.uiTakesTap = [this](Vec2) { return pointer_.State().takenByUI; };
}

Engine::~Engine() {
    // Cleared while this engine is still the current one, so code run by the clearing can still
    // reach it through Current.
    scene_.Clear();
    if (g_current == this) g_current = previous_;
}

Engine& Engine::Current() {
    assert(g_current && "no engine is running");
    return *g_current;
}

void Engine::RemoveSystem(EngineSystem* system) {
    std::erase(systems_, system);
}

void Engine::SetPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    for (EngineSystem* s : systems_)
        s->OnPaused(*this, paused);
}

void Engine::Frame(float realDelta) {
    // Comes before the pause check, so waiting loads are applied even while paused.
    ApplyPendingLoads();
    if (paused_) return;
    inFrame_ = true;

    const float real = std::clamp(realDelta, 0.0f, maxFrameDelta_);
    realDelta_ = real;
    deltaTime_ = real * timeScale_;
    clock_ += deltaTime_;
    ++frameCount_;
    pointer_.Sample();
    for (EngineSystem* s : systems_)
        s->AfterInput(*this);

    scene_.RunFirstFrames();

    fixedAccumulator_ += deltaTime_;
    int steps = 0;
    // The slack counts a sum that rounding left just short of a step. A 0.05 s frame at a 0.02
    // step runs two steps and carries about 0.01 over.
    while (fixedAccumulator_ + kStepSlack >= fixedStep_ && steps < kMaxPhysicsStepsPerFrame) {
        inPhysicsStep_ = true;
        scene_.RunPhysicsStep();
        for (EngineSystem* s : systems_)
            s->PhysicsStep(*this, fixedStep_);
        inPhysicsStep_ = false;
        fixedAccumulator_ -= fixedStep_;
        ++steps;
    }
    // Drops the backlog beyond one step, so slow frames cannot pile up ever more physics. At time
    // scale 5, a 0.1 s frame asks for 25 steps: 8 run, and the 0.34 s left is cut to 0.02.
    if (steps == kMaxPhysicsStepsPerFrame)
        fixedAccumulator_ = std::min<double>(fixedAccumulator_, fixedStep_);

    scene_.RunFrame();
    invocations_.RunDue(clock_);
    routines_.ResumeDue(frameCount_, clock_);
    for (EngineSystem* s : systems_)
        s->Late(*this);

    scene_.FlushDestroyed();
    inFrame_ = false;
}

void Engine::RegisterScene(std::string name, SceneBuilder builder) {
    sceneBuilders_[std::move(name)] = std::move(builder);
}

void Engine::ReplaceScene(const std::string& name) {
    auto it = sceneBuilders_.find(name);
    // An unregistered name leaves the running scene untouched.
    if (it == sceneBuilders_.end()) return;
    pool_.ForgetScene();
    scene_.Clear();
    scene_.BeginBuild(name);
    it->second(scene_);
    scene_.EndBuild();
}

void Engine::LoadScene(const std::string& name) {
    // Only one name is kept, so the last request made in a frame wins.
    if (inFrame_)
        pendingLoad_ = name;
    else
        ReplaceScene(name);
}

std::shared_ptr<SceneLoad> Engine::LoadSceneAsync(const std::string& name) {
    auto load = std::make_shared<SceneLoad>();
    load->name = name;
    // No work happens in the background: progress stays here until the caller allows activation
    // and a later Frame builds the scene.
    load->progress = 0.9f;
    asyncLoads_.push_back(load);
    return load;
}

void Engine::ApplyPendingLoads() {
    if (!pendingLoad_.empty()) {
        const std::string name = std::exchange(pendingLoad_, {});
        ReplaceScene(name);
    }
    for (size_t i = 0; i < asyncLoads_.size(); ++i) {
        // This copy of the pointer keeps the load alive after the erase, for the final updates.
        auto load = asyncLoads_[i];
        if (!load->allowSceneActivation) continue;
        asyncLoads_.erase(asyncLoads_.begin() + static_cast<long>(i));
        ReplaceScene(load->name);
        load->progress = 1;
        load->isDone = true;
        break; // one scene per frame
    }
}
} // namespace isle
