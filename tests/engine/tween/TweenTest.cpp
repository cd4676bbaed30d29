/*
 * Drives tweens by hand through tw::step and checks the values they leave on transforms, when
 * completions run and what ends a tween. A free function creates a tween, chained setters shape
 * it, and it goes on running even when the returned handle is dropped. The set of running tweens
 * is shared between tests, so the fixture empties it before and after each one. Linear easing is
 * used where the expected value should be a plain fraction of the way. Single tweens come first,
 * then paths, sequences and killing by target.
 */
#include "engine/tween/Tween.h"

#include "engine/scene/GameObject.h"
#include "tests/engine/scene/SceneFixture.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace {

using namespace eng;

class TweenTest : public SceneTest {
protected:
  void SetUp() override {
    SceneTest::SetUp();
    tw::killAll();
  }
  void TearDown() override {
    // Completions here capture locals of the test by reference, so a tween left running would
    // later call into a dead stack frame. Killing comes before the base tear-down, while the scene
    // has not yet been taken down.
    tw::killAll();
    SceneTest::TearDown();
  }
  // Passes the same time as scaled and unscaled, so both kinds of tween move alike. The seconds
  // are per frame: advance(0.5f, 4) is two seconds in four steps.
  static void advance(float seconds, int frames = 1) {
    for (int i = 0; i < frames; ++i) tw::step(seconds, seconds);
  }
};

struct EaseCase {
  tw::Ease ease;
  float t;
  float expected;
};

TEST(EaseTest, KnownValues) {
  // Out-quad is 1 - (1 - t)^2, so 0.25 gives 1 - 0.5625 = 0.4375. In-out-quad at 0.75 gives 1 - 2
  // * 0.25^2 = 0.875. The last row has t = 2 and must be held at the end value.
  const EaseCase cases[] = {
      {tw::Ease::Linear, 0.25f, 0.25f},    {tw::Ease::OutQuad, 0.5f, 0.75f},   {tw::Ease::OutQuad, 0.25f, 0.4375f},
      {tw::Ease::InQuad, 0.5f, 0.25f},     {tw::Ease::InSine, 0.5f, 1.0f - std::cos(0.785398163f)},
      {tw::Ease::InOutQuad, 0.25f, 0.125f}, {tw::Ease::InOutQuad, 0.75f, 0.875f}, {tw::Ease::InOutSine, 0.5f, 0.5f},
      {tw::Ease::OutSine, 1.0f, 1.0f},     {tw::Ease::InSine, 0.0f, 0.0f},     {tw::Ease::OutQuad, 2.0f, 1.0f},
  };
  for (const EaseCase& c : cases)
    EXPECT_NEAR(tw::evaluate(c.ease, c.t), c.expected, 1e-5f) << static_cast<int>(c.ease) << " at " << c.t;
  EXPECT_EQ(tw::kDefaultEase, tw::Ease::OutQuad);
}

TEST_F(TweenTest, MovesWithDefaultEaseAndCompletesOnce) {
  GameObject& go = GameObject::create("box");
  int completions = 0;
  tw::moveLocal(go.transform(), {10, 0, 0}, 1.0f).onComplete([&] { ++completions; });
  advance(0.5f);
  EXPECT_NEAR(go.transform().localPosition().x, 7.5f, 1e-4f);  // out-quad at half time
  EXPECT_EQ(completions, 0);
  // The total is now 1.1 s, so the step overshoots by 0.1 s and the value must stop at exactly 10.
  advance(0.6f);
  EXPECT_FLOAT_EQ(go.transform().localPosition().x, 10.0f);
  EXPECT_EQ(completions, 1);
  advance(1.0f);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(tw::activeCount(), 0u);
}

TEST_F(TweenTest, ZeroDurationCompletesOnFirstStepAtEndValue) {
  GameObject& go = GameObject::create("box");
  bool done = false;
  tw::moveWorld(go.transform(), {1, 2, 3}, 0.0f).onComplete([&] { done = true; });
  // Even with no duration, creating the tween runs nothing. The caller can still attach a
  // completion before the first step.
  EXPECT_FALSE(done);
  advance(1.0f / 60.0f);
  EXPECT_TRUE(done);
  EXPECT_EQ(go.transform().position(), Vec3(1, 2, 3));
}

