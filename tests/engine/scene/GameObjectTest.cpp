/*
 * Checks the life of scene objects: when component hooks run, how paths, parents and siblings
 * behave, and how trees are copied, destroyed and built from templates. Probe components append
 * each hook call to one shared trace, and the tests compare that trace with the exact order
 * expected. Tests often clear it midway, so that only the step under study is compared. Hooks that
 * run once a frame are driven by the fixture's frame(), while activation, copying and destruction
 * run theirs inside the call itself.
 */
#include "SceneFixture.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace {

using eng::GameObject;
using eng::Vec3;

// Shared by the components in these tests and emptied before each one.
std::vector<std::string> g_trace;

// Records each hook under its tag. The tag is read when the hook runs, so a tag set after
// addComponent on an active object comes too late for create and enable.
struct Probe : eng::Component {
  std::string tag = "p";
  void onCreate() override { g_trace.push_back(tag + ".create"); }
  void onEnable() override { g_trace.push_back(tag + ".enable"); }
  void onStart() override { g_trace.push_back(tag + ".start"); }
  void onUpdate() override { g_trace.push_back(tag + ".update"); }
  void onDisable() override { g_trace.push_back(tag + ".disable"); }
  void onDestroy() override { g_trace.push_back(tag + ".destroy"); }
};

// Points at another object of its own tree; copies must point into the copy.
struct Pointer : eng::Component {
  GameObject* target = nullptr;
  // The map leads from each original to its copy. A target outside the copied tree, or a null one,
  // is not in the map and stays as it is.
  void remap(const eng::CloneMap& map) override {
    const auto it = map.find(target);
    if (it != map.end()) target = it->second;
  }
};

class GameObjectTest : public SceneTest {
protected:
  void SetUp() override {
    SceneTest::SetUp();
    // Cleared after the base set-up, so that nothing recorded earlier leaks into a test.
    g_trace.clear();
  }
};

// A hook runs when an object's effective state changes, meaning its own flag combined with those
// of its parents, and not whenever a flag is set.
TEST_F(GameObjectTest, HooksFollowTheEffectiveActiveFlag) {
  GameObject& parent = GameObject::create("parent");
  GameObject& child = GameObject::create("child", &parent.transform());
  child.addComponent<Probe>().tag = "c";  // the tag is set after onCreate ran
  EXPECT_EQ(g_trace, (std::vector<std::string>{"p.create", "p.enable"}));
  g_trace.clear();

  parent.setActive(false);
  EXPECT_TRUE(child.activeSelf());
  EXPECT_FALSE(child.activeInHierarchy());
  child.setActive(false);  // hidden parent: the child's own flag changes, no hook runs
  // The parent is on again but the child's own flag is off, so the child stays asleep and the
  // trace holds just the one disable.
  parent.setActive(true);
  parent.setActive(true);  // unchanged: nothing
  EXPECT_EQ(g_trace, (std::vector<std::string>{"c.disable"}));
  g_trace.clear();
  child.setActive(true);
  EXPECT_EQ(g_trace, (std::vector<std::string>{"c.enable"}));
}

TEST_F(GameObjectTest, CreationWaitsForTheFirstActivationAndStartRunsOnceBeforeUpdate) {
  GameObject& go = GameObject::create("go");
  // Switched off before the component is added, so create has to wait as well as enable.
  go.setActive(false);
  go.addComponent<Probe>();
  EXPECT_TRUE(g_trace.empty());
  go.setActive(true);
  // The first frame runs start and then update, the second only update.
  frame();
  frame();
  EXPECT_EQ(g_trace, (std::vector<std::string>{"p.create", "p.enable", "p.start", "p.update", "p.update"}));
}

TEST_F(GameObjectTest, FindWalksExactNamesIncludingInactive) {
  GameObject& root = GameObject::create("root");
  GameObject& a = GameObject::create("A", &root.transform());
  GameObject& b = GameObject::create("Text (TMP)", &a.transform());
  GameObject::create("Text (TMP)", &a.transform());  // a later namesake is not found
  // Inactive objects are still found, so switching off "A" must not hide what lies under it.
  a.setActive(false);
  EXPECT_EQ(root.find("A/Text (TMP)"), &b);
  EXPECT_EQ(root.find("A"), &a);
  EXPECT_EQ(root.find("a"), nullptr);
  // A trailing or doubled slash makes an empty name, which matches no child and is not skipped.
  EXPECT_EQ(root.find("A/"), nullptr);
  EXPECT_EQ(root.find("A//Text (TMP)"), nullptr);
  EXPECT_EQ(root.find("Missing/Text (TMP)"), nullptr);
}

