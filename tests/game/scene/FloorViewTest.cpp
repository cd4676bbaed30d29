// Floor views: earning pop-ups, step models by level and machine speed.
#include "game/core/ObjectPool.h"
#include "game/core/Send.h"
#include "game/model/CurrencyMgr.h"
#include "game/scene/FxEarnProxy.h"

#include "engine/anim/Animator.h"

#include "ViewsFixture.h"

namespace {

class FloorViews : public ViewsTest {
protected:
  void SetUp() override {
    ViewsTest::SetUp();
    OpenFloor(1, 1);
    OpenFloor(1, 3, 21);
    Start();
  }
  static std::size_t IdlePopups() { return ObjectPool::Instance().IdleCount("coinCount(Clone)"); }
};

TEST_F(FloorViews, PopupsClearedWithTheirFloorGoBackToThePoolOnceEach) {
  FloorView* floor = Floor(1);
  Run(0.5f);
  const std::size_t idleBefore = IdlePopups();
  for (int i = 0; i < 3; ++i) floor->ShowEarn(1000.0);
  const std::size_t shown = floor->EarnPopupsShown();
  ASSERT_GE(shown, 3u);
  Send::SendMsg(SendType::NextFactory);  // factory 2 has no open floor: nothing earns there
  Run(0.5f);  // the slide ends and the floor is cleared before the pop-ups' 2 s are up
  EXPECT_EQ(floor->EarnPopupsShown(), 0u);
  EXPECT_EQ(IdlePopups(), idleBefore + shown);
  const std::size_t objects = eng::Scene::main().objectCount();
  Run(3.0f);  // their timers would have fired by now
  EXPECT_EQ(IdlePopups(), idleBefore + shown);
  Send::SendMsg(SendType::PreFactory);
  for (std::size_t i = 0; i < shown; ++i) Floor(1)->ShowEarn(1.0);  // each idle copy is handed out once
  EXPECT_EQ(Floor(1)->EarnPopupsShown(), shown);
  EXPECT_EQ(IdlePopups(), idleBefore);
  EXPECT_EQ(eng::Scene::main().objectCount(), objects);
}

TEST_F(FloorViews, APopupShowsTheGainAndClearsItselfAfterTwoSeconds) {
  const std::size_t idle = IdlePopups();
  Floor(1)->ShowEarn(1500.0);
  Run(1.9f);
  EXPECT_EQ(Floor(1)->EarnPopupsShown(), 1u);
  Run(0.2f);
  EXPECT_EQ(Floor(1)->EarnPopupsShown(), 0u);
  EXPECT_EQ(IdlePopups(), idle + 1);
}

TEST_F(FloorViews, StepModelsFollowTheLevelAndTheMachineTheBoost) {
  const struct {
    int level;
    int shown;  // 1-based step model
  } cases[] = {{1, 1}, {4, 1}, {5, 2}, {14, 3}, {15, 4}, {24, 4}, {25, 5}};
  FloorInfo* info = CurrentFactory().GetFloorInfoFromID(1);
  eng::Transform& steps = *Floor(1)->ItemGO().transform().find("road/level");
  for (const auto& c : cases) {
    info->SetLevel(c.level);
    Floor(1)->Refresh();
    for (int k = 0; k < steps.childCount(); ++k)
      EXPECT_EQ(steps.child(k)->gameObject().activeSelf(), k + 1 == c.shown) << "level " << c.level;
  }

  // Floor 3 (an animated machine) at level 21 with the speed boost: 3 × 2.0.
  FactoryMgr::Instance().BoostOpen = true;
  Send::SendMsg(SendType::SpeedBoostOpen);
  const auto* machine = Floor(3)->ItemGO().transform().find("ChickenPoint")->child(0)->find("cream_mach_1");
  ASSERT_NE(machine, nullptr);
  EXPECT_FLOAT_EQ(machine->gameObject().getComponent<eng::anim::Animator>()->speed(), 6.0f);
}

// A floor opened while the factory is on screen gets its view and starts at once; the roof moves up over
// 0.3 s to cap it.
TEST_F(ViewsTest, AFloorOpenedOnScreenStartsAtOnceAndTheRoofRisesToCapIt) {
  OpenFloor(1, 1);
  OpenFloor(1, 2);
  Start();
  const auto capOf = [](int floors) { return 2.4f + static_cast<float>(floors - 1) * 3.9f + FactoryTopView::TOP_OFFSET; };
  eng::Transform& roof = *Current()->ItemGO().transform().find("Factory_top");
  EXPECT_FLOAT_EQ(roof.localPosition().y, capOf(2));
  CurrencyMgr::Instance().AddCoin(1e9);
  ASSERT_TRUE(CurrentFactory().GetFloorInfoFromID(3)->TryUnlock(false, false));
  ASSERT_NE(Floor(3), nullptr);
  EXPECT_EQ(Floor(3)->State(), ItemState::InUse);
  EXPECT_EQ(Current()->FloorViews().size(), 3u);
  EXPECT_LT(roof.localPosition().y, capOf(3));
  Run(0.35f);
  EXPECT_NEAR(roof.localPosition().y, capOf(3), 1e-4f);
  EXPECT_TRUE(roof.find("Factory_locked")->gameObject().activeSelf());
  EXPECT_FALSE(roof.find("Factory_Unlock")->gameObject().activeSelf());

  CurrentFactory().UnlockAll();  // the tenth floor: the roof's open piece
  Run(0.35f);
  EXPECT_EQ(Current()->FloorViews().size(), 10u);
  EXPECT_NEAR(roof.localPosition().y, capOf(10), 1e-4f);
  EXPECT_FALSE(roof.find("Factory_locked")->gameObject().activeSelf());
  EXPECT_TRUE(roof.find("Factory_Unlock")->gameObject().activeSelf());
}

} // namespace
