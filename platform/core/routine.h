#pragma once
#include <exception>
#include <utility>

#include "platform/core/coroutine.h"
#include "platform/core/routine_frames.h"

namespace isle {
// A timed routine: a coroutine that runs one step per frame or after a wait of game time.
// Creating one does nothing; a component's StartRoutine runs its first step at once.
//
//   Routine Blink(UIImage* img) {
//       co_await WaitSeconds(0.5f);
//       ...
//       co_await NextFrame();
//   }
class Routine {
public:
    enum class Wait { None, Frame, Seconds };

    struct promise_type {
        Wait wait = Wait::None;
        float seconds = 0;
        static void* operator new(std::size_t size) { return TakeRoutineFrame(size); }
        static void operator delete(void* frame, std::size_t size) noexcept {
            GiveBackRoutineFrame(frame, size);
        }
        Routine get_return_object() {
            return Routine(co::coroutine_handle<promise_type>::from_promise(*this));
        }
        co::suspend_always initial_suspend() noexcept { return {}; }
        co::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };

    Routine() = default;
    explicit Routine(co::coroutine_handle<promise_type> h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool Valid() const { return static_cast<bool>(handle_); }
    // Hands the coroutine to the scheduler.
    co::coroutine_handle<promise_type> Release() { return std::exchange(handle_, {}); }

private:
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    co::coroutine_handle<promise_type> handle_{};
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(co::coroutine_handle<Routine::promise_type> h) const noexcept {
        h.promise().wait = Routine::Wait::Frame;
    }
    void await_resume() const noexcept {}
};

// Waits this many seconds of game time; 0 resumes in the next frame.
struct WaitSeconds {
    float seconds;
    explicit WaitSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(co::coroutine_handle<Routine::promise_type> h) const noexcept {
        h.promise().wait = Routine::Wait::Seconds;
        h.promise().seconds = seconds;
    }
    void await_resume() const noexcept {}
};
} // namespace isle
