/*
 * Drives a named-state machine: each Tick enters the default state if there is none, takes at most
 * one transition, then advances the state's normalised time and calls its update callback. States
 * and parameters are found by name, while transitions use cached indices that are rebuilt when the
 * lists change size. Callbacks receive the animator and may change it, so states are fetched again
 * by index after they run.
 */
#include "platform/animation/animator.h"

#include <algorithm>

namespace isle {

void Animator::AddState(State state) {
    // The first state added becomes the default.
    if (defaultState_.empty()) defaultState_ = state.name;
    states_.push_back(std::move(state));
}

void Animator::SetCallbacks(const std::string& state, AnimatorStateCallbacks callbacks) {
    if (State* s = Find(state)) s->callbacks = std::move(callbacks);
}

Animator::State* Animator::Find(const std::string& name) {
    for (State& s : states_)
        if (s.name == name) return &s;
    return nullptr;
}

int Animator::StateIndex(std::string_view name) const {
    for (size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == name) return static_cast<int>(i);
    return -1;
}

int Animator::IndexOf(std::string_view name) const {
    for (size_t i = 0; i < params_.size(); ++i)
        if (params_[i].name == name) return static_cast<int>(i);
    return -1;
}

// Creates the parameter on first use; the id is its index, so params_ must not be reordered. The
// getters below create nothing and return false or zero for an unknown name.
int Animator::ParameterId(std::string_view name) {
    const int found = IndexOf(name);
    if (found >= 0) return found;
    params_.push_back({std::string(name)});
    return static_cast<int>(params_.size() - 1);
}

bool Animator::GetBool(std::string_view name) const {
    const int id = IndexOf(name);
    return Valid(id) && params_[static_cast<size_t>(id)].b;
}
int Animator::GetInteger(std::string_view name) const {
    const int id = IndexOf(name);
    return Valid(id) ? params_[static_cast<size_t>(id)].i : 0;
}
float Animator::GetFloat(std::string_view name) const {
    const int id = IndexOf(name);
    return Valid(id) ? params_[static_cast<size_t>(id)].f : 0.0f;
}

void Animator::SetLayerWeight(int layer, float weight) {
    if (layer < 0) return;
    // New layers in between get weight 0: setting layer 2 on an empty list gives three entries.
    if (static_cast<size_t>(layer) >= layerWeights_.size()) layerWeights_.resize(layer + 1, 0.0f);
    layerWeights_[layer] = weight;
}
float Animator::GetLayerWeight(int layer) const {
    return layer >= 0 && static_cast<size_t>(layer) < layerWeights_.size() ? layerWeights_[layer] : 0.0f;
}

void Animator::Enter(int state) {
    if (state < 0 || static_cast<size_t>(state) >= states_.size()) return;
    currentIndex_ = state;
    current_ = states_[static_cast<size_t>(state)].name;
    normalizedTime_ = 0;
    // The state by index again: an enter callback may add states.
    if (auto& enter = states_[static_cast<size_t>(state)].callbacks.enter) enter(*this);
}

void Animator::Play(const std::string& state) {
    const int next = StateIndex(state);
    if (next < 0) return;
    // Exit runs while current_ still names the old state. Playing the current state again also
    // runs exit and enter and restarts its time.
    if (State* old = Find(current_); old && old->callbacks.exit) old->callbacks.exit(*this);
    Enter(StateIndex(state));
}

void Animator::ResolveTransitions() {
    // Staleness is judged by counts alone, so a state or transition changed in place would not be
    // noticed.
    if (ends_.size() == transitions_.size() && endsForStates_ == states_.size()) return;
    ends_.clear();
    for (const Transition& t : transitions_) {
        const int to = StateIndex(t.to);
        const int from = t.from.empty() ? -1 : StateIndex(t.from);
        // For the source, -1 means any state and -2 an unknown name. The current index is never
        // -2, so a transition from an unknown state cannot fire.
        ends_.push_back({t.from.empty() ? -1 : (from < 0 ? -2 : from), to < 0 ? -2 : to});
    }
    endsForStates_ = states_.size();
}

// Runs no exit callback; the next Tick enters the default state afresh. Layer weights are kept.
void Animator::ResetToDefault() {
    for (Parameter& p : params_) {
        p.b = p.defaultB;
        p.i = p.defaultI;
        p.f = 0;
    }
    current_.clear();
    currentIndex_ = -1;
    normalizedTime_ = 0;
    speed = 1;
}

void Animator::Tick(float dt) {
    if (states_.empty()) return;
    if (current_.empty()) Enter(StateIndex(defaultState_));
    ResolveTransitions();
    for (size_t k = 0; k < transitions_.size(); ++k) {
        const Ends e = ends_[k];
        const Transition& t = transitions_[k];
        // Skips transitions into the state already playing, which would otherwise restart it every
        // frame while their condition holds.
        if (e.to == currentIndex_ || (e.from != -1 && e.from != currentIndex_)) continue;
        if (currentIndex_ < 0 && t.to.empty()) continue; // no state yet, none to go to
        if (t.when && t.when(*this)) {
            Play(t.to);
            // The first match in list order wins, and the new state already receives this frame's
            // time below.
            break;
        }
    }
    if (currentIndex_ < 0 || static_cast<size_t>(currentIndex_) >= states_.size()) return;
    State* s = &states_[static_cast<size_t>(currentIndex_)];
    // With length 0.5 s, speed 1 and a 0.1 s frame this adds 0.2. A length of zero or less counts
    // as one second.
    normalizedTime_ += dt * speed / (s->length > 0 ? s->length : 1.0f);
    // Looping states are not wrapped: 2.25 means a quarter into the third pass.
    if (!s->loop && normalizedTime_ > 1) normalizedTime_ = 1;
    if (s->callbacks.update) s->callbacks.update(*this, normalizedTime_);
}
} // namespace isle
