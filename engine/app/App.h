// The frame loop. One frame, in this fixed order:
//   1. platform events (focus changes, quit requests, input)   2. clocks
//   3. Input systems (UI pointer dispatch)                        4. onStart, then onUpdate of components
//   5. waiting routines                                           6. Animate systems (tweens, animators, particles)
//   7. onLateUpdate                                               8. destroyed objects freed
//   9. Render systems                                            10. EndOfFrame systems (the save store commits)
// While the game has no focus (window minimised or hidden) no frame runs; focus and quit hooks still do.
#pragma once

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
  virtual void endFrame() {}              // present, pace
  virtual void waitWhileUnfocused(App& app) { pollEvents(app); }
  virtual bool headless() const { return true; }
};

// Fixed frame time, as fast as possible or paced to real time. The simulated wall clock, when on,
// advances with every frame so that build timers and boosts run in game time.
class HeadlessPlatform final : public Platform {
public:
  explicit HeadlessPlatform(float frameSeconds = 1.0f / 60.0f, bool realtime = false);
  void pollEvents(App&) override {}
  float frameSeconds() override;
  void endFrame() override;

private:
  float frameSeconds_;
  bool realtime_;
  std::int64_t nextFrameMicros_ = 0;
};

class App {
public:
  enum class Phase { Input, Animate, Render, EndOfFrame };

  explicit App(std::unique_ptr<Platform> platform);
  ~App();
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  static App* current();  // the app that is running, or null
  Platform& platform() { return *platform_; }

  void addSystem(Phase phase, std::string name, std::function<void()> step);

  // One frame. False once the app has quit (the quit hooks have run).
  bool step();
  // Frames until quit, or until maxFrames frames or maxSeconds of game time (0: no limit) have run;
  // then the quit path runs. Returns the process exit code.
  int run(std::uint64_t maxFrames = 0, double maxSeconds = 0.0);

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
};

} // namespace eng
