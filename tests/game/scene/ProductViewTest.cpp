// A product earns its floor's gain exactly once: at 150°, or on arrival when a long step jumped past it.
#include "game/core/Send.h"
#include "game/scene/ProductView.h"

#include "ViewsFixture.h"

#include <vector>

namespace {

class ProductEarning : public ViewsTest {
protected:
  void SetUp() override {
    ViewsTest::SetUp();
    OpenFloor(1, 1);
    Start();
  }
  // Earnings of the factory so far, counted in products of floor 1.
  static double Earned() { return CurrentFactory().Coin() / CurrentFactory().GetFloorInfoFromID(1)->Gain(); }
};

struct ProgressCase {
  std::vector<float> steps;  // the product's progress before each frame of the view
  bool complete;             // the product then arrives
  double earned;
};

TEST_F(ProductEarning, EarnsOnceAtOneHundredAndFiftyDegreesOrOnArrival) {
  const ProgressCase cases[] = {
      {{0.0f, 0.4f, 0.54f}, false, 0},           // 149.5°: not yet
      {{0.0f, 0.4f, 0.543f, 0.6f, 0.9f}, false, 1},  // 150.0° and beyond: once
      {{0.0f, 0.2f}, true, 1},                   // jumped from 90° to the end: paid on arrival
      {{0.0f, 0.6f, 0.99f}, true, 1},            // paid at 150°, not again on arrival
  };
  FloorInfo* floor = CurrentFactory().GetFloorInfoFromID(1);
  eng::GameObject& go = eng::GameObject::create("IceCreamRoot");
  eng::GameObject::create("IceCreamPoint", &go.transform());
  ProductView view(go, ProductType::IceCream);
  for (const ProgressCase& c : cases) {
    CurrentFactory().SetCoin(0.0);
    ProductInfo product("Product_test");
    product.SetData(floor);
    view.SetData(&product, 55, 230, 80, 130, 1, nullptr, nullptr, nullptr);
    for (const float progress : c.steps) {
      product.Progress = progress;
      view.Update();
    }
    if (c.complete) view.Complete();
    else view.ClearData(true);
    EXPECT_DOUBLE_EQ(Earned(), c.earned) << "after progress " << c.steps.back();
  }
}

// The whole frame loop at a frame length and game speed: every product that earned either arrived or is
// still on its way past 150°, and every arrival earned.
struct FrameCase {
  float frame;
  float timeScale;
  bool boost;
};

class EarningFrames : public ViewsTest, public ::testing::WithParamInterface<FrameCase> {
protected:
  static void CountEarn(MsgArgs&) { ++earns; }
  static void CountArrival(MsgArgs&) { ++arrivals; }
  static inline int earns = 0;
  static inline int arrivals = 0;
};

TEST_P(EarningFrames, EveryProductIsPaidExactlyOnce) {
  const FrameCase c = GetParam();
  for (int id = 1; id <= 3; ++id) OpenFloor(1, id);
  Start(c.frame);
  eng::Time::setTimeScale(c.timeScale);
  FactoryMgr::Instance().BoostOpen = c.boost;
  earns = arrivals = 0;
  Send::RegisterMsg(SendType::FloorEarnCoin, BroadcastCallBack(&CountEarn));
  Send::RegisterMsg(SendType::ProductMoveComplete, BroadcastCallBack(&CountArrival));
  Run(60.0f);
  int earnedOnTheWay = 0;
  for (int id = 1; id <= 3; ++id)
    for (const ProductView* view : Floor(id)->ProductViewsInUse()) earnedOnTheWay += view->HasEarned() ? 1 : 0;
  EXPECT_GT(arrivals, 20);
  EXPECT_EQ(earns, arrivals + earnedOnTheWay);
  EXPECT_GT(CurrentFactory().Coin(), 0.0);
  Send::UnregisterMsg(SendType::FloorEarnCoin, BroadcastCallBack(&CountEarn));
  Send::UnregisterMsg(SendType::ProductMoveComplete, BroadcastCallBack(&CountArrival));
}

INSTANTIATE_TEST_SUITE_P(FrameLengths, EarningFrames,
                         ::testing::Values(FrameCase{1.0f / 60.0f, 1.0f, false}, FrameCase{0.25f, 1.0f, false},
                                           FrameCase{1.0f / 3.0f, 1.0f, true}, FrameCase{1.0f / 3.0f, 8.0f, true}));

} // namespace
