// Building, switching and re-showing factory views; the portal; a factory whose template is missing.
#include "game/core/ObjectPool.h"
#include "game/core/Send.h"
#include "game/scene/BigIceCreamView.h"

#include "engine/core/Log.h"

#include "ViewsFixture.h"

namespace {

class FactorySwitch : public ViewsTest {
protected:
  void SetUp() override {
    ViewsTest::SetUp();
    for (int id = 1; id <= 3; ++id) OpenFloor(1, id);
    OpenFloor(2, 11);
    OpenFloor(3, 21);
    Start();
  }
};

TEST_F(FactorySwitch, TwoPressesWithinTheSlideSwitchOnceAndTheViewSeenBeforeIsReused) {
  FactoryView* first = Current();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(Floor(1)->ItemGO().transform().parent(), first->FloorParent()->child(0));

  Send::SendMsg(SendType::NextFactory);
  Run(0.1f);
  Send::SendMsg(SendType::NextFactory);  // still sliding: ignored
  EXPECT_EQ(FactoryMgr::Instance().CurFactoryID(), 2);
  Run(0.2f);
  EXPECT_FALSE(Views().InChange());
  EXPECT_EQ(FactoryMgr::Instance().CurFactoryID(), 2);
  EXPECT_FALSE(first->ItemGO().activeSelf());
  EXPECT_FLOAT_EQ(Current()->ItemGO().transform().position().x, 0.0f);
  EXPECT_EQ(Current()->FloorViews().size(), 1u);

  Send::SendMsg(SendType::PreFactory);
  Run(0.3f);
  EXPECT_EQ(Current(), first);
  EXPECT_EQ(Views().FactoryViews().size(), 2u);
  EXPECT_EQ(first->FloorViews().size(), 3u);
  EXPECT_EQ(first->AllFloorViews().size(), 3u);  // the floor views were taken again, not built anew
  EXPECT_EQ(first->BigIceView()->BigIceCreamList().size(), 1u);  // the re-show keeps its one current big ice cream
  for (int id = 1; id <= 3; ++id) EXPECT_EQ(Floor(id)->State(), ItemState::InUse);
}

// No floor view, product view or big ice cream is built again for a factory shown before, and the ice
// creams of its floors are taken from their free lists. How many ice creams stand at once creeps up to a
// high-water mark with the timing of the box; a leak would add the ice creams in flight every round.
TEST_F(FactorySwitch, ThePoolsReturnToTheirSteadySizeAfterASwitchAndBack) {
  const auto visit = [&](SendType press) {
    Send::SendMsg(press);
    Run(60.0f);  // the box fills and empties into the big ice cream
    Send::SendMsg(SendType::FactoryCoinCollect);
    Run(10.0f);
  };
  const auto owned = [] {
    const FactoryViewMgr::Counts c = Views().GetCounts();
    std::size_t big = 0;
    for (const auto& [id, view] : Views().FactoryViews()) big += view->BigIceView()->BigIceCreamList().size();
    return std::vector<std::size_t>{c.factoryViews, c.floorViews, c.productViews, big};
  };
  for (int round = 0; round < 2; ++round) visit(SendType::NextFactory), visit(SendType::PreFactory);
  const std::vector<std::size_t> steady = owned();
  const std::size_t iceCreams = Views().GetCounts().iceCreams;
  for (int round = 0; round < 3; ++round) {
    visit(SendType::NextFactory);
    visit(SendType::PreFactory);
    EXPECT_EQ(owned(), steady) << "round " << round;
  }
  EXPECT_LE(Views().GetCounts().iceCreams, iceCreams + 3);
}

TEST_F(FactorySwitch, ThePortalShowsOverTheFactoryAndTheNextPressOnlyClosesIt) {
  Send::SendMsg(SendType::ShowPortal);
  ASSERT_NE(Views().Portal("Portal_100"), nullptr);
  EXPECT_TRUE(Views().Portal("Portal_100")->activeSelf());
  EXPECT_TRUE(FactoryMgr::Instance().InPortal);
  Send::SendMsg(SendType::NextFactory);
  EXPECT_FALSE(FactoryMgr::Instance().InPortal);
  EXPECT_FALSE(Views().Portal("Portal_100")->activeSelf());
  EXPECT_EQ(FactoryMgr::Instance().CurFactoryID(), 1);

  eng::log::Capture log;
  Views().SetPortal("Portal_999");  // no such template: kept as none and never shown
  EXPECT_EQ(Views().Portal("Portal_999"), nullptr);
  Views().SetPortal("Portal_999");
  EXPECT_TRUE(log.containsPart("Portal/Portal_999"));
}

TEST_F(ViewsTest, AFactoryWhoseTemplateIsMissingShowsTheDefaultOne) {
  eng::assets::setRoot(AssetRoot("NoSuchFactory"));
  OpenFloor(1, 1);
  eng::log::Capture log;
  Start();
  ASSERT_NE(Current(), nullptr);
  EXPECT_EQ(Current()->ItemGO().name(), "Factory_1_1(Clone)");
  EXPECT_TRUE(log.containsPart("no template NoSuchFactory"));
  Run(10.0f);
  EXPECT_GT(CurrentFactory().Coin(), 0.0);
}

} // namespace
