#include "tests/engine/ui/UiFixture.h"

#include <string>
#include <vector>

namespace {

using namespace eng;
using namespace eng::ui;
using Kind = PointerInput::Kind;

constexpr Vec2 kCentre{375, 667};

TEST_F(UiTest, RaycastKeepsOnlyTheTopmostTarget) {
  GameObject& root = canvas();
  GameObject& back = box("back", root, {0, 0}, {200, 200});
  GameObject& front = box("front", root, {50, 0}, {200, 200});
  GameObject& label = box("label", front, {0, 0}, {20, 20});
  label.getComponent<Image>()->raycastTarget = false;  // decoration: touches go through it
  layout();
  struct Case {
    Vec2 at;
    GameObject* expected;
  };
  const Case cases[] = {
      {kCentre + Vec2(-90, 0), &back},  // only the back one is there
      {kCentre + Vec2(0, 0), &front},   // both: the one drawn last
      {kCentre + Vec2(140, 0), &front},
      {kCentre + Vec2(160, 0), nullptr},
      {kCentre + Vec2(0, 150), nullptr},
  };
  for (const Case& c : cases) EXPECT_EQ(raycast(c.at), c.expected) << c.at.x << "," << c.at.y;

  // a group that does not block lets the touch reach what is beneath
  front.addComponent<OpacityGroup>().blocksHits = false;
  layout();
  EXPECT_EQ(raycast(kCentre), &back);
  // a hidden element is not touched; nor is a rotated one outside its turned corners
  front.setActive(false);
  back.transform().setLocalEulerAngles({0, 0, 45});
  layout();
  EXPECT_EQ(raycast(kCentre + Vec2(95, 95)), nullptr);
  EXPECT_EQ(raycast(kCentre + Vec2(130, 0)), &back);
}

TEST_F(UiTest, ClipHidesAndShieldsWhatIsOutside) {
  GameObject& root = canvas();
  GameObject& view = box("view", root, {0, 0}, {100, 100});
  view.addComponent<RectClip>();
  GameObject& row = box("row", view, {0, 80}, {100, 100});  // sticks out of the top
  layout();
  EXPECT_EQ(raycast(kCentre + Vec2(0, 40)), &row);
  EXPECT_EQ(raycast(kCentre + Vec2(0, 60)), nullptr);  // on the row, but clipped away
  const auto q = quads();
  ASSERT_EQ(q.size(), 2u);
  EXPECT_FALSE(q[0].clipped);
  EXPECT_TRUE(q[1].clipped);
  EXPECT_EQ(q[1].clip, (RectF{325, 617, 100, 100}));
}

TEST_F(UiTest, ButtonClicksOnlyOnPressAndReleaseOverIt) {
  GameObject& root = canvas();
  GameObject& go = box("button", root, {0, 0}, {100, 100});
  Button& button = go.addComponent<Button>();
  GameObject& icon = box("icon", go, {0, 0}, {20, 20});  // a touch on the icon counts for its button
  int clicks = 0;
  button.onClick.add([&] { ++clicks; });

  struct Case {
    const char* what;
    std::vector<std::pair<Kind, Vec2>> steps;
    int clicks;
  };
  const Case cases[] = {
      {"tap", {{Kind::Press, kCentre}, {Kind::Release, kCentre}}, 1},
      {"tap on the icon", {{Kind::Press, kCentre + Vec2(5, 5)}, {Kind::Release, kCentre}}, 1},
      {"small wobble", {{Kind::Press, kCentre}, {Kind::Move, kCentre + Vec2(6, 0)}, {Kind::Release, kCentre + Vec2(6, 0)}}, 1},
      {"released outside", {{Kind::Press, kCentre}, {Kind::Release, kCentre + Vec2(200, 0)}}, 0},
      {"pressed outside", {{Kind::Press, kCentre + Vec2(200, 0)}, {Kind::Release, kCentre}}, 0},
      {"moved away and back", {{Kind::Press, kCentre}, {Kind::Move, kCentre + Vec2(200, 0)}, {Kind::Release, kCentre}}, 1},
  };
  for (const Case& c : cases) {
    clicks = 0;
    for (const auto& [kind, at] : c.steps) pointer(kind, at);
    EXPECT_EQ(clicks, c.clicks) << c.what;
  }
  (void)icon;

  // looks follow the state; a disabled button does not click
  Image& img = *go.getComponent<Image>();
  press(kCentre);
  EXPECT_EQ(img.tint(), button.pressedColor);
  move(kCentre + Vec2(200, 0));  // held, but the pointer has left: the press would not click
  EXPECT_EQ(img.tint(), button.normalColor);
  move(kCentre);
  EXPECT_EQ(img.tint(), button.pressedColor);
  release(kCentre);
  EXPECT_EQ(img.tint(), button.normalColor);
  button.setInteractable(false);
  EXPECT_EQ(img.tint(), button.disabledColor);
  clicks = 0;
  tap(kCentre);
  EXPECT_EQ(clicks, 0);
}

TEST_F(UiTest, DraggingAListCancelsTheClickOfTheButtonUnderThePointer) {
  GameObject& root = canvas();
  GameObject& view = box("view", root, {0, 0}, {300, 300});
  ScrollArea& scroll = view.addComponent<ScrollArea>();
  GameObject& content = element("content", view, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 1000});
  scroll.setContent(content.getComponent<UiTransform>());
  GameObject& row = element("row", content, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -100}, {200, 100});
  row.addComponent<Image>();
  int clicks = 0;
  row.addComponent<Button>().onClick.add([&] { ++clicks; });
  const Vec2 onRow = kCentre;  // the row spans 100 to 200 below the view's top, the view's middle
  tap(onRow);
  EXPECT_EQ(clicks, 1);
  press(onRow);
  move(onRow + Vec2(0, 30));
  move(onRow + Vec2(0, 45));
  release(onRow + Vec2(0, 45));  // the row came along with the pointer: still under it, yet no click
  EXPECT_EQ(clicks, 1);
  EXPECT_FLOAT_EQ(content.getComponent<UiTransform>()->anchoredPosition().y, 15.0f);
}

