#include "game/core/ToolMgr.h"

#include "../../engine/scene/SceneFixture.h"

#include <set>

namespace {

TEST(ToolMgrTest, TimeDescTable) {
  struct Case {
    float seconds;
    bool containZero;
    const char* text;
  };
  const Case cases[] = {
      {0.0f, false, "--:--"}, {0.0f, true, "00:00"},   {65.9f, true, "01:05"},  {600.0f, true, "10:00"},
      {3725.0f, true, "62:05"}, {9.0f, false, "00:09"}, {599.0f, true, "09:59"},
  };
  for (const Case& c : cases) EXPECT_EQ(ToolMgr::Instance().GetTimeDesc(c.seconds, c.containZero), c.text) << c.seconds;
}

TEST(ToolMgrTest, RandomHelpersKeepTheirBoundsAndLogOnEmptyLists) {
  ToolMgr& tools = ToolMgr::Instance();
  eng::seedRandom(7);
  EXPECT_EQ(tools.RandomRange({5}), 5);
  std::set<int> seen;
  for (int i = 0; i < 200; ++i) seen.insert(tools.RandomRange({2, 4}));
  EXPECT_EQ(seen, (std::set<int>{2, 3, 4}));

  std::vector<int> bag{1, 2, 3};
  std::set<int> drawn;
  for (int i = 0; i < 3; ++i) drawn.insert(tools.RandomAndRemove(bag));
  EXPECT_TRUE(bag.empty());
  EXPECT_EQ(drawn, (std::set<int>{1, 2, 3}));

  eng::log::Capture capture;
  EXPECT_EQ(tools.RandomRange({}), 0);
  EXPECT_EQ(tools.RandomAndRemove(bag), 0);
  EXPECT_EQ(tools.RandomWithWeight<int>({}, {}), 0);
  EXPECT_EQ(capture.count(eng::log::Level::Error), 3u);
  EXPECT_EQ(tools.RandomWithWeight<int>({7, 8}, {1}), 7);
  EXPECT_TRUE(capture.contains(eng::log::Level::Error, "list and weight count is unique"));
}

TEST(ToolMgrTest, WeightedPickFollowsTheWeights) {
  eng::seedRandom(3);
  int heavy = 0;
  for (int i = 0; i < 1000; ++i) heavy += ToolMgr::Instance().RandomWithWeight<int>({1, 2}, {1, 9}) == 2;
  EXPECT_GT(heavy, 850);
  EXPECT_EQ(ToolMgr::Instance().RandomWithWeight<int>({1, 2}, {0, 5}), 2);
}

TEST(ToolMgrTest, LerpClampsAndCutsTowardsZero) {
  EXPECT_EQ(ToolMgr::Lerp(10, 20, -1.0f), 10);
  EXPECT_EQ(ToolMgr::Lerp(10, 20, 2.0f), 20);
  EXPECT_EQ(ToolMgr::Lerp(10, 20, 0.55f), 15);
  EXPECT_EQ(ToolMgr::Lerp(0, -10, 0.55f), -5);
  EXPECT_EQ(ToolMgr::Lerp(std::int64_t{0}, std::int64_t{3000000000}, 0.5f), 1500000000);
}

TEST(ToolMgrTest, RotationAboutACentreTakesTheFixedAxisFromTheCentre) {
  const eng::Vec3 p = ToolMgr::GetRotPos({2, 0, 9}, {1, 0, 5}, 90.0f, false);
  EXPECT_NEAR(p.x, 1.0f, 1e-5f);
  EXPECT_NEAR(p.y, 1.0f, 1e-5f);
  EXPECT_EQ(p.z, 5.0f);
  const eng::Vec3 q = ToolMgr::GetRotPos({2, 7, 0}, {1, 3, 0}, 90.0f, true);
  EXPECT_NEAR(q.x, 1.0f, 1e-5f);
  EXPECT_EQ(q.y, 3.0f);
  EXPECT_NEAR(q.z, 1.0f, 1e-5f);
  EXPECT_EQ(ToolMgr::GetPoint({0, 0, 0}, {1, 2, 0}, {2, 0, 0}, 0.5f), eng::Vec3(1, 1, 0));
}

TEST(ToolMgrTest, ColourHexIsSixUpperCaseDigits) {
  EXPECT_EQ(ToolMgr::ColorToHex({1.0f, 0.5f, 0.0f, 0.2f}), "FF8000");
}

class DelayCallBackTest : public SceneTest {
protected:
  void SetUp() override {
    SceneTest::SetUp();
    ISingleton::ResetAllForTests();
  }
};

TEST_F(DelayCallBackTest, CallsAfterTheDelayOfGameTime) {
  int calls = 0;
  ToolMgr::Instance().DelayCallBack([&] { ++calls; }, 0.25f);
  frame(0.1f);
  frame(0.1f);
  EXPECT_EQ(calls, 0);
  frame(0.1f);
  EXPECT_EQ(calls, 1);
  ToolMgr::Instance().DelayCallBack(nullptr, 0.0f);
  frame(0.1f);
  EXPECT_EQ(calls, 1);
}

} // namespace
