/*
 * Checks the reuse of pooled objects and the timing of delayed actions. ObjectPool hands out
 * copies of a template with Get and takes them back with Recycle, keeping idle ones under the
 * copy's name. TimeDelayCtrl keeps its delays in slots that are reused once they have fired, and
 * the frames that the tests step move them on. Both are singletons, so the fixture resets them
 * around each test and calls Init on the pool before use. TimeIntervalProxy is updated by hand and
 * needs neither.
 */
#include "game/core/ObjectPool.h"
#include "game/core/TimeDelayCtrl.h"

#include "engine/core/Assets.h"
#include "engine/scene/Transform.h"

#include "../../engine/scene/SceneFixture.h"

#include <vector>

namespace {

class PoolTest : public SceneTest {
protected:
  void SetUp() override {
    SceneTest::SetUp();
    ISingleton::ResetAll();
    eng::assets::setRoot(SCOOPWORKS_SOURCE_ASSETS);
    ObjectPool::Instance().Init();
  }
  void TearDown() override {
    // Undoes SetUp in reverse: the singletons go while the scene holding their objects still
    // exists.
    ISingleton::ResetAll();
    SceneTest::TearDown();
  }
};

TEST_F(PoolTest, ARecycledCopyIsHandedOutAgainActiveAndNamed) {
  ObjectPool& pool = ObjectPool::Instance();
  eng::GameObject* first = pool.Get("Env", false);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->name(), "Env(Clone)");
  EXPECT_EQ(first->transform().parent(), pool.PoolTrans());

  pool.Recycle(first, true);
  EXPECT_FALSE(first->activeSelf());
  // Idle copies are counted under the name of the copy, "Env(Clone)", and not under the "Env" that
  // Get takes.
  EXPECT_EQ(pool.IdleCount("Env(Clone)"), 1u);

  eng::GameObject* second = pool.Get("Env", false);
  EXPECT_EQ(second, first);
  EXPECT_TRUE(second->activeSelf());
  EXPECT_EQ(pool.IdleCount("Env(Clone)"), 0u);
}

TEST_F(PoolTest, RecyclingTwiceDoesNotHandTheSameObjectToTwoCallers) {
  ObjectPool& pool = ObjectPool::Instance();
  eng::GameObject* copy = pool.Get("Env", false);
  pool.Recycle(copy, true);
  pool.Recycle(copy, true);
  EXPECT_EQ(pool.IdleCount("Env(Clone)"), 1u);
  // The first Get takes the one idle copy and the second has to make a new one. Had the copy been
  // listed twice, both callers would share one object.
  eng::GameObject* a = pool.Get("Env", false);
  eng::GameObject* b = pool.Get("Env", false);
  EXPECT_NE(a, b);
}

TEST_F(PoolTest, ResetPositionPlacesTheCopyAtItsParentsOrigin) {
  ObjectPool& pool = ObjectPool::Instance();
  eng::GameObject* copy = pool.Get("Env", false);
  // Moved off the origin first, so that the reused copy shows whether Get with true resets its
  // position.
  copy->transform().setLocalPosition({3, 4, 5});
  pool.Recycle(copy, true);
  eng::GameObject* again = pool.Get("Env", true);
  EXPECT_EQ(again->transform().localPosition(), eng::Vec3(0, 0, 0));
}

TEST_F(PoolTest, AMissingOrEscapingTemplateGivesNoObjectAndItsError) {
  ObjectPool& pool = ObjectPool::Instance();
  // One name that doesn't exist, then three that try to leave the prefab folder: by a parent step,
  // an absolute path and a backslash. They must fail in the same way, with a null result and a
  // logged error.
  for (const char* name : {"NoSuchThing", "../CMakeLists", "/etc/passwd", "a\\b"}) {
    eng::log::Capture capture;
    EXPECT_EQ(pool.Get(name, false), nullptr) << name;
    EXPECT_TRUE(capture.containsPart("Failed Load_UIPrefab from Prefab/")) << name;
  }
}

