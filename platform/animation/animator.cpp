#include "platform/animation/animator.h"

namespace isle {

void Animator::AddState(State state) {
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

bool Animator::GetBool(const std::string& name) const {
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}
int Animator::GetInteger(const std::string& name) const {
    auto it = ints_.find(name);
    return it == ints_.end() ? 0 : it->second;
}
float Animator::GetFloat(const std::string& name) const {
    auto it = floats_.find(name);
    return it == floats_.end() ? 0.0f : it->second;
}

void Animator::SetLayerWeight(int layer, float weight) {
    if (layer < 0) return;
    if (static_cast<size_t>(layer) >= layerWeights_.size()) layerWeights_.resize(layer + 1, 0.0f);
    layerWeights_[layer] = weight;
}
float Animator::GetLayerWeight(int layer) const {
    return layer >= 0 && static_cast<size_t>(layer) < layerWeights_.size() ? layerWeights_[layer] : 0.0f;
}

void Animator::Enter(const std::string& name) {
    State* s = Find(name);
    if (!s) return;
    current_ = name;
    normalizedTime_ = 0;
    if (s->callbacks.enter) s->callbacks.enter(*this);
}

void Animator::Play(const std::string& state) {
    if (!Find(state)) return;
    if (State* old = Find(current_); old && old->callbacks.exit) old->callbacks.exit(*this);
    Enter(state);
}

void Animator::ResetToDefault() {
    bools_ = defaultBools_;
    ints_ = defaultInts_;
    floats_.clear();
    current_.clear();
    normalizedTime_ = 0;
    speed = 1;
}

void Animator::Tick(float dt) {
    if (states_.empty()) return;
    if (current_.empty()) Enter(defaultState_);
    for (const Transition& t : transitions_) {
        if (t.to == current_ || (!t.from.empty() && t.from != current_)) continue;
        if (t.when && t.when(*this)) {
            Play(t.to);
            break;
        }
    }
    State* s = Find(current_);
    if (!s) return;
    normalizedTime_ += dt * speed / (s->length > 0 ? s->length : 1.0f);
    if (!s->loop && normalizedTime_ > 1) normalizedTime_ = 1;
    if (s->callbacks.update) s->callbacks.update(*this, normalizedTime_);
}
} // namespace isle