TEST_F(GameObjectTest, ParentChangeKeepsWorldPoseOrLocalPose) {
  GameObject& mover = GameObject::create("mover");
  mover.transform().setLocalPosition({1, 2, 3});
  GameObject& holder = GameObject::create("holder");
  holder.transform().setLocalPosition({10, 0, 0});
  holder.transform().setLocalScale({2, 2, 2});

  mover.transform().setParent(&holder.transform(), true);
  const Vec3 world = mover.transform().position();
  EXPECT_NEAR(world.x, 1, 1e-5);
  EXPECT_NEAR(world.y, 2, 1e-5);
  // Keeping the world position means solving 10 + 2 * x = 1 for the holder's offset and scale,
  // which gives -4.5.
  EXPECT_NEAR(mover.transform().localPosition().x, -4.5f, 1e-5);

  mover.transform().setParent(nullptr, true);
  mover.transform().setLocalPosition({1, 0, 0});
  mover.transform().setParent(&holder.transform(), false);
  // Here the local position of 1 is kept instead, so the object moves in the world to 10 + 2 * 1 =
  // 12.
  EXPECT_NEAR(mover.transform().position().x, 12, 1e-5);
}

TEST_F(GameObjectTest, WorldRotationFollowsEveryTurnAboveOnceRead) {
  GameObject& base = GameObject::create("base");
  GameObject& arm = GameObject::create("arm", &base.transform());
  GameObject& hand = GameObject::create("hand", &arm.transform());
  arm.transform().setLocalEulerAngles({0, 90, 0});
  // Reads the world rotation anew after each change. Reading between the changes matters: a stored
  // value that was not refreshed would show up as the previous angle.
  const auto yaw = [&] { return eng::eulerFromQuat(hand.transform().rotation()).y; };
  EXPECT_NEAR(yaw(), 90, 1e-3);
  base.transform().setLocalEulerAngles({0, 45, 0});
  // The turn two levels up adds to the arm's: 45 + 90 = 135.
  EXPECT_NEAR(yaw(), 135, 1e-3);
  // The local rotation is kept, and the hand has none of its own, so only the base's 45 remains.
  hand.transform().setParent(&base.transform(), false);
  EXPECT_NEAR(yaw(), 45, 1e-3);
  hand.transform().setRotation(eng::quatFromEuler({0, 10, 0}));
  EXPECT_NEAR(yaw(), 10, 1e-3);
  // Setting the world yaw to 10 under a base at 45 needs a local yaw of -35, read back as 325.
  EXPECT_NEAR(eng::eulerFromQuat(hand.transform().localRotation()).y, 325, 1e-3);
}

// Takes its own object out of the tree as it wakes, so that its next sibling moves into its place.
struct Leaver : eng::Component {
  void onEnable() override {
    g_trace.push_back("leaver.enable");
    transform().setParent(nullptr, false);
  }
};

// The leaver's hook shortens the list of children while that list is being woken. A plain walk by
// index would go on to index 1 after "next" had slipped into index 0, and so would miss it.
TEST_F(GameObjectTest, WakingATreeWhoseHookMovesAChildOutSkipsNoneOfTheOthers) {
  GameObject& root = GameObject::create("root");
  // Built while asleep, so that create and enable wait until the whole tree and its tags are in
  // place.
  root.setActive(false);
  GameObject& leaver = GameObject::create("leaver", &root.transform());
  GameObject& next = GameObject::create("next", &root.transform());
  GameObject& last = GameObject::create("last", &root.transform());
  leaver.addComponent<Leaver>();
  next.addComponent<Probe>().tag = "next";
  last.addComponent<Probe>().tag = "last";
  root.setActive(true);
  EXPECT_TRUE(next.activeInHierarchy());
  EXPECT_EQ(g_trace, (std::vector<std::string>{"leaver.enable", "next.create", "next.enable", "last.create",
                                               "last.enable"}));
}

