#include "MotionFixture.h"

#include "game/model/FactoryInfo.h"
#include "game/scene/BurstIceCream.h"

#include "engine/fx/ParticleEffect.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>

namespace {

using eng::Vec3;

bool Near(Vec3 a, Vec3 b, float eps = 1e-4f) { return glm::length(a - b) < eps; }

class BoxTest : public MotionTest {
protected:
  void SetUp() override {
    MotionTest::SetUp();
    Big().SetData(nullptr);
  }
  // Launches count ice creams together and runs until each has been counted into the box or has left it.
  std::vector<IceCreamProxy*> Fill(int count) {
    std::vector<IceCreamProxy*> ices;
    for (int i = 0; i < count; ++i) ices.push_back(Launch());
    RunUntil([&] {
      return std::all_of(ices.begin(), ices.end(),
                         [](const IceCreamProxy* ice) { return ice->State() >= IceCreamState::ToBox; });
    });
    return ices;
  }
};

TEST_F(BoxTest, SlotsFillAlongZThenXThenUpwards) {
  // Slot 0 ("StartPoint") is at (0.3, 0.9, -0.3); 0.44 apart along -z, 0.4 along -x, layers 0.8 up.
  struct Slot {
    int index;
    Vec3 world;
  };
  const Slot slots[] = {{0, {0.3f, 0.9f, -0.3f}},   {1, {0.3f, 0.9f, -0.74f}},  {4, {-0.1f, 0.9f, -0.3f}},
                        {19, {-1.3f, 0.9f, -1.62f}}, {20, {0.3f, 1.7f, -0.3f}},  {39, {-1.3f, 1.7f, -1.62f}}};
  std::vector<Vec3> given;
  for (int i = 0; i < 40; ++i) {
    given.push_back(Box().GetIceCreamPutPos());
    if (i < 39) Box().AddIceCream(floor->GetIceCream(1));
  }
  for (const Slot& s : slots) EXPECT_TRUE(Near(given[static_cast<std::size_t>(s.index)], s.world)) << s.index;
}

TEST_F(BoxTest, AFullBoxEmptiesIntoTheBigIceCreamLastArrivalFirst) {
  const std::vector<IceCreamProxy*> first39 = Fill(39);
  ASSERT_EQ(Box().PointIndex(), 39);
  const std::vector<IceCreamProxy*> arrivals = Box().IceCreamList();
  Run(0.5f);  // every jump into the box has landed
  IceCreamProxy* fortieth = Launch();
  // Each takes off for the big ice cream from the ground, after the last hop has landed.
  std::vector<IceCreamProxy*> all = first39;
  all.push_back(fortieth);
  std::vector<float> takeOffHeights;
  std::vector<IceCreamState> was(all.size(), IceCreamState::None);
  watch = [&] {
    for (std::size_t i = 0; i < all.size(); ++i) {
      if (was[i] == IceCreamState::ToMergeBig && all[i]->State() == IceCreamState::ToMerge)
        takeOffHeights.push_back(all[i]->ItemGO().transform().position().y);
      was[i] = all[i]->State();
    }
  };
  ASSERT_TRUE(RunUntil([&] { return fortieth->State() != IceCreamState::OnBottomTrans &&
                                    fortieth->State() >= IceCreamState::ToBox; }));

  // The 40th goes straight on, without jumping into the box, while it still shrinks to the box scale.
  EXPECT_EQ(fortieth->State(), IceCreamState::ToMergeBig);
  for (IceCreamProxy* ice : first39) EXPECT_EQ(ice->State(), IceCreamState::ToMergeBig);
  EXPECT_EQ(Box().PointIndex(), 0);
  EXPECT_TRUE(Box().IceCreamList().empty());
  const Vec3 lying = arrivals.front()->ItemGO().transform().position();
  Run(0.4f);
  EXPECT_EQ(fortieth->State(), IceCreamState::ToMergeBig);
  EXPECT_NEAR(fortieth->ItemGO().transform().localScale().x, 0.7f, 1e-4f);

  // The first to arrive leaves last, 3.9 s later; until then it lies where it was.
  Run(3.4f);
  EXPECT_TRUE(Near(arrivals.front()->ItemGO().transform().position(), lying));
  Run(0.3f);
  EXPECT_FALSE(Near(arrivals.front()->ItemGO().transform().position(), lying));

  ASSERT_TRUE(RunUntil([&] { return Big().IceCreamCount() == 40; }));
  ASSERT_EQ(takeOffHeights.size(), 40u);
  for (float y : takeOffHeights) EXPECT_LT(y, 0.5f + 0.1f);
  EXPECT_EQ(floor->IceCreamsInUse(), 0u);  // each merged one went back to its floor
  Run(0.5f);
  EXPECT_NEAR(Big().CurBigIceCream()->transform().localScale().x, 1.4f, 1e-4f);
}

TEST_F(BoxTest, ACollectionClearsTheBoxAndPlaysTheMoneyEffect) {
  const std::vector<IceCreamProxy*> ices = Fill(39);
  const eng::fx::ParticleEffect* money = factory->ItemGO().findComponent<eng::fx::ParticleEffect>("IceCreamBox/FX_money");
  ASSERT_NE(money, nullptr);
  ASSERT_FALSE(money->playing());
  Box().CollectClear();
  EXPECT_TRUE(money->playing());
  for (IceCreamProxy* ice : ices) EXPECT_EQ(ice->State(), IceCreamState::None);
  EXPECT_EQ(floor->IceCreamsInUse(), 0u);
  EXPECT_EQ(Box().PointIndex(), 0);
}

// The big ice creams of a factory whose two lowest floors of three are open.
class BigIceCreamTest : public MotionTest {
protected:
  void SetUp() override {
    MotionTest::SetUp();
    for (int id = 1; id <= 3; ++id) {
      RefFloor& row = rows.emplace_back();
      row.FloorID = id;
      row.Factory = 1;
      row.FactoryType = FactoryType::IceCreamMachine;
    }
    std::vector<const RefFloor*> rowList;
    for (const RefFloor& row : rows) rowList.push_back(&row);
    model = std::make_unique<FactoryInfo>(1, rowList);
    for (int id = 1; id <= 2; ++id) model->GetFloorInfoFromID(id)->State = FloorState::Unlock;
    Big().SetData(model.get());
  }
  void TearDown() override {
    model.reset();
    MotionTest::TearDown();
  }
  void Merge(int times) {
    for (int i = 0; i < times; ++i) Big().IceCreamMerge();
  }
  static std::size_t IdlePieces() {
    return ObjectPool::Instance().IdleCount("IceCream_1(Clone)") + ObjectPool::Instance().IdleCount("IceCream_2(Clone)");
  }
  static std::size_t IdleBig() { return ObjectPool::Instance().IdleCount("BigIceCream(Clone)"); }

