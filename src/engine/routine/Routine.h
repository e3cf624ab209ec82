#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

// The handle a started routine is stopped by; 0 is no routine.
struct RoutineHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const RoutineHandle&) const = default;
};

// A frame-spanning routine written as a C++ coroutine:
//
//   Routine Blink(GameObject* go) {
//     go->SetActive(false);
//     co_await WaitForSeconds{0.5f};
//     go->SetActive(true);
//   }
//
// It runs on the main thread, resumed by the scene's routine scheduler after the per-frame
// steps (or at the end of the frame for `WaitForEndOfFrame`). A routine started from a named
// object hands its coroutine to the scheduler and keeps only the handle of that start, so that the
// object still names the running routine (RoutineScheduler::Stop(const Routine&)).
class Routine {
 public:
  enum class WaitKind { None, Frame, ScaledSeconds, RealSeconds, EndOfFrame, Until, Nested };

  struct promise_type {
    WaitKind wait = WaitKind::None;
    double waitUntil = 0;  // scaled or real time at which the wait ends
    std::function<bool()> until;
    std::coroutine_handle<promise_type> nested;  // a routine awaited by this one
    std::coroutine_handle<promise_type> parent;  // set on a nested routine
    std::exception_ptr error;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle handle) : handle_(handle) {}
  Routine(Routine&& other) noexcept
      : handle_(std::exchange(other.handle_, {})), started_(std::exchange(other.started_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      Reset();
      handle_ = std::exchange(other.handle_, {});
      started_ = std::exchange(other.started_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  bool valid() const { return static_cast<bool>(handle_); }
  Handle release() { return std::exchange(handle_, {}); }
  // The start this object's coroutine was handed to; no routine before it is started.
  RoutineHandle started() const { return started_; }

  // Awaiting a routine inside another runs it to its end first.
  bool await_ready() const noexcept { return !handle_ || handle_.done(); }
  void await_suspend(Handle awaiting) noexcept {
    awaiting.promise().wait = WaitKind::Nested;
    awaiting.promise().nested = handle_;
    handle_.promise().parent = awaiting;
  }
  void await_resume() const noexcept {}

 private:
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  friend class RoutineScheduler;

  Handle handle_;
  RoutineHandle started_;
};

// Waits one frame (the next resume is after the next frame's per-frame steps).
struct WaitForFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept { h.promise().wait = Routine::WaitKind::Frame; }
  void await_resume() const noexcept {}
};

// Waits scaled seconds (paused by a time scale of 0).
struct WaitForSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

// Waits real seconds, whatever the time scale.
struct WaitForSecondsRealtime {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

// Waits until the end of the current frame, after every late step.
struct WaitForEndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept { h.promise().wait = Routine::WaitKind::EndOfFrame; }
  void await_resume() const noexcept {}
};

// Waits until a condition holds, checked once per frame.
struct WaitUntil {
  std::function<bool()> condition;
  bool await_ready() const { return condition(); }
  void await_suspend(Routine::Handle h) {
    h.promise().wait = Routine::WaitKind::Until;
    h.promise().until = condition;
  }
  void await_resume() const noexcept {}
};

}  // namespace engine
