/*
 * Drives an Animator by hand-picked time steps and checks what it writes to the scene and which
 * events it reports. The fixture builds one object with two children, a listener and an animator,
 * and loads the small JSON machine below into it. Tests then call play, setTrigger, advance or
 * rewind and read positions, active flags, scales and the listener's list. Because time moves only
 * through the steps passed in, the expected values can be worked out from the curve keys. The last
 * tests build their own objects for clips that the shared machine lacks.
 */
#include "engine/anim/Animator.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Graphic.h"
#include "tests/engine/scene/SceneFixture.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace {

using namespace eng;
using namespace eng::anim;

// A machine whose work clip loops every second, handing over at 0.25 s and finishing at 0.75 s.
constexpr const char* kMachine = R"({
  "defaultState": "Idle",
  "clips": {
    "idle": { "length": 1, "loop": true },
    "work": { "length": 1, "loop": true,
              "curves": [ { "path": "arm", "property": "position", "keys": [ {"t": 0, "v": [0, 0, 0]}, {"t": 1, "v": [0, 2, 0]} ] },
                          { "path": "scoop", "property": "active", "keys": [ {"t": 0, "v": false}, {"t": 0.5, "v": true} ] } ],
              "events": [ {"time": 0.75, "name": "Done"}, {"time": 0.25, "name": "IceDown"} ] },
    "close": { "length": 0.5, "curves": [ { "property": "scale", "keys": [ {"t": 0, "v": [1, 1, 1]}, {"t": 0.5, "v": [0, 0, 0]} ] } ] }
  },
  "states": [ { "name": "Idle", "clip": "idle" }, { "name": "Mach_type_2_work", "clip": "work" },
              { "name": "Closing", "clip": "close" }, { "name": "Gone" } ],
  "transitions": [ { "from": "any", "to": "Closing", "trigger": "Close" },
                   { "from": "Closing", "to": "Gone" } ]
})";

// Keeps the names of the received events in order. The optional hook runs after the name is
// stored, so a test can call back into the animator from inside an event and still see that event
// in the list.
class Listener final : public Component, public AnimationEventReceiver {
public:
  std::vector<std::string> events;
  std::function<void(std::string_view)> then;
  void onAnimationEvent(std::string_view name) override {
    events.emplace_back(name);
    if (then) then(name);
  }
};

class AnimatorTest : public SceneTest {
protected:
  void SetUp() override {
    SceneTest::SetUp();
    go = &GameObject::create("cream_mach_1");
    // The children's names must equal the curve paths "arm" and "scoop", which is how the clip
    // finds its targets.
    arm = &GameObject::create("arm", &go->transform());
    scoop = &GameObject::create("scoop", &go->transform());
    // This differs from all values the position curve yields, (0, 0, 0) to (0, 2, 0), so a
    // restored default cannot be mistaken for an animated one.
    arm->transform().setLocalPosition({5, 5, 5});
    listener = &go->addComponent<Listener>();
    animator = &go->addComponent<Animator>();
    animator->setController(Controller::parse(nlohmann::json::parse(kMachine), "test"));
  }
  GameObject* go = nullptr;
  GameObject* arm = nullptr;
  GameObject* scoop = nullptr;
  Listener* listener = nullptr;
  Animator* animator = nullptr;
};

TEST_F(AnimatorTest, PlaysAStateFromItsStartAndAnimatesDescendants) {
  EXPECT_TRUE(animator->inState("Idle"));
  animator->play("Mach_type_2_work");
  // play applies the values of time 0 at once, before any advance: the arm leaves (5, 5, 5) and
  // the scoop is switched off.
  EXPECT_EQ(arm->transform().localPosition(), Vec3(0, 0, 0));
  EXPECT_FALSE(scoop->activeSelf());
  animator->advance(0.5f);
  // Halfway through the second, y is halfway from 0 to 2. The scoop's key at 0.5 s already counts
  // when time lands exactly on it.
  EXPECT_EQ(arm->transform().localPosition(), Vec3(0, 1, 0));
  EXPECT_TRUE(scoop->activeSelf());
  animator->play("Mach_type_2_work");  // already playing: starts over
  EXPECT_FLOAT_EQ(animator->normalizedTime(), 0.0f);
  EXPECT_FALSE(scoop->activeSelf());
}