TEST_F(GameObjectTest, SiblingOrderCanBeChanged) {
  GameObject& root = GameObject::create("root");
  GameObject& a = GameObject::create("a", &root.transform());
  GameObject& b = GameObject::create("b", &root.transform());
  GameObject& c = GameObject::create("c", &root.transform());
  // Starting from a, b, c, this gives b, c, a, and the next line gives c, b, a.
  a.transform().setAsLastSibling();
  c.transform().setAsFirstSibling();
  EXPECT_EQ(root.transform().child(0), &c.transform());
  EXPECT_EQ(root.transform().child(1), &b.transform());
  EXPECT_EQ(root.transform().child(2), &a.transform());
  EXPECT_EQ(a.transform().siblingIndex(), 2);
}

TEST_F(GameObjectTest, InstantiateCopiesTheTreeRunsHooksInsideAndRemapsReferences) {
  GameObject& original = GameObject::create("Row");
  GameObject& icon = GameObject::create("icon", &original.transform());
  icon.setActive(false);
  // The reference points inside the tree being copied, which is the case remap exists for.
  original.addComponent<Pointer>().target = &icon;
  original.addComponent<Probe>().tag = "row";
  g_trace.clear();

  GameObject& copy = GameObject::instantiate(original, nullptr);
  EXPECT_EQ(copy.name(), "Row(Clone)");
  // The trace says "row" and not the default "p", so fields are copied before the new component's
  // create hook runs.
  EXPECT_EQ(g_trace, (std::vector<std::string>{"row.create", "row.enable"}));
  GameObject* copiedIcon = copy.find("icon");
  ASSERT_NE(copiedIcon, nullptr);
  EXPECT_NE(copiedIcon, &icon);
  EXPECT_FALSE(copiedIcon->activeSelf());
  // Without the remap the copy would still point at the original's icon.
  EXPECT_EQ(copy.getComponent<Pointer>()->target, copiedIcon);
}

TEST_F(GameObjectTest, DestroyedObjectsReadAsGoneAtOnce) {
  GameObject& go = GameObject::create("go");
  Probe& probe = go.addComponent<Probe>();
  eng::WeakRef<Probe> ref(&probe);
  g_trace.clear();
  // Both hooks run within this call, and the weak reference and the type search no longer see the
  // component afterwards. The references go and probe must not be used from here on.
  GameObject::destroy(go);
  EXPECT_FALSE(ref.alive());
  EXPECT_EQ(g_trace, (std::vector<std::string>{"p.disable", "p.destroy"}));
  EXPECT_EQ(eng::Scene::main().findFirstOfType<Probe>(false), nullptr);
  // The object count is read only after a frame has passed.
  frame();
  EXPECT_EQ(eng::Scene::main().objectCount(), 0u);
}

TEST_F(GameObjectTest, GetOrAddAddsOnlyWhenMissing) {
  GameObject& go = GameObject::create("go");
  Probe& first = go.getOrAddComponent<Probe>();
  EXPECT_EQ(&go.getOrAddComponent<Probe>(), &first);
  // The count is 1, so the transform every object has is not listed among its components.
  EXPECT_EQ(go.components().size(), 1u);
}

TEST_F(GameObjectTest, AFailingHookIsLoggedAndTheFrameGoesOn) {
  struct Faulty : eng::Component {
    void onUpdate() override { throw std::runtime_error("bad data"); }
  };
  GameObject& go = GameObject::create("go");
  // Added before the probe, so its exception comes first and the probe's update shows that the
  // walk went on.
  go.addComponent<Faulty>();
  go.addComponent<Probe>();
  eng::log::Capture log;
  frame();
  EXPECT_TRUE(log.containsPart("bad data"));
  EXPECT_NE(std::find(g_trace.begin(), g_trace.end(), "p.update"), g_trace.end());
}

// A field missing from the template leaves the speed at 0.
struct Spinner : eng::Component {
  float speed = 0;
  void load(const eng::Json& fields) override { speed = fields.value("speed", 0.0f); }
};

TEST_F(GameObjectTest, TemplatesNameComponentsAndSkipUnknownOnes) {
  // The type has to be registered before parsing, as that is when component names are looked up
  // and unknown ones reported.
  eng::ComponentRegistry::instance().add<Spinner>("Spinner");
  eng::log::Capture log;
  auto t = eng::Template::parse(R"({
    "name": "Env", "position": [1, 2, 3],
    "components": [{"type": "Spinner", "speed": 2.5}, {"type": "NoSuchThing"}],
    "children": [{"name": "Light", "active": false, "rotation": [0, 90, 0]}]
  })", "test");
  ASSERT_NE(t, nullptr);
  EXPECT_TRUE(log.containsPart("unknown component 'NoSuchThing'"));
  // The template's root serves as the original of an ordinary copy, which is why the name gains
  // "(Clone)".
  GameObject& env = GameObject::instantiate(*t->root(), nullptr);
  EXPECT_EQ(env.name(), "Env(Clone)");
  ASSERT_NE(env.getComponent<Spinner>(), nullptr);
  EXPECT_EQ(env.getComponent<Spinner>()->speed, 2.5f);
  EXPECT_FLOAT_EQ(env.transform().position().z, 3);
  GameObject* light = env.find("Light");
  ASSERT_NE(light, nullptr);
  EXPECT_FALSE(light->activeSelf());
  EXPECT_NEAR(light->transform().localEulerAngles().y, 90, 1e-3);
}

