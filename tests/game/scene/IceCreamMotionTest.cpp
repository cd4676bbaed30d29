#include "MotionFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using eng::Vec3;

// One ice cream's life as the states change: where it is, and when.
struct Change {
  IceCreamState state;
  Vec3 local;
  Vec3 world;
  float time;
};

class IceCreamMotionTest : public MotionTest, public ::testing::WithParamInterface<bool> {
protected:
  std::vector<Change> Follow(IceCreamProxy& ice, IceCreamState until) {
    std::vector<Change> changes;
    const auto note = [&](float time) {
      const eng::Transform& t = ice.ItemGO().transform();
      changes.push_back({ice.State(), t.localPosition(), t.position(), time});
    };
    note(0.0f);
    float time = 0.0f;
    RunUntil([&] {
      if (ice.State() != changes.back().state) note(time);
      time += kFrame;
      return ice.State() == until;
    });
    return changes;
  }
};

TEST_P(IceCreamMotionTest, RidesFromTheMachineIntoTheBoxThroughEveryState) {
  const bool boost = GetParam();
  SetBoost(boost);
  const float m = boost ? 3.0f : 1.0f;
  const eng::Random gameBefore = eng::gameRandom();

  IceCreamProxy& ice = *Launch();
  const Vec3 slideStart = ice.ItemGO().transform().localPosition();
  const std::vector<Change> changes = Follow(ice, IceCreamState::InBox);

  const std::vector<IceCreamState> order{IceCreamState::ToTrans,       IceCreamState::Droping, IceCreamState::OnBottom,
                                         IceCreamState::OnBottomTrans, IceCreamState::ToBox,   IceCreamState::InBox};
  ASSERT_EQ(changes.size(), order.size());
  for (std::size_t i = 0; i < order.size(); ++i) EXPECT_EQ(changes[i].state, order[i]) << i;

  // The slide: 0.7 to the left in 0.35 s of normal speed.
  EXPECT_NEAR(glm::length(changes[1].local - (slideStart - Vec3(0.7f, 0, 0))), 0.0f, 1e-5f);
  EXPECT_NEAR(changes[1].time, 0.35f / m, kFrame);
  // The fall ends on the conveyor top, at exactly local y 3 of "IceRoot".
  EXPECT_EQ(changes[2].local.y, IceCreamProxy::landingY);
  EXPECT_FLOAT_EQ(changes[2].world.y, 0.8f);
  // The conveyor is followed parallel to itself: its last point, shifted to where the ice cream landed.
  const std::vector<Vec3>& conveyor = factory->GetBottomPath();
  const Vec3 shift = changes[2].world - conveyor.front();
  EXPECT_LT(glm::length(changes[3].world - (conveyor.back() + shift)), 0.1f);
  // The crossing ends past local x -1.5, then the jump lands in slot 0.
  EXPECT_GT(changes[4].local.x, IceCreamProxy::endX);
  EXPECT_LT(changes[3].local.x, IceCreamProxy::endX);
  EXPECT_NEAR(glm::length(changes[5].world - Vec3(0.3f, 0.9f, -0.3f)), 0.0f, 1e-4f);
  EXPECT_NEAR(changes[5].time - changes[4].time, glm::length(changes[5].world - changes[4].world) / 5.0f / m,
              2 * kFrame);

  Run(0.5f);  // the squash settles at the box scale
  EXPECT_NEAR(ice.ItemGO().transform().localScale().y, 0.7f, 1e-5f);
  EXPECT_EQ(Box().PointIndex(), 1);
  eng::Random gameAfter = eng::gameRandom();
  EXPECT_EQ(gameAfter.next(), eng::Random(gameBefore).next()) << "scene motion drew from the game stream";
}

INSTANTIATE_TEST_SUITE_P(Boost, IceCreamMotionTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& p) { return std::string(p.param ? "On" : "Off"); });

TEST_F(MotionTest, CollectionClearsOnlyWhatIsHeadingForOrInTheBox) {
  const std::vector<IceCreamProxy*> first{Launch(), Launch(), Launch()};
  ASSERT_TRUE(RunUntil([&] { return Box().PointIndex() == 3; }));
  IceCreamProxy* late = Launch();  // still sliding off the machine when the coins are collected
  Box().CollectClear();
  for (IceCreamProxy* ice : first) EXPECT_EQ(ice->State(), IceCreamState::None);
  EXPECT_EQ(Box().PointIndex(), 0);
  EXPECT_TRUE(Box().IceCreamList().empty());
  EXPECT_EQ(floor->IceCreamsInUse(), 1u);

  ASSERT_TRUE(RunUntil([&] { return late->State() == IceCreamState::InBox; }));
  EXPECT_NEAR(glm::length(late->ItemGO().transform().position() - Vec3(0.3f, 0.9f, -0.3f)), 0.0f, 1e-4f);
}

TEST_F(MotionTest, PausedIceCreamsHoldTheirTweenAndResume) {
  IceCreamProxy& ice = *Launch();
  ASSERT_TRUE(RunUntil([&] { return ice.State() == IceCreamState::ToBox; }));
  ice.Stop();
  const Vec3 held = ice.ItemGO().transform().position();
  Run(2.0f);
  EXPECT_EQ(ice.ItemGO().transform().position(), held);
  EXPECT_FALSE(ice.ItemGO().activeSelf());
  ice.Play();
  ASSERT_TRUE(RunUntil([&] { return ice.State() == IceCreamState::InBox; }, 2.0f));
  EXPECT_TRUE(ice.ItemGO().activeSelf());
}

} // namespace
