#pragma once

namespace isle {
// The one component of its kind the game reaches through T::Instance. It takes the place
// with TakeInstance (usually when created) and gives it up when destroyed, unless another
// took it meanwhile. A copy of it (a template copied) is not the instance until it takes it.
template <class T> class InstanceOf {
public:
    static inline T* Instance = nullptr;

protected:
    InstanceOf() = default;
    InstanceOf(const InstanceOf&) {}
    InstanceOf& operator=(const InstanceOf&) = delete;
    ~InstanceOf() {
        if (holder_ == this && Instance == taken_) Instance = nullptr;
        if (holder_ == this) holder_ = nullptr;
    }
    void TakeInstance(T* self) {
        Instance = self;
        taken_ = self;
        holder_ = this;
    }

private:
    // Who took it last, kept apart from Instance so a test may point Instance elsewhere.
    static inline const InstanceOf* holder_ = nullptr;
    static inline const T* taken_ = nullptr;
};
} // namespace isle