struct Counter {
  int hits = 0;
  void hit() { ++hits; }
};

TEST_F(UiTest, ListenersAreRemovedByIdentity) {
  Counter a, b;
  Event<> event;
  event.add(Delegate<void()>::bind(&a, &Counter::hit));
  event.add(Delegate<void()>::bind(&b, &Counter::hit));
  event.remove(Delegate<void()>::bind(&a, &Counter::hit));  // a fresh delegate, equal to the one added
  int lambdaHits = 0;
  Delegate<void()> lambda([&] { ++lambdaHits; });
  event.add(lambda);
  event.remove(Delegate<void()>([&] { ++lambdaHits; }));  // another lambda is another listener
  event.invoke();
  EXPECT_EQ(a.hits, 0);
  EXPECT_EQ(b.hits, 1);
  EXPECT_EQ(lambdaHits, 1);
  event.remove(lambda);
  event.removeAll();
  event.invoke();
  EXPECT_EQ(b.hits, 1);

  // a listener that removes itself while the event runs does not disturb the others
  Event<> selfRemoving;
  Delegate<void()> once;
  int others = 0;
  once = Delegate<void()>([&] { selfRemoving.remove(once); });
  selfRemoving.add(once);
  selfRemoving.add([&] { ++others; });
  selfRemoving.invoke();
  selfRemoving.invoke();
  EXPECT_EQ(others, 2);
  EXPECT_EQ(selfRemoving.count(), 1u);
}

