#pragma once
#include <functional>
#include <string>
#include <string_view>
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

    // Parameters by name, or by the id a name is turned into once (ParameterId: the same
    // in every copy of a template), for what reads them every frame.
    int ParameterId(std::string_view name);
    void SetBool(std::string_view name, bool v) { params_[Slot(name)].b = v; }
    bool GetBool(std::string_view name) const;
    bool GetBool(int id) const { return Valid(id) && params_[static_cast<size_t>(id)].b; }
    void SetInteger(std::string_view name, int v) { params_[Slot(name)].i = v; }
    int GetInteger(std::string_view name) const;
    int GetInteger(int id) const { return Valid(id) ? params_[static_cast<size_t>(id)].i : 0; }
    void SetFloat(std::string_view name, float v) { params_[Slot(name)].f = v; }
    float GetFloat(std::string_view name) const;
    // Values a reset returns to; parameters set before the first frame become defaults.
    void SetDefaultBool(std::string_view name, bool v) {
        Parameter& p = params_[Slot(name)];
        p.b = p.defaultB = v;
    }
    void SetDefaultInteger(std::string_view name, int v) {
        Parameter& p = params_[Slot(name)];
        p.i = p.defaultI = v;
    }

    void SetLayerWeight(int layer, float weight);
    float GetLayerWeight(int layer) const;

    // Switches to the state now (exit of the old one, enter of the new one).
    void Play(const std::string& state);
    const std::string& CurrentState() const { return current_; }
    // A state's id (its index; -1: none), for what compares the current state every frame.
    int StateId(std::string_view name) const { return StateIndex(name); }
    int CurrentStateId() const { return currentIndex_; }
    float NormalizedTime() const { return normalizedTime_; }
    void ResetToDefault();
    void OnTakenFromPool() override { ResetToDefault(); }
    // Advances the current state and follows transitions (the animation system calls it).
    void Tick(float deltaTime);

private:
    // A bool, an integer and a float share a name but are kept apart, as set.
    struct Parameter {
        std::string name;
        bool b = false, defaultB = false;
        int i = 0, defaultI = 0;
        float f = 0;
    };
    int IndexOf(std::string_view name) const;
    size_t Slot(std::string_view name) { return static_cast<size_t>(ParameterId(name)); }
    bool Valid(int id) const { return id >= 0 && static_cast<size_t>(id) < params_.size(); }
    int StateIndex(std::string_view name) const;
    State* Find(const std::string& name);
    void Enter(int state);
    void ResolveTransitions();

    std::vector<State> states_;
    std::vector<Transition> transitions_;
    std::string defaultState_;
    std::string current_;
    int currentIndex_ = -1;
    float normalizedTime_ = 0;
    std::vector<Parameter> params_;
    // Each transition's states as indices (-1: any, -2: no such state), worked out again
    // only when states or transitions were added.
    struct Ends {
        int from, to;
    };
    std::vector<Ends> ends_;
    size_t endsForStates_ = 0;
    std::vector<float> layerWeights_{1.0f};
};
} // namespace isle