TEST_F(TweenTest, KillWithoutCompletingLeavesValueAndSkipsCallback) {
  GameObject& go = GameObject::create("box");
  bool done = false;
  tw::Tween t = tw::moveLocalX(go.transform(), 4.0f, 1.0f).ease(tw::Ease::Linear).onComplete([&] { done = true; });
  advance(0.25f);
  t.kill();
  advance(1.0f);
  EXPECT_FALSE(done);
  EXPECT_FALSE(t.active());
  // A quarter of the way to 4 is 1, and the second that passed after the kill added nothing.
  EXPECT_FLOAT_EQ(go.transform().localPosition().x, 1.0f);
}

TEST_F(TweenTest, KillWithCompletingAppliesEndAndRunsCallback) {
  GameObject& go = GameObject::create("box");
  bool done = false;
  tw::Tween t = tw::moveLocalX(go.transform(), 4.0f, 1.0f).onComplete([&] { done = true; });
  // The end value and the completion both happen inside this call, with no step in between.
  t.kill(true);
  EXPECT_TRUE(done);
  EXPECT_FLOAT_EQ(go.transform().localPosition().x, 4.0f);
}

TEST_F(TweenTest, PauseHoldsTimeUntilResumed) {
  GameObject& go = GameObject::create("box");
  tw::Tween t = tw::moveLocalX(go.transform(), 1.0f, 1.0f).ease(tw::Ease::Linear);
  advance(0.25f);
  t.pause();
  EXPECT_FALSE(t.playing());
  // Two seconds pass here, twice the length of the tween, yet none of it is made up after play():
  // 0.25 + 0.25 gives 0.5.
  advance(0.5f, 4);
  EXPECT_FLOAT_EQ(go.transform().localPosition().x, 0.25f);
  t.play();
  advance(0.25f);
  EXPECT_FLOAT_EQ(go.transform().localPosition().x, 0.5f);
}

TEST_F(TweenTest, UnscaledTweenIgnoresTimeScale) {
  GameObject& go = GameObject::create("box");
  tw::Tween scaled = tw::moveLocalX(go.transform(), 1.0f, 1.0f).ease(tw::Ease::Linear);
  GameObject& other = GameObject::create("window");
  // Unless marked unscaled, a tween counts the first argument of tw::step; this one counts the
  // second.
  tw::Tween unscaledTween = tw::moveLocalX(other.transform(), 1.0f, 1.0f).ease(tw::Ease::Linear).unscaled();
  tw::step(0.0f, 0.5f);  // the game is paused, the window still animates
  EXPECT_FLOAT_EQ(go.transform().localPosition().x, 0.0f);
  EXPECT_FLOAT_EQ(other.transform().localPosition().x, 0.5f);
}

TEST_F(TweenTest, DelayAndLoops) {
  GameObject& go = GameObject::create("box");
  int done = 0;
  // The delay is spent once, before the first loop, so the whole run lasts 0.5 + 2 * 1 = 2.5 s.
  // The steps below reach 0.25, 0.75, 1.75 and 2.75 s. The completion belongs to the whole run and
  // not to a single loop, and an even number of yoyo loops ends at the start value.
  tw::moveLocalX(go.transform(), 1.0f, 1.0f).ease(tw::Ease::Linear).delay(0.5f).loops(2, tw::LoopType::Yoyo)
      .onComplete([&] { ++done; });
  advance(0.25f);
  EXPECT_FLOAT_EQ(go.transform().localPosition().x, 0.0f);
  advance(0.5f);  // 0.25 s into the first loop
  EXPECT_FLOAT_EQ(go.transform().localPosition().x, 0.25f);
  advance(1.0f);  // 0.25 s into the way back
  EXPECT_FLOAT_EQ(go.transform().localPosition().x, 0.75f);
  EXPECT_EQ(done, 0);
  advance(1.0f);
  EXPECT_FLOAT_EQ(go.transform().localPosition().x, 0.0f);
  EXPECT_EQ(done, 1);

  GameObject& spinner = GameObject::create("spinner");
  // A count of -1 repeats without end. After 3.5 s it is halfway through its fourth pass, which
  // began again from 0, so x is 1 of 2.
  tw::Tween endless = tw::moveLocalX(spinner.transform(), 2.0f, 1.0f).ease(tw::Ease::Linear).loops(-1);
  advance(0.5f, 7);
  EXPECT_TRUE(endless.active());
  EXPECT_FLOAT_EQ(spinner.transform().localPosition().x, 1.0f);
}