TEST_F(UiTest, DragEventsAndTriggerEntries) {
  GameObject& root = canvas();
  GameObject& go = box("handle", root, {0, 0}, {100, 100});
  EventTrigger& trigger = go.addComponent<EventTrigger>();
  std::vector<std::string> seen;
  const auto record = [&](const char* name) { return EventTrigger::Listener([&seen, name](PointerEvent&) { seen.push_back(name); }); };
  for (auto [kind, name] : {std::pair{EventTrigger::Kind::Down, "down"}, {EventTrigger::Kind::Up, "up"},
                            {EventTrigger::Kind::Click, "click"}, {EventTrigger::Kind::BeginDrag, "begin"},
                            {EventTrigger::Kind::Drag, "drag"}, {EventTrigger::Kind::EndDrag, "end"}})
    trigger.addListener(kind, record(name));
  press(kCentre);
  move(kCentre + Vec2(0, 5));   // under the threshold: no drag yet
  move(kCentre + Vec2(0, 40));
  move(kCentre + Vec2(0, 60));  // dragging on outside the element
  release(kCentre + Vec2(0, 60));
  EXPECT_EQ(seen, (std::vector<std::string>{"down", "begin", "drag", "drag", "up", "end"}));

  seen.clear();
  tap(kCentre);
  EXPECT_EQ(seen, (std::vector<std::string>{"down", "up", "click"}));

  const auto listener = record("x");
  trigger.addListener(EventTrigger::Kind::Click, listener);
  EXPECT_EQ(trigger.listenerCount(EventTrigger::Kind::Click), 2u);
  trigger.removeListener(EventTrigger::Kind::Click, listener);
  EXPECT_EQ(trigger.listenerCount(EventTrigger::Kind::Click), 1u);
}

TEST_F(UiTest, ACopiedButtonStartsWithoutTheOriginalsListeners) {
  GameObject& root = canvas();
  GameObject& original = box("btn", root, {0, 0}, {100, 100});
  Button& button = original.addComponent<Button>();
  button.pressedColor = {1, 0, 0, 1};
  int clicks = 0;
  button.onClick.add([&] { ++clicks; });
  GameObject& copy = GameObject::instantiate(original, &root.transform());
  EXPECT_EQ(copy.getComponent<Button>()->onClick.count(), 0u);
  EXPECT_EQ(copy.getComponent<Button>()->pressedColor, (Color{1, 0, 0, 1}));
  tap(kCentre);  // the copy is on top
  EXPECT_EQ(clicks, 0);
}

TEST_F(UiTest, HoverEntersAndLeaves) {
  GameObject& root = canvas();
  GameObject& go = box("tip", root, {0, 0}, {100, 100});
  EventTrigger& trigger = go.addComponent<EventTrigger>();
  std::vector<std::string> seen;
  trigger.addListener(EventTrigger::Kind::Enter, [&](PointerEvent&) { seen.push_back("enter"); });
  trigger.addListener(EventTrigger::Kind::Exit, [&](PointerEvent&) { seen.push_back("exit"); });
  move(kCentre + Vec2(200, 0));
  move(kCentre);
  move(kCentre + Vec2(10, 0));  // still inside: nothing new
  press(kCentre);
  release(kCentre);
  move(kCentre + Vec2(200, 0));
  EXPECT_EQ(seen, (std::vector<std::string>{"enter", "exit"}));
}

TEST_F(UiTest, TouchesOnNoInterfaceGoToTheScene) {
  GameObject& root = canvas();
  GameObject& go = box("button", root, {0, 0}, {100, 100});
  int clicks = 0;
  go.addComponent<Button>().onClick.add([&] { ++clicks; });
  std::vector<Vec2> scene;
  scenePointer().add([&](const PointerEvent& e) { scene.push_back(e.position); });
  press({10, 10});
  move(kCentre);  // a camera drag that passes over a button stays with the scene
  release(kCentre);
  EXPECT_EQ(scene, (std::vector<Vec2>{{10, 10}, kCentre, kCentre}));
  EXPECT_EQ(clicks, 0);
  tap(kCentre);
  EXPECT_EQ(scene.size(), 3u);
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, ClickHandlerMayCloseItsOwnWindow) {
  GameObject& root = canvas();
  GameObject& window = box("window", root, {0, 0}, {300, 300});
  GameObject& close = box("close", window, {0, 0}, {50, 50});
  close.addComponent<Button>().onClick.add([&] { GameObject::destroy(window); });
  tap(kCentre);
  EXPECT_TRUE(window.destroyed());
  frame();
  tap(kCentre);  // nothing left to touch, and nothing breaks
  EXPECT_EQ(raycast(kCentre), nullptr);
}

} // namespace
