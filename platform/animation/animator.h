#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/core/component.h"

namespace isle {
class Animator;

// Callbacks of one animation state, as the game hooks into them.
struct AnimatorStateCallbacks {
    std::function<void(Animator&)> enter;
    std::function<void(Animator&, float normalizedTime)> update;
    std::function<void(Animator&)> exit;
};

// Named states with boolean, integer and float parameters, transitions chosen from the
// parameters, layer weights and a playback speed. The animation system advances it each
// frame; a pooled copy comes back in its default state with its default parameters.
class Animator : public ComponentOf<Animator> {
public:
    struct State {
        std::string name;
        float length = 1; // seconds at speed 1
        bool loop = true;
        AnimatorStateCallbacks callbacks;
    };
    struct Transition {
        std::string from; // empty: from any state
        std::string to;
        std::function<bool(const Animator&)> when;
    };

    float speed = 1;

    void AddState(State state);
    void AddTransition(Transition t) { transitions_.push_back(std::move(t)); }
    // The first state added is the default unless set.
    void SetDefaultState(const std::string& name) { defaultState_ = name; }
    void SetCallbacks(const std::string& state, AnimatorStateCallbacks callbacks);

    void SetBool(const std::string& name, bool v) { bools_[name] = v; }
    bool GetBool(const std::string& name) const;
    void SetInteger(const std::string& name, int v) { ints_[name] = v; }
    int GetInteger(const std::string& name) const;
    void SetFloat(const std::string& name, float v) { floats_[name] = v; }
    float GetFloat(const std::string& name) const;
    // Values a reset returns to; parameters set before the first frame become defaults.
    void SetDefaultBool(const std::string& name, bool v) { defaultBools_[name] = bools_[name] = v; }
    void SetDefaultInteger(const std::string& name, int v) { defaultInts_[name] = ints_[name] = v; }

    void SetLayerWeight(int layer, float weight);
    float GetLayerWeight(int layer) const;

    // Switches to the state now (exit of the old one, enter of the new one).
    void Play(const std::string& state);
    const std::string& CurrentState() const { return current_; }
    float NormalizedTime() const { return normalizedTime_; }
    void ResetToDefault();
    void OnTakenFromPool() override { ResetToDefault(); }
    // Advances the current state and follows transitions (the animation system calls it).
    void Tick(float deltaTime);

private:
    State* Find(const std::string& name);
    void Enter(const std::string& name);

    std::vector<State> states_;
    std::vector<Transition> transitions_;
    std::string defaultState_;
    std::string current_;
    float normalizedTime_ = 0;
    std::map<std::string, bool> bools_, defaultBools_;
    std::map<std::string, int> ints_, defaultInts_;
    std::map<std::string, float> floats_;
    std::vector<float> layerWeights_{1.0f};
};
} // namespace isle