TEST_F(AnimatorTest, ADestroyedTargetIsLeftAloneAndOthersStillMove) {
  animator->play("Mach_type_2_work");
  animator->advance(0.25f);
  // Destroying an unrelated object between two steps must not cost the animator its targets; 0.25
  // + 0.25 s still brings y to 1.
  GameObject::destroy(GameObject::create("elsewhere"));
  animator->advance(0.25f);
  EXPECT_EQ(arm->transform().localPosition(), Vec3(0, 1, 0));
  // The scoop has a curve of its own, so the next step meets a target that is gone while the arm
  // must go on to 2 * 0.75 = 1.5.
  GameObject::destroy(*scoop);
  animator->advance(0.25f);
  EXPECT_EQ(arm->transform().localPosition(), Vec3(0, 1.5f, 0));
}

// One run of the work clip: steps are the seconds passed to advance, speed multiplies them, and
// what names the case in a failure message.
struct EventCase {
  const char* what;
  float speed;
  std::vector<float> steps;
  std::vector<std::string> expected;
};

TEST_F(AnimatorTest, EventsFireOncePerLoopAtTheirTimeEvenWhenFramesJumpOverThem) {
  // The clip lists "Done" before "IceDown", yet the events must come in order of time. In
  // "wrapping", 0.8 s passes 0.25 and 0.75, and 0.5 s more reaches 1.3, passing the next "IceDown"
  // at 1.25. At speed 6 a step of 1/6 s covers one whole loop.
  const EventCase cases[] = {
      {"frame by frame", 1, std::vector<float>(60, 1.0f / 60), {"IceDown", "Done"}},
      {"just before", 1, {0.24f}, {}},
      {"landing on the time", 1, {0.25f, 0.25f}, {"IceDown"}},
      {"an event at the very end of a loop", 1, {0.75f, 0.25f, 0.5f}, {"IceDown", "Done", "IceDown"}},
      {"one big jump", 1, {1.0f}, {"IceDown", "Done"}},
      {"three loops at once, in order", 1, {3.0f}, {"IceDown", "Done", "IceDown", "Done", "IceDown", "Done"}},
      {"wrapping", 1, {0.8f, 0.5f}, {"IceDown", "Done", "IceDown"}},
      {"six times the speed", 6, {1.0f / 6, 1.0f / 6}, {"IceDown", "Done", "IceDown", "Done"}},
  };
  for (const EventCase& c : cases) {
    animator->setSpeed(c.speed);
    animator->play("Mach_type_2_work");
    // Drops the events of the previous case, which share this listener.
    listener->events.clear();
    for (float dt : c.steps) animator->advance(dt);
    EXPECT_EQ(listener->events, c.expected) << c.what;
  }
}

TEST_F(AnimatorTest, ARestartFromAnEventHandlerEndsTheOldRun) {
  animator->play("Mach_type_2_work");
  listener->then = [this](std::string_view name) {
    if (name == "IceDown") animator->play("Mach_type_2_work");
  };
  animator->advance(0.9f);  // "Done" at 0.75 belonged to the run that was restarted
  EXPECT_EQ(listener->events, std::vector<std::string>{"IceDown"});
  // The rest of the step, 0.9 - 0.25 = 0.65 s, is not carried into the new run, which stands at
  // its start.
  EXPECT_FLOAT_EQ(animator->normalizedTime(), 0.0f);
}

TEST_F(AnimatorTest, TriggersWaitUntilATransitionTakesThem) {
  // No transition names this trigger; it must not keep "Close" from being taken.
  animator->setTrigger("Unused");
  animator->setTrigger("Close");
  animator->advance(0.1f);
  EXPECT_TRUE(animator->inState("Closing"));
  animator->advance(0.25f);
  // Half of the 0.5 s clip gives scale 0.5, so the 0.1 s step that took the trigger left Closing
  // at its start. Had it counted, the scale would be 0.3.
  EXPECT_FLOAT_EQ(go->transform().localScale().x, 0.5f);
  animator->advance(0.25f);  // the clip ends: on to the next state by itself
  EXPECT_TRUE(animator->inState("Gone"));
  // Gone has no clip, so the last scale written by Closing stays.
  EXPECT_FLOAT_EQ(go->transform().localScale().x, 0.0f);

  // a trigger set in a state without a matching transition stays set
  animator->rewind();
  EXPECT_EQ(go->transform().localScale(), Vec3(1));  // rewound to the value from before any animation
  animator->setTrigger("Close");
  animator->advance(0.1f);
  EXPECT_TRUE(animator->inState("Closing"));
}