TEST_F(TweenTest, DiesWithItsObject) {
  GameObject& go = GameObject::create("coin");
  bool done = false;
  tw::Tween t = tw::moveWorld(go.transform(), {5, 0, 0}, 1.0f).onComplete([&] { done = true; });
  GameObject::destroy(go);
  frame();
  // Longer than the tween, so one that had survived its object would have completed by now. The
  // handle can still be asked afterwards and answers that it is inactive.
  advance(2.0f);
  EXPECT_FALSE(done);
  EXPECT_FALSE(t.active());
}

TEST_F(TweenTest, KeepsRunningOnHiddenObjects) {
  GameObject& factory = GameObject::create("factory");
  bool done = false;
  tw::moveLocalX(factory.transform(), -25.0f, 0.25f).onComplete([&] { done = true; });
  factory.setActive(false);
  advance(0.25f);
  EXPECT_TRUE(done);
  EXPECT_FLOAT_EQ(factory.transform().localPosition().x, -25.0f);
}

TEST_F(TweenTest, NewestTweenOnTheSamePropertyWins) {
  GameObject& go = GameObject::create("big");
  tw::scale(go.transform(), 2.0f, 1.0f).ease(tw::Ease::Linear);
  // The start value is read when the tween first steps, not here. From 1.5 toward 0, half the way
  // is 0.75, while a start of 1 taken at creation would give 0.5.
  tw::scale(go.transform(), 0.0f, 1.0f).ease(tw::Ease::Linear);
  advance(0.5f);  // the older writes 1.5 first; the newer starts from there and writes last
  EXPECT_FLOAT_EQ(go.transform().localScale().x, 0.75f);
}

TEST_F(TweenTest, CompletionMayStartAndKillTweens) {
  GameObject& go = GameObject::create("box");
  tw::Tween second;
  tw::Tween other = tw::moveLocalX(GameObject::create("o").transform(), 1.0f, 5.0f);
  // The completion runs in the middle of a step, so the step must cope with its set of tweens
  // growing and shrinking under it. Both handles are declared first because the lambda reaches
  // them by reference.
  tw::moveLocalX(go.transform(), 1.0f, 0.5f).onComplete([&] {
    other.kill();
    second = tw::moveLocalX(go.transform(), 0.0f, 1.0f).ease(tw::Ease::Linear);
  });
  advance(0.5f);
  EXPECT_FLOAT_EQ(go.transform().localPosition().x, 1.0f);  // the new tween has not advanced yet
  EXPECT_FALSE(other.active());
  advance(0.5f);
  EXPECT_FLOAT_EQ(go.transform().localPosition().x, 0.5f);
}

TEST_F(TweenTest, RotateByGoesBeyondOneTurn) {
  GameObject& wheel = GameObject::create("wheel");
  wheel.transform().setLocalEulerAngles({0, 0, 30});
  // The turn is kept as an angle, since an end orientation alone would lose the three full turns.
  // At the end, 30 + 1170 = 1200 leaves 120 after those turns.
  tw::rotateLocalBy(wheel.transform(), {0, 0, 1080 + 90}, 3.0f).ease(tw::Ease::Linear);
  advance(1.0f);  // a third of 1170° is 390°: 30 + 390 = 420 ≡ 60
  EXPECT_NEAR(wheel.transform().localEulerAngles().z, 60.0f, 1e-2f);
  advance(2.0f);
  EXPECT_NEAR(wheel.transform().localEulerAngles().z, 120.0f, 1e-2f);

  GameObject& scoop = GameObject::create("scoop");
  scoop.transform().setLocalEulerAngles({0, 0, 350});
  tw::rotateLocalTo(scoop.transform(), {0, 0, 0}, 1.0f).ease(tw::Ease::Linear);
  advance(0.5f);  // the short way: through 355, not back through 175
  EXPECT_NEAR(scoop.transform().localEulerAngles().z, 355.0f, 1e-2f);
}

