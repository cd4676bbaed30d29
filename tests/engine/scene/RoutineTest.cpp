/*
 * Checks coroutines run by a component: when they start, how long their waits last, and what ends
 * them. A routine is created by calling a coroutine function and begins once startRoutine takes
 * it. It then runs to its first wait at once and is resumed by later frames. The tests advance
 * time with frame(seconds) and read the routine's progress from vectors or flags passed by
 * reference, which have to outlive it.
 */
#include "SceneFixture.h"

#include "engine/scene/GameObject.h"

#include <string>
#include <vector>

namespace {

using eng::GameObject;

struct Host : eng::Component {};

eng::Routine Steps(std::vector<std::string>& trace) {
  trace.push_back("start");
  co_await eng::NextFrame{};
  trace.push_back("frame");
  co_await eng::WaitSeconds{0.5};
  trace.push_back("seconds");
}

class RoutineTest : public SceneTest {
protected:
  // Every call makes a new object, so two hosts can be switched off separately.
  Host& host() { return GameObject::create("host").addComponent<Host>(); }
};

TEST_F(RoutineTest, RunsAtOnceToTheFirstWaitThenFrameByFrame) {
  std::vector<std::string> trace;
  Host& h = host();
  eng::RoutineHandle handle = h.startRoutine(Steps(trace));
  EXPECT_EQ(trace, (std::vector<std::string>{"start"}));
  frame(0.1f);
  EXPECT_EQ(trace.back(), "frame");
  // The half second counts from the frame that reached the wait, so four frames of 0.1 are not
  // enough and the fifth ends it.
  for (int i = 0; i < 4; ++i) frame(0.1f);
  EXPECT_EQ(trace.size(), 2u);  // 0.4 s so far
  frame(0.1f);
  EXPECT_EQ(trace.back(), "seconds");
  EXPECT_TRUE(handle.done());
}

TEST_F(RoutineTest, ScaledWaitsFollowTheTimeScaleAndUnscaledOnesDoNot) {
  int scaled = 0, unscaled = 0;
  // Nothing is captured: parameters are kept in the coroutine's own frame, whereas captures would
  // live in the lambda object.
  auto wait = [](int& flag, bool useScaled) -> eng::Routine {
    if (useScaled) co_await eng::WaitSeconds{1.0};
    else co_await eng::WaitSecondsUnscaled{1.0};
    flag = 1;
  };
  Host& h = host();
  h.startRoutine(wait(scaled, true));
  h.startRoutine(wait(unscaled, false));
  eng::Time::setTimeScale(0.5f);
  // Five frames make 1.25 s of real time but only 0.625 s at half speed. Four more bring the
  // scaled time to 1.125 s, past the one second wait.
  for (int i = 0; i < 5; ++i) frame(0.25f);
  EXPECT_EQ(unscaled, 1);
  EXPECT_EQ(scaled, 0);
  for (int i = 0; i < 4; ++i) frame(0.25f);
  EXPECT_EQ(scaled, 1);
}

TEST_F(RoutineTest, WaitingForAnotherRoutine) {
  std::vector<std::string> trace;
  Host& h = host();
  eng::RoutineHandle loader = h.startRoutine(Steps(trace));
  auto after = [](eng::RoutineHandle other, std::vector<std::string>& t) -> eng::Routine {
    co_await other;
    t.push_back("after");
    co_await other;  // already ended: no further wait
    t.push_back("again");
  };
  h.startRoutine(after(loader, trace));
  // Stops as soon as all five entries are there. The limit of 40 frames turns a routine that never
  // resumes into a failed comparison, not an endless loop.
  for (int i = 0; i < 40 && trace.size() < 5; ++i) frame(0.1f);
  EXPECT_EQ(trace, (std::vector<std::string>{"start", "frame", "seconds", "after", "again"}));
}

TEST_F(RoutineTest, StoppedByHandleByNameAndByDeactivatingTheOwner) {
  std::vector<std::string> a, b, c;
  Host& h = host();
  eng::RoutineHandle ha = h.startRoutine(Steps(a));
  h.startRoutine(Steps(b), "named");
  Host& other = host();
  other.startRoutine(Steps(c));
  h.stopRoutine(ha);
  h.stopRoutine("named");
  other.gameObject().setActive(false);
  for (int i = 0; i < 10; ++i) frame(0.1f);
  // Each trace keeps only the "start" written before its routine was stopped.
  EXPECT_EQ(a.size(), 1u);
  EXPECT_EQ(b.size(), 1u);
  EXPECT_EQ(c.size(), 1u);
  EXPECT_TRUE(ha.done());
}

TEST_F(RoutineTest, ARoutineMayStopItselfAndAFailureEndsOnlyIt) {
  Host& h = host();
  int reached = 0;
  auto selfStop = [](Host& owner, int& r) -> eng::Routine {
    // Stopping does not cut the running body short. It goes on to its next wait, so r becomes 1,
    // and it is never resumed to set 2.
    owner.stopAllRoutines();
    r = 1;
    co_await eng::NextFrame{};
    r = 2;
  };
  auto failing = []() -> eng::Routine {
    co_await eng::NextFrame{};
    throw std::runtime_error("broken routine");
  };
  eng::log::Capture log;
  h.startRoutine(selfStop(h, reached));
  eng::RoutineHandle f = h.startRoutine(failing());
  frame();
  frame();
  EXPECT_EQ(reached, 1);
  // A routine that throws counts as done, its message is logged, and the exception does not reach
  // the caller of frame().
  EXPECT_TRUE(f.done());
  EXPECT_TRUE(log.containsPart("broken routine"));
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectIsRefused) {
  std::vector<std::string> trace;
  Host& h = host();
  h.gameObject().setActive(false);
  eng::log::Capture log;
  // The coroutine object is created but its body never begins, so the trace stays empty and the
  // returned handle tests false.
  EXPECT_FALSE(h.startRoutine(Steps(trace)));
  EXPECT_TRUE(trace.empty());
  EXPECT_EQ(log.count(eng::log::Level::Error), 1u);
}

} // namespace