TEST_F(AnimatorTest, RewindRestoresDefaultsAndReactivationStartsOver) {
  animator->play("Mach_type_2_work");
  animator->advance(0.6f);
  animator->rewind();
  EXPECT_EQ(arm->transform().localPosition(), Vec3(5, 5, 5));
  EXPECT_TRUE(scoop->activeSelf());
  EXPECT_TRUE(animator->inState("Idle"));

  animator->play("Mach_type_2_work");
  go->setActive(false);
  // The 0.6 s played above already reported "IceDown"; from here on just the events after the
  // deactivation count.
  listener->events.clear();
  animator->play("Mach_type_2_work");  // on an inactive object: nothing
  // On a running work clip this step would pass "IceDown" at 0.25 s, so an empty list shows that
  // the clip stood still.
  animator->advance(0.5f);
  EXPECT_EQ(listener->events.size(), 0u);
  go->setActive(true);
  // The object was switched off in the work state; it comes back in the default state instead of
  // resuming.
  EXPECT_TRUE(animator->inState("Idle"));
}

TEST_F(AnimatorTest, UnknownStatesAndBadControllersAreLogged) {
  log::Capture capture;
  animator->play("Nope");
  EXPECT_TRUE(capture.contains("animator on 'cream_mach_1' has no state 'Nope'"));
  // A controller without states is refused with null, whereas the unknown curve property below is
  // only logged and the controller is still returned.
  EXPECT_EQ(Controller::parse(nlohmann::json::parse(R"({"states": []})"), "empty"), nullptr);
  EXPECT_TRUE(capture.contains("animation controller empty: no states"));
  EXPECT_NE(Controller::parse(nlohmann::json::parse(
                R"({"clips": {"a": {"curves": [{"property": "wobble", "keys": []}]}}, "states": [{"name": "A", "clip": "a"}]})"),
                "odd"),
            nullptr);
  EXPECT_TRUE(capture.containsPart("unknown property 'wobble'"));
}

TEST_F(AnimatorTest, AnEventAtTimeZeroFiresOnStartAndOnEveryLoop) {
  GameObject& popup = GameObject::create("coinCount");
  Listener& heard = popup.addComponent<Listener>();
  Animator& a = popup.addComponent<Animator>();
  a.setController(Controller::parse(nlohmann::json::parse(R"({
    "clips": {"pop": {"length": 0.5, "loop": true, "events": [{"time": 0, "name": "Start"}]}},
    "states": [{"name": "Pop", "clip": "pop"}]})"), "popup"));
  // The steps add up to 0.1, 0.4, 0.5 and 0.6 s on a loop of 0.5 s, so the event is due at the
  // start and at 0.5 and must not repeat in between.
  a.advance(0.1f);
  EXPECT_EQ(heard.events.size(), 1u);
  a.advance(0.3f);
  EXPECT_EQ(heard.events.size(), 1u);
  a.advance(0.1f);  // lands on the start of the second loop
  EXPECT_EQ(heard.events.size(), 2u);
  a.advance(0.1f);
  EXPECT_EQ(heard.events.size(), 2u);
}

TEST_F(AnimatorTest, AnimatesInterfaceColour) {
  GameObject& banner = GameObject::create("imgBG");
  ui::Image& img = banner.addComponent<ui::Image>();
  Animator& a = banner.addComponent<Animator>();
  a.setController(Controller::parse(nlohmann::json::parse(R"({
    "clips": {"in": {"length": 1, "curves": [{"property": "alpha", "keys": [{"t": 0, "v": 0}, {"t": 1, "v": 1}]}]}},
    "states": [{"name": "In", "clip": "in"}]})"), "banner"));
  // stepAll reaches the banner's animator without a direct call. Alpha runs from 0 to 1 in one
  // second, so 0.25 s gives 0.25.
  Animator::stepAll(0.25f);
  EXPECT_FLOAT_EQ(img.color().a, 0.25f);
}

} // namespace
