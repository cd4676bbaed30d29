/*
 * Runs coroutines as routines that are advanced once per step. Starting one moves its coroutine
 * frame from the Routine into a shared RoutineState and runs it to its first wait. Each wait type
 * records on that state what is being waited for, and step() later tests the record and resumes
 * the routine when the wait is over. Handles share the state, so they can still be asked after the
 * frame is destroyed. Ended entries stay listed until eraseEnded() removes them.
 */
#include "engine/scene/Routine.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <exception>

namespace eng {

bool RoutineHandle::done() const { return !state_ || state_->finished; }

Routine Routine::promise_type::get_return_object() {
  auto owned = std::make_shared<RoutineState>();
  // The promise keeps a bare pointer, taken before the move below; the shared owner travels with
  // the Routine and then with the runner.
  state = owned.get();
  return Routine(Handle::from_promise(*this), std::move(owned));
}

// Suspending here keeps the frame alive after the body ends, so that release() can destroy it
// through its handle. Without the suspension the frame would free itself and leave that handle
// dangling.
std::suspend_always Routine::promise_type::final_suspend() noexcept {
  state->finished = true;
  return {};
}

// Rethrows the current exception to learn its type. Nothing escapes into resume(): the coroutine
// goes on to final_suspend(), so a failed routine counts as finished and whoever waits for it
// continues.
void Routine::promise_type::unhandled_exception() noexcept {
  try {
    throw;
  } catch (const std::exception& e) {
    log::error(std::string("routine ") + (state->name.empty() ? "" : "'" + state->name + "' ") + "failed: " + e.what());
  } catch (...) {
    log::error("routine failed");
  }
}

Routine::~Routine() {
  if (handle_) handle_.destroy();  // never started
}

// Covers a state dropped while its routine is still waiting. release() clears the handle, so an
// ended routine is not destroyed twice.
RoutineState::~RoutineState() {
  if (coroutine) coroutine.destroy();
}

namespace {

RoutineState& stateOf(Routine::Handle h) { return *h.promise().state; }

void beginWait(Routine::Handle h, RoutineState::Wait wait) {
  RoutineState& s = stateOf(h);
  s.wait = wait;
  // step() compares against this frame number, so a timed or next-frame wait cannot end in the
  // frame in which it began.
  s.waitFrame = Time::frameCount();
  s.elapsed = 0.0;
}

} // namespace

void NextFrame::await_suspend(Routine::Handle h) const noexcept { beginWait(h, RoutineState::Wait::NextFrame); }

void WaitSeconds::await_suspend(Routine::Handle h) const noexcept {
  beginWait(h, RoutineState::Wait::Seconds);
  stateOf(h).waitSeconds = seconds;
}

void WaitSecondsUnscaled::await_suspend(Routine::Handle h) const noexcept {
  beginWait(h, RoutineState::Wait::SecondsUnscaled);
  stateOf(h).waitSeconds = seconds;
}

void WaitUntil::await_suspend(Routine::Handle h) const {
  beginWait(h, RoutineState::Wait::Until);
  stateOf(h).condition = condition;
}

void WaitFor::await_suspend(Routine::Handle h) const noexcept {
  beginWait(h, RoutineState::Wait::Other);
  // Sharing the state keeps its finished flag readable even after the runner has removed the other
  // routine from its list.
  stateOf(h).other = other.state();
}

RoutineHandle RoutineRunner::start(Routine routine, Component* owner, std::string name) {
  if (!routine.handle_) return {};
  std::shared_ptr<RoutineState> state = std::move(routine.state_);
  state->coroutine = routine.handle_;
  // The frame now belongs to the state; left set, the handle would make the parameter's destructor
  // destroy a live coroutine.
  routine.handle_ = nullptr;
  state->owner = owner;
  state->name = std::move(name);
  state->waitFrame = Time::frameCount();
  routines_.push_back(state);  // listed before it runs, so that it can be stopped from inside
  resume(*state);
  return RoutineHandle(state);
}

// While running is set, a stop request is only noted, because a frame must not be destroyed while
// its code executes. Once control is back here the coroutine is suspended, and the request can be
// carried out.
void RoutineRunner::resume(RoutineState& s) {
  s.running = true;
  s.wait = RoutineState::Wait::Start;
  s.coroutine.resume();
  s.running = false;
  if (s.stopRequested) s.finished = true;
  if (s.finished) release(s);
}

void RoutineRunner::release(RoutineState& s) {
  s.condition = nullptr;
  s.other.reset();
  if (s.coroutine) {
    Routine::Handle h = s.coroutine;
    // Cleared before destroy(), so that nothing reached from the destructors it runs can destroy
    // the same frame again.
    s.coroutine = nullptr;
    h.destroy();  // frees what the routine captured
  }
}

void RoutineRunner::stopState(RoutineState& s) {
  if (s.finished) return;
  s.stopRequested = true;
  if (!s.running) {  // a routine that stops itself ends when it next suspends
    s.finished = true;
    release(s);
  }
}

void RoutineRunner::stop(const RoutineHandle& handle) {
  if (handle.state()) stopState(*handle.state());
}

void RoutineRunner::stopNamed(const Component* owner, std::string_view name) {
  for (auto& s : routines_)
    if (s->owner == owner && s->name == name) stopState(*s);
}

void RoutineRunner::stopOwnedBy(const Component* owner) {
  for (auto& s : routines_)
    if (s->owner == owner) stopState(*s);
}

void RoutineRunner::stopAll() {
  for (auto& s : routines_) stopState(*s);
  // step() indexes the list up to a size taken at its start, so shrinking the list under it would
  // run past the end; step() erases the ended entries itself.
  if (!stepping_) eraseEnded();
}

void RoutineRunner::eraseEnded() {
  routines_.erase(std::remove_if(routines_.begin(), routines_.end(),
                                 [](const std::shared_ptr<RoutineState>& s) { return s->finished && !s->running; }),
                  routines_.end());
}

void RoutineRunner::step() {
  const std::size_t n = routines_.size();
  const std::uint64_t frame = Time::frameCount();
  stepping_ = true;
  for (std::size_t i = 0; i < n; ++i) {
    std::shared_ptr<RoutineState> s = routines_[i];  // resume() may grow the list
    if (s->finished || s->running) continue;
    bool ready = false;
    switch (s->wait) {
    case RoutineState::Wait::Start:
    case RoutineState::Wait::NextFrame: ready = frame > s->waitFrame; break;
    case RoutineState::Wait::Seconds:
      // The delta of the frame in which the wait began is not counted. With WaitSeconds{0.05} and
      // deltas of 0.02, elapsed goes 0.02, 0.04, 0.06, and the routine resumes on the third later
      // frame.
      if (frame > s->waitFrame) s->elapsed += Time::delta();
      ready = frame > s->waitFrame && s->elapsed >= s->waitSeconds;
      break;
    case RoutineState::Wait::SecondsUnscaled:
      if (frame > s->waitFrame) s->elapsed += Time::unscaledDelta();
      ready = frame > s->waitFrame && s->elapsed >= s->waitSeconds;
      break;
    case RoutineState::Wait::Until: ready = !s->condition || s->condition(); break;
    // When the awaited routine stands earlier in the list and ends in this step, the waiter
    // resumes in the same step; when it stands later, the waiter resumes in the next one.
    case RoutineState::Wait::Other: ready = !s->other || s->other->finished; break;
    }
    if (ready) resume(*s);
  }
  stepping_ = false;
  eraseEnded();
}

RoutineRunner& routines() {
  static RoutineRunner runner;
  return runner;
}

} // namespace eng
