// The frame loop. One frame, in this fixed order:
//   1. platform events (focus changes, quit requests, input)   2. clocks
//   3. Input systems (UI pointer dispatch)                        4. onStart, then onUpdate of components
//   5. waiting routines                                           6. Animate systems (tweens, animators, particles)
//   7. onLateUpdate                                               8. destroyed objects freed
//   9. Render systems                                            10. EndOfFrame systems (the save store commits)
//  11. the platform draws the frame                              12. Drawn systems (the frame is drawn, not shown)
//  13. the platform presents the frame, then paces to its frame rate
// While the game has no focus (another window has the keyboard, or it is minimised or hidden) no frame runs
// and nothing is drawn: the app wakes at most kUnfocusedWakesPerSecond times a second to read the events and
// signals that came meanwhile, and sleeps between. Focus and quit hooks still run.
#pragma once

#include "engine/app/FrameStats.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class App;

// Where frames come from: a window, or the headless driver.
class Platform {
public:
  virtual ~Platform() = default;
  virtual void pollEvents(App& app) = 0;  // delivers focus, quit and input to the app
  virtual float frameSeconds() = 0;       // the unscaled length of the frame about to run
  virtual void drawFrame() {}             // a window draws the frame into its back buffer
  virtual void endFrame() {}              // present (a window swaps)
  virtual void pace() {}                  // wait for the next frame's turn
  virtual void sleep(double seconds);     // between the wakes of an unfocused app
  // Once, as the app quits and before its quit hooks run: a window writes its screenshot here.
  virtual void quitting(App&) {}
  virtual bool headless() const { return true; }
};

// Fixed frame time, as fast as possible or paced to real time. The simulated wall clock, when on,
// advances with every frame so that build timers and boosts run in game time.
class HeadlessPlatform final : public Platform {
public:
  explicit HeadlessPlatform(float frameSeconds = 1.0f / 60.0f, bool realtime = false);
  void pollEvents(App&) override {}
  float frameSeconds() override;
  void pace() override;
  void sleep(double seconds) override;  // only when paced to real time

private:
  float frameSeconds_;
  bool realtime_;
  std::int64_t nextFrameMicros_ = 0;
};

inline constexpr int kUnfocusedWakesPerSecond = 4;

class App {
public:
  enum class Phase { Input, Animate, Render, EndOfFrame, Drawn };

  explicit App(std::unique_ptr<Platform> platform);
  ~App();
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  static App* current();  // the app that is running, or null
  Platform& platform() { return *platform_; }

  void addSystem(Phase phase, std::string name, std::function<void()> step);

  // One frame. False once the app has quit (the quit hooks have run), also when this frame reached the
  // run's limits.
  bool step();
  // From now on the app quits through its quit path once maxFrames frames or maxSeconds of game time
  // (0: no limit) have run, whoever steps it.
  void limitRun(std::uint64_t maxFrames, double maxSeconds);
  // Frames until quit (within limitRun's limits). Returns the process exit code.
  int run();
  // The Render systems once more, outside a frame: a window's last picture for its screenshot.
  void renderAgain() { runPhase(Phase::Render); }

  // Each frame's time, from its start to its presentation (swap included, pacing not), goes into
  // frameTimes() while this is on.
  void measureFrames(bool on) { measureFrames_ = on; }
  const FrameTimes& frameTimes() const { return frameTimes_; }

  bool focused() const { return focused_; }
  void setFocus(bool focused);  // runs the focus hooks at once when it changes
  void requestQuit() { quitRequested_ = true; }
  bool quitting() const { return quitRequested_; }
  bool quit() const { return quit_; }
  void quitNow();  // the quit hooks and the end-of-frame systems, once

  // SIGINT and SIGTERM become a quit request, answered at the next frame.
  static void installSignalHandlers();
  // Such a signal has arrived and no frame has answered it yet: code that waits between frames (for a
  // line of input) stops waiting.
  static bool signalPending();

private:
  void runPhase(Phase phase);
  void checkSignals();

  struct System {
    Phase phase;
    std::string name;
    std::function<void()> step;
  };
  std::unique_ptr<Platform> platform_;
  std::vector<System> systems_;
  bool focused_ = true;
  bool quitRequested_ = false;
  bool quit_ = false;
  std::uint64_t framesRun_ = 0;
  std::uint64_t maxFrames_ = 0;
  double maxSeconds_ = 0.0;
  double limitStart_ = 0.0;
  bool measureFrames_ = false;
  FrameTimes frameTimes_;
};

} // namespace eng
