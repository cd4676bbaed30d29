/*
 * Runs the main loop: a step takes in signals and platform events, then drives the scene, routines
 * and registered systems through a fixed order of phases before drawing and pacing. Signals only
 * raise a flag, and the loop turns it into an orderly quit. Run limits end through the same
 * quitNow, so the quit hooks and the last EndOfFrame phase run in either case.
 */
#include "engine/app/App.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Scene.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <exception>
#include <thread>

namespace eng {
namespace {

App* g_current = nullptr;
std::atomic<bool> g_signalled{false};

// Only sets an atomic flag, because little else is allowed inside a signal handler; saving and
// logging wait for the loop.
void onSignal(int) { g_signalled = true; }

std::int64_t steadyMicros() {
  using namespace std::chrono;
  return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

std::int64_t steadyNanos() {
  using namespace std::chrono;
  return duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count();
}

} // namespace

void Platform::sleep(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

HeadlessPlatform::HeadlessPlatform(float frameSeconds, bool realtime)
    : frameSeconds_(frameSeconds > 0.0f ? frameSeconds : 1.0f / 60.0f), realtime_(realtime) {}

float HeadlessPlatform::frameSeconds() {
  // Keeps simulated wall time in step with game time.
  if (WallClock::simulated()) WallClock::advance(frameSeconds_);
  return frameSeconds_;
}

void HeadlessPlatform::pace() {
  if (!realtime_) return;
  const std::int64_t now = steadyMicros();
  if (nextFrameMicros_ == 0) nextFrameMicros_ = now;
  // Deadlines build on each other rather than on the time of waking, so small oversleeps do not
  // add up. With 10 ms frames, 4 ms of work leaves about 6 ms of sleep.
  nextFrameMicros_ += static_cast<std::int64_t>(frameSeconds_ * 1e6f);
  if (nextFrameMicros_ > now) std::this_thread::sleep_for(std::chrono::microseconds(nextFrameMicros_ - now));
  else nextFrameMicros_ = now;  // behind: do not try to catch up
}

void HeadlessPlatform::sleep(double seconds) {
  if (realtime_) Platform::sleep(seconds);
}

App::App(std::unique_ptr<Platform> platform) : platform_(std::move(platform)) { g_current = this; }

App::~App() {
  // A newer App may have taken the place already and must keep it.
  if (g_current == this) g_current = nullptr;
}

App* App::current() { return g_current; }

void App::addSystem(Phase phase, std::string name, std::function<void()> step) {
  systems_.push_back({phase, std::move(name), std::move(step)});
}

void App::runPhase(Phase phase) {
  for (std::size_t i = 0; i < systems_.size(); ++i) {
    if (systems_[i].phase != phase) continue;
    // A system that throws is logged, and the rest of the phase still runs.
    try {
      systems_[i].step();
    } catch (const std::exception& e) {
      log::error("system '" + systems_[i].name + "' failed: " + e.what());
    }
  }
}

void App::setFocus(bool focused) {
  if (focused == focused_ || quit_) return;
  focused_ = focused;
  Scene::main().broadcastFocus(focused);
  if (!focused) runPhase(Phase::EndOfFrame);  // what the focus-lost hooks wrote reaches the disk now
}

void App::quitNow() {
  if (quit_) return;
  // Set before the hooks run, so a hook that quits again or changes focus has no effect.
  // EndOfFrame comes last to pick up what the hooks wrote.
  quit_ = true;
  g_signalled = false;  // this quit answers a signal that is still pending
  platform_->quitting(*this);
  Scene::main().broadcastQuit();
  runPhase(Phase::EndOfFrame);
}

void App::installSignalHandlers() {
  std::signal(SIGINT, onSignal);
  std::signal(SIGTERM, onSignal);
  // A closed terminal or pipe must not kill the game before it saves: writes to it just fail.
  std::signal(SIGPIPE, SIG_IGN);
}

bool App::signalPending() { return g_signalled; }

void App::checkSignals() {
  if (g_signalled.exchange(false)) quitRequested_ = true;
}

bool App::step() {
  if (quit_) return false;
  const std::int64_t start = measureFrames_ ? steadyNanos() : 0;
  checkSignals();
  platform_->pollEvents(*this);
  // Catches a signal that arrived during polling, before a whole frame is spent.
  checkSignals();
  if (quitRequested_) {
    quitNow();
    return false;
  }
  // Without focus no frame begins: game time stands still and the frame limit does not count.
  if (!focused_) {
    // The next step reads what came while asleep: at most one wake per slice, however many events arrive.
    platform_->sleep(1.0 / kUnfocusedWakesPerSecond);
    return true;
  }

  Time::beginFrame(platform_->frameSeconds());
  Scene& scene = Scene::main();
  runPhase(Phase::Input);
  scene.startAndUpdate();
  routines().step();
  runPhase(Phase::Animate);
  scene.lateUpdate();
  // Runs after the last update and before Render, so objects destroyed this frame are collected
  // before drawing.
  scene.collectDestroyed();
  runPhase(Phase::Render);
  runPhase(Phase::EndOfFrame);
  platform_->drawFrame();
  runPhase(Phase::Drawn);
  platform_->endFrame();
  // Recorded before pace(), so the measure leaves out the wait for the next frame.
  if (measureFrames_) frameTimes_.record(steadyNanos() - start);
  platform_->pace();
  ++framesRun_;
  // A limit of 0 means none. The small margin absorbs rounding in summed frame times, which could
  // otherwise cost one extra frame.
  if ((maxFrames_ && framesRun_ >= maxFrames_) ||
      (maxSeconds_ > 0.0 && Time::time() - limitStart_ >= maxSeconds_ - 1e-9)) {
    quitNow();
    return false;
  }
  return true;
}

// Both limits count from this call, not from the start of the app.
void App::limitRun(std::uint64_t maxFrames, double maxSeconds) {
  framesRun_ = 0;
  maxFrames_ = maxFrames;
  maxSeconds_ = maxSeconds;
  limitStart_ = Time::time();
}

int App::run() {
  while (step()) {
  }
  return 0;
}

} // namespace eng
