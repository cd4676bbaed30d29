/*
 * Checks the order in which App runs its phases, component hooks and platform calls, and how it
 * behaves without focus, at a run limit and on quitting. Components, systems and one platform
 * append words to the shared g_trace, and the tests compare that list with the expected order.
 * Fake platforms supply fixed frame lengths, so no test waits for real time.
 */
#include "engine/app/App.h"

#include "../scene/SceneFixture.h"
#include "engine/scene/GameObject.h"

#include <algorithm>
#include <csignal>
#include <string>
#include <vector>

namespace {

// Global, so that the components and the captureless system lambdas can all write to it; SetUp
// clears it for each test.
std::vector<std::string> g_trace;

struct Recorder : eng::Component {
  void onStart() override { g_trace.push_back("start"); }
  void onUpdate() override { g_trace.push_back("update"); }
  void onLateUpdate() override { g_trace.push_back("late"); }
  void onFocus(bool gained) override { g_trace.push_back(gained ? "focus" : "blur"); }
  void onQuit() override { g_trace.push_back("quit"); }
};

class AppTest : public SceneTest {
protected:
  void SetUp() override {
    SceneTest::SetUp();
    g_trace.clear();
    eng::GameObject::create("rec").addComponent<Recorder>();
    app.addSystem(eng::App::Phase::Input, "input", [] { g_trace.push_back("input"); });
    app.addSystem(eng::App::Phase::Animate, "animate", [] { g_trace.push_back("animate"); });
    app.addSystem(eng::App::Phase::EndOfFrame, "commit", [] { g_trace.push_back("commit"); });
  }
  // Each frame claims to last 0.5 s, which is above the 1/3 s that the first test reads back as
  // the delta.
  eng::App app{std::make_unique<eng::HeadlessPlatform>(0.5f)};
};

TEST_F(AppTest, OneFrameRunsThePhasesInOrder) {
  ASSERT_TRUE(app.step());
  EXPECT_EQ(g_trace, (std::vector<std::string>{"input", "start", "update", "animate", "late", "commit"}));
  EXPECT_FLOAT_EQ(eng::Time::delta(), 1.0f / 3.0f);  // clamped
}

TEST_F(AppTest, NoFrameRunsWithoutFocusAndFocusLossCommits) {
  app.step();
  g_trace.clear();
  app.setFocus(false);
  // The repeated call changes nothing: the trace holds a single "blur" and a single "commit".
  app.setFocus(false);
  EXPECT_TRUE(app.step());
  app.setFocus(true);
  EXPECT_EQ(g_trace, (std::vector<std::string>{"blur", "commit", "focus"}));
}

// A window on a fake clock: it counts event polls and presented frames; pacing and sleeping move its clock.
class FakeWindow final : public eng::Platform {
public:
  void pollEvents(eng::App&) override { ++polls; }
  float frameSeconds() override { return 1.0f / 60.0f; }
  void endFrame() override { ++frames; }
  void pace() override { clock += 1.0 / 60.0; }
  void sleep(double seconds) override { clock += seconds; }
  bool headless() const override { return false; }

  int polls = 0, frames = 0;
  double clock = 0.0;
};

TEST_F(AppTest, AnUnfocusedAppDrawsNothingAndSleepsBetweenAtMostFourWakesASecond) {
  auto owned = std::make_unique<FakeWindow>();
  // Taken before ownership moves into the app; it is valid as long as windowed lives.
  FakeWindow& window = *owned;
  eng::App windowed(std::move(owned));
  for (int i = 0; i < 60; ++i) windowed.step();
  EXPECT_EQ(window.frames, 60);
  EXPECT_EQ(window.polls, 60);

  windowed.setFocus(false);
  // The fake clock moves only when the app paces or sleeps, so ten seconds at 0.25 s a wake make
  // the 40 polls expected below.
  const double asleep = window.clock;
  while (window.clock < asleep + 10.0) ASSERT_TRUE(windowed.step());
  EXPECT_EQ(window.frames, 60);        // nothing drawn
  EXPECT_EQ(window.polls, 60 + 40);    // ten seconds, four wakes each

  windowed.requestQuit();  // a quit while unfocused is answered at the next wake
  EXPECT_FALSE(windowed.step());
  EXPECT_TRUE(windowed.quit());
}

TEST_F(AppTest, RunStopsAfterTheFrameLimitThroughTheQuitPath) {
  app.limitRun(3, 0.0);
  app.run();
  EXPECT_TRUE(app.quit());
  EXPECT_EQ(std::count(g_trace.begin(), g_trace.end(), "update"), 3);
  // The quit hooks come before one last end-of-frame phase, so what they leave behind is still
  // committed.
  EXPECT_EQ(g_trace[g_trace.size() - 2], "quit");
  EXPECT_EQ(g_trace.back(), "commit");
  EXPECT_FALSE(app.step());
}

TEST_F(AppTest, RunLimitsStopWhoeverStepsTheApp) {
  // Zero seconds means no time limit here; the frame count alone ends the run.
  app.limitRun(2, 0.0);
  EXPECT_TRUE(app.step());
  EXPECT_FALSE(app.step()) << "the frame that reaches the limit ends the run";
  EXPECT_TRUE(app.quit());
  EXPECT_EQ(std::count(g_trace.begin(), g_trace.end(), "update"), 2);
}

// Records what the app asks of its platform.
struct TracingPlatform : eng::Platform {
  void pollEvents(eng::App&) override {}
  float frameSeconds() override { return 0.5f; }
  void drawFrame() override { g_trace.push_back("draw"); }
  void endFrame() override { g_trace.push_back("present"); }
  void pace() override { g_trace.push_back("pace"); }
  void quitting(eng::App&) override { g_trace.push_back("last picture"); }
};

TEST_F(AppTest, ThePlatformDrawsPresentsThenPacesAndTakesItsLastPictureBeforeTheQuitHooks) {
  eng::App traced(std::make_unique<TracingPlatform>());
  traced.addSystem(eng::App::Phase::Drawn, "drawn", [] { g_trace.push_back("drawn"); });
  traced.measureFrames(true);
  traced.step();
  traced.quitNow();
  traced.quitNow();
  // The recorder lives in the scene, so it reports to this app too, but "input", "animate" and
  // "commit" belong to systems of the fixture's app and are absent. The second quitNow adds
  // nothing.
  EXPECT_EQ(g_trace, (std::vector<std::string>{"start", "update", "late", "draw", "drawn", "present", "pace", "last picture", "quit"}));
  EXPECT_EQ(traced.frameTimes().count(), 1u);
  EXPECT_EQ(app.frameTimes().count(), 0u) << "frames are measured only when asked";
}

TEST_F(AppTest, ASignalBecomesAQuit) {
  eng::App::installSignalHandlers();
  std::raise(SIGTERM);
  EXPECT_FALSE(app.step());
  EXPECT_TRUE(app.quit());
  // Puts the default action back, so a later SIGTERM ends the test process as usual.
  std::signal(SIGTERM, SIG_DFL);
}

TEST_F(AppTest, GameSecondsLimitUsesScaledTime) {
  eng::App fast(std::make_unique<eng::HeadlessPlatform>(0.25f));
  // Zero frames means no frame limit. A frame of 0.25 s is below the clamp, so four of them make
  // the one game second.
  fast.limitRun(0, 1.0);
  fast.run();
  EXPECT_EQ(eng::Time::frameCount(), 4u);
}

} // namespace