TEST_F(GameObjectTest, MalformedTemplateGivesNothing) {
  eng::log::Capture log;
  EXPECT_EQ(eng::Template::parse("{ not json", "broken"), nullptr);
  // This is valid JSON, but a list rather than an object, so it is refused in the same way: null
  // and one error.
  EXPECT_EQ(eng::Template::parse("[1, 2]", "list"), nullptr);
  EXPECT_EQ(log.count(eng::log::Level::Error), 2u);
}

// Components only: no hooks of their own, a start hook, and start and update hooks.
struct Still : eng::Component {};
struct StartsOnly : eng::Component {
  void onStart() override { g_trace.push_back("starts-only.start"); }
};

// Frame hooks follow the order in which components were created, not the order in which they woke.
// The late object sits between the other two and keeps that place although it wakes two frames
// after them.
TEST_F(GameObjectTest, FrameHooksRunInCreationOrderWhenObjectsWakeLate) {
  GameObject& early = GameObject::create("early");
  early.addComponent<Probe>().tag = "a";
  early.addComponent<Still>();
  GameObject& late = GameObject::create("late");
  late.setActive(false);
  late.addComponent<Probe>().tag = "b";
  late.addComponent<StartsOnly>();
  GameObject& last = GameObject::create("last");
  last.addComponent<Probe>().tag = "c";
  frame();
  frame();
  late.setActive(true);
  // Drops the create and enable calls of the waking, leaving only what the frame itself runs.
  g_trace.clear();
  frame();
  // The pending starts run ahead of all the updates, including that of "a", which was created
  // earlier.
  EXPECT_EQ(g_trace, (std::vector<std::string>{"b.start", "starts-only.start", "a.update", "b.update", "c.update"}));
  late.setActive(false);
  g_trace.clear();
  frame();
  EXPECT_EQ(g_trace, (std::vector<std::string>{"a.update", "c.update"}));
}

// Sleeping components leave the update walk; woken, they update in their creation place, once a frame. One
// woken by an update that comes before it updates in that same frame; one that comes after does not.
TEST_F(GameObjectTest, WokenComponentsUpdateOnceInTheirCreationPlace) {
  // Wakes the listed objects from inside its own update, after recording that update. The list is
  // emptied so that this happens once.
  struct Waker : Probe {
    std::vector<GameObject*> wake;
    void onUpdate() override {
      Probe::onUpdate();
      for (GameObject* o : wake) o->setActive(true);
      wake.clear();
    }
  };
  GameObject& first = GameObject::create("first");
  first.addComponent<Probe>().tag = "a";
  GameObject& waker = GameObject::create("waker");
  Waker& w = waker.addComponent<Waker>();
  w.tag = "w";
  GameObject& last = GameObject::create("last");
  last.addComponent<Probe>().tag = "c";
  frame();
  for (GameObject* o : {&first, &last}) o->setActive(false);
  // Frames pass while both are asleep, so that they have left the update walk before being woken.
  frame();
  frame();
  g_trace.clear();
  w.wake = {&first, &last};
  frame();
  // "a" was created before the waker, so its turn has already gone by and it only gets its enable.
  // "c" comes after the waker and still updates in this frame.
  EXPECT_EQ(g_trace, (std::vector<std::string>{"w.update", "a.enable", "c.enable", "c.update"}));
  g_trace.clear();
  // Switching off and on twice within a frame must not enter the component twice in the walk:
  // there are two pairs of hooks but a single update.
  for (int i = 0; i < 2; ++i) {
    last.setActive(false);
    last.setActive(true);
  }
  frame();
  EXPECT_EQ(g_trace, (std::vector<std::string>{"c.disable", "c.enable", "c.disable", "c.enable", "a.update",
                                               "w.update", "c.update"}));
}

} // namespace
