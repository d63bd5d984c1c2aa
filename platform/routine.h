#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/ref.h"

namespace podium {

class Component;

// What a routine waits for when it suspends.
struct WaitSeconds {
  float seconds;  // of scaled time
};
struct NextFrame {};

// A timed routine: a coroutine that runs a step, then waits a frame or some scaled seconds.
//   Routine Blink() { while (on) { toggle(); co_await NextFrame{}; } }
class Routine {
 public:
  struct promise_type {
    float wait_remaining = 0;
    std::exception_ptr error;
    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
    std::suspend_always await_transform(WaitSeconds w) {
      wait_remaining = w.seconds;
      return {};
    }
    std::suspend_always await_transform(NextFrame) {
      wait_remaining = 0;
      return {};
    }
  };

  Routine() = default;
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  ~Routine() { reset(); }

  bool done() const { return !handle_ || handle_.done(); }
  // Runs the next step; rethrows what the step threw.
  void step();
  promise_type& promise() { return handle_.promise(); }

 private:
  explicit Routine(std::coroutine_handle<promise_type> h) : handle_(h) {}
  void reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  std::coroutine_handle<promise_type> handle_;
};

// The running routines. A routine belongs to a component and has a name; stopping by name ends
// every instance of that name on that component. Routines resume once per frame.
class Routines {
 public:
  // Starts the routine; its first step runs inside this call.
  void start(Component& owner, std::string name, Routine routine);
  void stop(const Component& owner, std::string_view name);
  void stop_all(const Component& owner);
  std::size_t running(const Component& owner, std::string_view name) const;
  std::size_t size() const { return entries_.size(); }

  // Engine: one step of every routine whose wait is over. A step that throws ends its routine
  // and is reported to `on_fault` with the routine's owner.
  using FaultHandler = std::function<void(const Component&, const char*)>;
  void resume(float scaled_dt, const FaultHandler& on_fault = {});
  // Engine: a frame begins. Routines started from now on (in a fixed step, by input, in a
  // frame call) take their next step in the next frame's resume, not in this one's.
  void begin_frame() { ++frame_; }

 private:
  struct Entry {
    Ref<Component> owner;
    const Component* owner_key = nullptr;
    std::string name;
    Routine routine;
    bool stopped = false;
    std::uint64_t started_frame = 0;
  };
  void run_step(Entry& entry);
  void sweep();

  std::vector<Entry> entries_;
  int depth_ = 0;
  std::uint64_t frame_ = 0;
};

}  // namespace podium