  std::deque<RefFloor> rows;
  std::unique_ptr<FactoryInfo> model;
};

TEST_F(BigIceCreamTest, MergesGrowItUntilItMovesToADisplayPlace) {
  const Vec3 mergePoint{1.6f, 0.5f, -0.6f};
  struct Step {
    int merges;           // in all so far
    std::size_t bigOnes;  // big ice creams standing
    int count;            // merges into the current one
    float scale;          // of the current one, settled
  };
  const Step steps[] = {{1, 1, 1, 1.01f}, {50, 1, 50, 1.5f}, {100, 2, 0, 0.0f}, {150, 2, 50, 1.5f},
                        {200, 3, 0, 0.0f}, {300, 3, 100, 2.0f}, {350, 3, 150, 2.0f}};
  int done = 0;
  for (const Step& s : steps) {
    Merge(s.merges - done);
    done = s.merges;
    Run(0.5f);
    EXPECT_EQ(Big().BigIceCreamList().size(), s.bigOnes) << s.merges;
    EXPECT_EQ(Big().IceCreamCount(), s.count) << s.merges;
    EXPECT_NEAR(Big().CurBigIceCream()->transform().localScale().x, s.scale, 1e-4f) << s.merges;
    EXPECT_TRUE(Near(Big().CurBigIceCream()->transform().position(), mergePoint)) << s.merges;
  }
  Run(2.0f);  // the finished ones have reached their places: the last child first, then the one before
  const auto& list = Big().BigIceCreamList();
  EXPECT_TRUE(Near(list[0]->transform().position(), {2.7f, 0.5f, 0.4f}));
  EXPECT_TRUE(Near(list[1]->transform().position(), {2.7f, 0.5f, -1.0f}));
  EXPECT_NEAR(list[0]->transform().localScale().x, 2.0f, 1e-4f);
}

TEST_F(BigIceCreamTest, LayersShowByTheFloorsOpen) {
  Merge(1);
  const eng::GameObject& big = *Big().CurBigIceCream();
  EXPECT_TRUE(big.find("cone_1")->activeSelf());
  EXPECT_TRUE(big.find("scoop_2")->activeSelf());
  EXPECT_FALSE(big.find("cherry_3")->activeSelf());
}

TEST_F(BigIceCreamTest, ACollectionBurstsEveryBigIceCreamIntoPieces) {
  Merge(207);  // two finished ones and a current one with 7 merges
  Run(2.0f);
  const std::vector<eng::GameObject*> before = Big().BigIceCreamList();
  ASSERT_EQ(before.size(), 3u);
  ASSERT_TRUE(Big().HasBigIceCream());
  const eng::Random gameBefore = eng::gameRandom();

  Big().BigIceCreamBurst();
  std::vector<BurstIceCream*> pieces;
  factory->ItemGO().find("BigIceCream/IceCreamRoot")->getComponentsInChildren(pieces, true);
  EXPECT_EQ(pieces.size(), 15u + 15u + 7u);
  EXPECT_EQ(Big().BigIceCreamList().size(), 1u);  // a fresh, empty current one
  EXPECT_EQ(Big().IceCreamCount(), 0);
  EXPECT_FALSE(Big().HasBigIceCream());

  // The current one goes at its 7th piece (0.3 s), the finished ones at their 15th (0.7 s).
  Run(0.2f);
  for (eng::GameObject* big : before) EXPECT_TRUE(big->activeSelf());
  EXPECT_LT(before[0]->transform().localScale().x, 2.0f);  // squashed a little smaller by each piece
  Run(0.2f);
  EXPECT_FALSE(before[2]->activeSelf());
  EXPECT_TRUE(before[0]->activeSelf());
  Run(0.4f);
  EXPECT_FALSE(before[0]->activeSelf());
  EXPECT_FALSE(before[1]->activeSelf());

  // The pieces hop away past x = 10 and go back to the pool.
  ASSERT_TRUE(RunUntil([&] { return IdlePieces() == 37u; }, 10.0f));
  eng::Random gameAfter = eng::gameRandom();
  EXPECT_EQ(gameAfter.next(), eng::Random(gameBefore).next()) << "the burst drew from the game stream";
}

TEST_F(BigIceCreamTest, AnEmptyCurrentOneGoesBackToThePoolAndReShowingKeepsIt) {
  eng::GameObject* current = Big().CurBigIceCream();
  Big().SetData(model.get());  // the factory shown again
  EXPECT_EQ(Big().BigIceCreamList().size(), 1u);
  EXPECT_EQ(Big().CurBigIceCream(), current);

  Merge(100);  // one finished, and a new current one with no merge
  eng::GameObject* empty = Big().CurBigIceCream();
  Big().BigIceCreamBurst();
  // The empty one went back to the pool and was taken again as the fresh current one.
  EXPECT_EQ(Big().CurBigIceCream(), empty);
  EXPECT_EQ(IdleBig(), 0u);
  EXPECT_EQ(Big().BigIceCreamList().size(), 1u);
}

} // namespace