TEST_F(TweenTest, PathEndsAtLastPointAndKeepsEvenSpeed) {
  GameObject& go = GameObject::create("piece");
  // The repeated start adds a segment of no length, which must take no time. The whole path is 8
  // units in 2 s, so 1 s reaches the corner and 1.5 s is 6 units along, at (4, 0, 2).
  const std::array<Vec3, 3> straight{Vec3(0, 0, 0), Vec3(4, 0, 0), Vec3(4, 0, 4)};  // first point repeats the start
  tw::pathWorld(go.transform(), straight, 2.0f, tw::PathType::Linear).ease(tw::Ease::Linear);
  advance(1.0f);
  EXPECT_NEAR(glm::length(go.transform().position() - Vec3(4, 0, 0)), 0.0f, 1e-4f);  // half the length
  advance(0.5f);
  EXPECT_NEAR(glm::length(go.transform().position() - Vec3(4, 0, 2)), 0.0f, 1e-4f);
  advance(0.5f);
  // Compared exactly, unlike the points on the way: a finished path must land on its last point
  // without rounding error.
  EXPECT_EQ(go.transform().position(), Vec3(4, 0, 4));

  GameObject& flyer = GameObject::create("flyer");
  flyer.transform().setPosition({0, 0, 0});
  // The object's own position is the first point of the curve, so it runs from the origin through
  // (2, 2, 1). By symmetry, half the length is at that middle point.
  const std::array<Vec3, 2> curve{Vec3(2, 2, 1), Vec3(4, 0, 2)};  // symmetric about the middle point
  tw::pathWorld(flyer.transform(), curve, 1.0f, tw::PathType::CatmullRom).ease(tw::Ease::Linear);
  advance(0.5f);
  EXPECT_NEAR(glm::length(flyer.transform().position() - Vec3(2, 2, 1)), 0.0f, 0.02f);  // passes through it
  advance(0.5f);
  EXPECT_EQ(flyer.transform().position(), Vec3(4, 0, 2));
}

TEST_F(TweenTest, PathsWithoutLengthAreHarmless) {
  struct Case {
    const char* what;
    std::vector<Vec3> points;
    tw::PathType type;
  };
  // Dividing by a length of zero would give NaN, which would then spread into the transform. An
  // empty list has to leave the object where it is and still complete.
  const Case cases[] = {
      {"curve starting where the object is", {Vec3(0, 0, 0), Vec3(1, 1, 0), Vec3(2, 0, 0)}, tw::PathType::CatmullRom},
      {"every point the same", {Vec3(0, 0, 0), Vec3(0, 0, 0)}, tw::PathType::CatmullRom},
      {"straight, every point the same", {Vec3(0, 0, 0), Vec3(0, 0, 0)}, tw::PathType::Linear},
      {"no points", {}, tw::PathType::Linear},
  };
  for (const Case& c : cases) {
    GameObject& go = GameObject::create(c.what);
    bool done = false;
    tw::pathWorld(go.transform(), c.points, 1.0f, c.type).ease(tw::Ease::Linear).onComplete([&] { done = true; });
    // Four steps of 0.25 add up to exactly 1 in binary, so the last one reaches the end without a
    // remainder.
    for (int i = 0; i < 4; ++i) {
      advance(0.25f);
      const Vec3 p = go.transform().position();
      EXPECT_FALSE(std::isnan(p.x) || std::isnan(p.y) || std::isnan(p.z)) << c.what;
    }
    EXPECT_TRUE(done) << c.what;
    EXPECT_EQ(go.transform().position(), c.points.empty() ? Vec3(0) : c.points.back()) << c.what;
  }
}

TEST_F(TweenTest, SequencePlaysStepsFromWhereThePreviousEnded) {
  GameObject& go = GameObject::create("pudding");
  std::vector<std::string> log;
  tw::Sequence s = tw::sequence(&go);
  // An appended tween runs as part of the sequence and no longer by itself. The steps last 1, 0.5
  // and 1 s, and the checks fall at 0.5, 1.25, 2 and 3 s. The last scale takes its start when its
  // turn comes: from 2 to 1, half the way is 1.5, whereas a start read at creation would have been
  // 1.
  s.append(tw::scale(go.transform(), Vec3(2, 1, 1), 1.0f).ease(tw::Ease::Linear))
      .appendCallback([&] { log.push_back("middle"); })
      .appendInterval(0.5f)
      .append(tw::scale(go.transform(), Vec3(1, 1, 1), 1.0f).ease(tw::Ease::Linear));
  s.handle().onComplete([&] { log.push_back("done"); });
  advance(0.5f);
  EXPECT_FLOAT_EQ(go.transform().localScale().x, 1.5f);
  advance(0.75f);  // 0.25 s into the interval
  EXPECT_FLOAT_EQ(go.transform().localScale().x, 2.0f);
  EXPECT_EQ(log, std::vector<std::string>{"middle"});
  advance(0.75f);  // half of the last step, which starts from 2
  EXPECT_FLOAT_EQ(go.transform().localScale().x, 1.5f);
  advance(1.0f);
  EXPECT_FLOAT_EQ(go.transform().localScale().x, 1.0f);
  EXPECT_EQ(log, (std::vector<std::string>{"middle", "done"}));
}