TEST_F(PoolTest, AnIdleCopyDestroyedMeanwhileIsSkipped) {
  ObjectPool& pool = ObjectPool::Instance();
  eng::GameObject* copy = pool.Get("Env", false);
  pool.Recycle(copy, true);
  // The pool isn't told of this, so its idle list still names the copy when the next Get looks
  // there.
  eng::GameObject::destroy(*copy);
  frame();
  eng::GameObject* fresh = pool.Get("Env", false);
  ASSERT_NE(fresh, nullptr);
  EXPECT_TRUE(fresh->activeSelf());
}

using DelayTest = PoolTest;

TEST_F(DelayTest, AZeroDelayFiresOnTheNextFrameNotAtOnce) {
  int calls = 0;
  TimeDelayCtrl::Instance().AddDelay(0.0f, [&] { ++calls; });
  EXPECT_EQ(calls, 0);
  frame();
  EXPECT_EQ(calls, 1);
  frame();
  EXPECT_EQ(calls, 1);
}

TEST_F(DelayTest, BusySlotsAppendAndFinishedSlotsAreReused) {
  TimeDelayCtrl& ctrl = TimeDelayCtrl::Instance();
  std::vector<int> fired;
  TimeDelayProxy* a = ctrl.AddDelay(0.05f, [&] { fired.push_back(1); });
  TimeDelayProxy* b = ctrl.AddDelay(1.0f, [&] { fired.push_back(2); });
  EXPECT_NE(a, b);
  EXPECT_EQ(ctrl.SlotCount(), 2u);
  // Four frames are enough for 0.05 s but not for 1 s, so b keeps its slot busy.
  for (int i = 0; i < 4; ++i) frame();
  EXPECT_EQ(fired, std::vector<int>{1});
  TimeDelayProxy* c = ctrl.AddDelay(0.0f, [&] { fired.push_back(3); });
  // The finished slot comes back under the same pointer. A pointer kept after its delay has fired
  // may therefore stand for a later delay.
  EXPECT_EQ(c, a);
  EXPECT_EQ(ctrl.SlotCount(), 2u);
}

TEST_F(DelayTest, ADelayAddedFromInsideAnActionTakesAnotherSlotAndRunsInTheSameFrame) {
  TimeDelayCtrl& ctrl = TimeDelayCtrl::Instance();
  std::vector<int> fired;
  ctrl.AddDelay(0.0f, [&] {
    fired.push_back(1);
    // The outer slot is still busy while its action runs, so this call appends a second slot. The
    // pass over the slots must cope with that growth, and it reaches the new slot before the frame
    // ends.
    ctrl.AddDelay(0.0f, [&] { fired.push_back(2); });
  });
  frame();
  EXPECT_EQ(fired, (std::vector<int>{1, 2}));
  EXPECT_EQ(ctrl.SlotCount(), 2u);
}

TEST_F(DelayTest, AStoppedDelayNeverFires) {
  int calls = 0;
  TimeDelayProxy* d = TimeDelayCtrl::Instance().AddDelay(0.0f, [&] { ++calls; });
  // Stopped before any frame has run, so even a delay of zero is still pending here.
  TimeDelayCtrl::Instance().StopDelay(d);
  frame();
  EXPECT_EQ(calls, 0);
}

TEST(TimeIntervalProxyTest, OpensAfterTheIntervalAndWaitsForTheOwnerToClose) {
  eng::Time::reset();
  TimeIntervalProxy gate(0.5f, false);
  for (int i = 0; i < 2; ++i) {
    eng::Time::beginFrame(0.3f);
    gate.m_Update();
  }
  EXPECT_TRUE(gate.CanCheck);
  // The timer goes 0.3, then 0.6, which passes 0.5 and opens the gate. It restarts from 0 and not
  // from the extra 0.1, so the single 0.3 s frame after closing isn't enough to open it again.
  EXPECT_EQ(gate.timer, 0.0f);
  gate.CanCheck = false;
  eng::Time::beginFrame(0.3f);
  gate.m_Update();
  EXPECT_FALSE(gate.CanCheck);
}

} // namespace
