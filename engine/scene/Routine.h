// Waiting routines: C++20 coroutines that wait a frame, some seconds, a condition or another routine.
// A started routine runs at once up to its first wait; the scene resumes it between frames.
//
//   eng::Routine Blink(Light& l) { l.on = true; co_await eng::WaitSeconds{2}; l.on = false; }
//   component.startRoutine(Blink(light), "blink");
#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class Component;
struct RoutineState;

// What a caller keeps of a running routine: it can ask whether it ended, stop it or wait for it.
class RoutineHandle {
public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::shared_ptr<RoutineState> s) : state_(std::move(s)) {}
  bool done() const;  // finished, failed or stopped (an empty handle is done)
  explicit operator bool() const { return state_ != nullptr; }
  const std::shared_ptr<RoutineState>& state() const { return state_; }
  friend bool operator==(const RoutineHandle& a, const RoutineHandle& b) { return a.state_ == b.state_; }

private:
  std::shared_ptr<RoutineState> state_;
};

class Routine {
public:
  struct promise_type {
    RoutineState* state = nullptr;  // owned by the runner once started, by the Routine before
    Routine get_return_object();
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept;
    void return_void() noexcept {}
    void unhandled_exception() noexcept;
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine(Routine&& other) noexcept : handle_(other.handle_), state_(std::move(other.state_)) { other.handle_ = nullptr; }
  Routine& operator=(Routine&&) = delete;
  Routine(const Routine&) = delete;
  ~Routine();

private:
  friend class RoutineRunner;
  Routine(Handle h, std::shared_ptr<RoutineState> s) : handle_(h), state_(std::move(s)) {}
  Handle handle_;
  std::shared_ptr<RoutineState> state_;
};

// ---- Things a routine can wait for ------------------------------------------------------------------

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

struct WaitSeconds {  // scaled game time
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

struct WaitSecondsUnscaled {
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

struct WaitUntil {  // checked once per frame
  std::function<bool()> condition;
  bool await_ready() const { return condition(); }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

struct WaitFor {  // another routine; continues at once when it has already ended
  RoutineHandle other;
  bool await_ready() const noexcept { return other.done(); }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};
inline WaitFor operator co_await(const RoutineHandle& h) { return WaitFor{h}; }

// ---- The scheduler --------------------------------------------------------------------------------

struct RoutineState {
  enum class Wait { Start, NextFrame, Seconds, SecondsUnscaled, Until, Other };

  Routine::Handle coroutine;  // destroyed as soon as the routine ends
  Component* owner = nullptr;  // null: runs until it ends or is stopped
  std::string name;
  Wait wait = Wait::Start;
  double waitSeconds = 0.0;
  double elapsed = 0.0;
  std::uint64_t waitFrame = 0;  // the frame in which the current wait began
  std::function<bool()> condition;
  std::shared_ptr<RoutineState> other;
  bool running = false;
  bool finished = false;
  bool stopRequested = false;

  ~RoutineState();
};

class RoutineRunner {
public:
  RoutineRunner() = default;
  RoutineRunner(const RoutineRunner&) = delete;
  ~RoutineRunner() { stopAll(); }

  RoutineHandle start(Routine routine, Component* owner, std::string name);
  void stop(const RoutineHandle& handle);
  void stopNamed(const Component* owner, std::string_view name);
  void stopOwnedBy(const Component* owner);
  void stopAll();

  // Resumes every routine whose wait is over. Routines started during this call wait until the next one.
  void step();
  std::size_t count() const { return routines_.size(); }

private:
  void resume(RoutineState& s);
  static void stopState(RoutineState& s);
  static void release(RoutineState& s);
  void eraseEnded();
  std::vector<std::shared_ptr<RoutineState>> routines_;
  bool stepping_ = false;
};

RoutineRunner& routines();

} // namespace eng