TEST_F(TweenTest, SequenceLoopsAndKills) {
  GameObject& go = GameObject::create("squash");
  int calls = 0;
  tw::Sequence s = tw::sequence(&go);
  // One loop lasts 1 s, with the callback at 0.5 s. The first step of 1.25 s therefore passes the
  // whole first loop and half of the first move in the second.
  s.append(tw::moveLocalX(go.transform(), 1.0f, 0.5f).ease(tw::Ease::Linear))
      .appendCallback([&] { ++calls; })
      .append(tw::moveLocalX(go.transform(), 0.0f, 0.5f).ease(tw::Ease::Linear));
  s.handle().loops(3, tw::LoopType::Yoyo);  // a sequence starts over instead
  advance(1.25f);  // a quarter into the second loop, which again starts from 0
  EXPECT_FLOAT_EQ(go.transform().localPosition().x, 0.5f);
  EXPECT_EQ(calls, 1);
  // At 2.25 s the second loop's callback, due at 1.5 s, has run, but the third one, due at 2.5 s,
  // has not. The kill below keeps it from running.
  advance(1.0f);  // the frame jumps over the end of a loop: its callback still runs
  EXPECT_EQ(calls, 2);
  s.handle().kill();
  advance(1.0f);
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(tw::activeCount(), 0u);

  GameObject& doomed = GameObject::create("doomed");
  tw::Sequence t = tw::sequence(&doomed);
  t.append(tw::scale(doomed.transform(), 2.0f, 1.0f)).appendCallback([&] { ++calls; });
  GameObject::destroy(doomed);
  advance(2.0f);
  EXPECT_EQ(calls, 2);  // the sequence died with its object
  EXPECT_FALSE(t.handle().active());
}

TEST_F(TweenTest, ValueTweenAndKillByTarget) {
  // Starts outside the range of 10 to 20, so a setter that was not called could not pass.
  float seen = -1.0f;
  tw::value(10.0f, 20.0f, 1.0f, [&](float v) { seen = v; }).ease(tw::Ease::Linear);
  advance(0.5f);
  EXPECT_FLOAT_EQ(seen, 15.0f);

  GameObject& go = GameObject::create("button");
  tw::Tween a = tw::moveLocal(go.transform(), {1, 0, 0}, 1.0f);
  tw::Tween b = tw::scale(go.transform(), 2.0f, 1.0f);
  tw::killTweensOf(go);
  EXPECT_FALSE(a.active());
  EXPECT_FALSE(b.active());
  EXPECT_FALSE(tw::Tween().active());  // an empty handle does nothing
  tw::Tween().kill(true);
}

// Killing by target reaches the object's own tweens, whichever way they were made, and no other's: not
// those of a copy made while they ran, nor those a completion starts.
TEST_F(TweenTest, KillByTargetTakesOnlyThatObjectsTweens) {
  GameObject& original = GameObject::create("ice");
  tw::Tween moving = tw::moveLocalX(original.transform(), 1.0f, 1.0f);
  int custom = 0;
  // It writes to no transform, so only the first argument ties it to the object. Two of its
  // functions are null, which the tween must accept.
  tw::Tween own = tw::custom(&original, 1.0f, nullptr, [&](float) { ++custom; }, nullptr);
  GameObject& copy = GameObject::instantiate(original);
  tw::Tween copied = tw::scale(copy.transform(), 2.0f, 1.0f);
  advance(0.25f);
  tw::killTweensOf(copy);
  EXPECT_TRUE(moving.active());
  EXPECT_TRUE(own.active());
  EXPECT_FALSE(copied.active());

  tw::Tween next;
  // A completion can still be added after the tween has begun to run. It starts another tween on
  // the same object from inside killTweensOf, so that call may take only the tweens that existed
  // when it began.
  moving.onComplete([&] { next = tw::moveLocalX(original.transform(), 0.0f, 1.0f).ease(tw::Ease::Linear); });
  tw::killTweensOf(original, true);
  EXPECT_FALSE(moving.active());
  EXPECT_FALSE(own.active());
  EXPECT_TRUE(next.active());
  EXPECT_FLOAT_EQ(original.transform().localPosition().x, 1.0f);
  advance(0.5f);
  EXPECT_EQ(custom, 2);  // its one step before, and its end when completed
  EXPECT_FLOAT_EQ(original.transform().localPosition().x, 0.5f);
}

} // namespace
