// A flying coin bursts out to its radius in radius × 0.5 s, then flies to its target at 5 units a second.
#include "game/core/ObjectPool.h"
#include "game/scene/FxCoinProxy.h"

#include "engine/ui/Graphic.h"

#include "ViewsFixture.h"

namespace {

TEST_F(ViewsTest, AFlyingCoinBurstsOutThenFliesToItsTargetAndGoesBackToThePool) {
  Start();
  eng::GameObject& coin = eng::GameObject::create("FxFly(Clone)", ObjectPool::Instance().PoolTrans());
  eng::GameObject::create("imgIcon", &coin.transform()).addComponent<eng::ui::Image>();
  FxCoinProxy& proxy = coin.addComponent<FxCoinProxy>();
  proxy.SetData("coin_02");
  const eng::Vec3 target{0.0f, 5.0f, 0.0f};
  proxy.Spawn({0.0f, 0.0f, 0.0f}, target, 0.75f, 1.0f);
  EXPECT_NEAR(glm::length(proxy.FlyPos()), 0.75f, 1e-5f);
  Run(0.2f);
  EXPECT_GT(glm::distance(coin.transform().position(), proxy.FlyPos()), 0.05f);  // still bursting out
  Run(0.2f);  // out after 0.375 s: the flight has begun
  const float flight = glm::distance(proxy.FlyPos(), target) / FxCoinProxy::SPEED;
  EXPECT_LT(glm::distance(coin.transform().position(), target), glm::distance(proxy.FlyPos(), target));
  Run(flight - 0.1f);
  EXPECT_TRUE(coin.activeSelf());
  Run(0.15f);
  EXPECT_FALSE(coin.activeSelf());
  EXPECT_EQ(ObjectPool::Instance().IdleCount("FxFly(Clone)"), 1u);
}

} // namespace
