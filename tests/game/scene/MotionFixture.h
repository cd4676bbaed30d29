// Scene-motion tests: a small factory template (conveyor, box, big ice cream, merge path), one floor view
// that owns the ice creams, and the real frame loop at a fixed 1/60 s with tweens, animators and particles.
#pragma once

#include "game/core/ObjectPool.h"
#include "game/core/Singleton.h"
#include "game/model/FactoryMgr.h"
#include "game/scene/BigIceCreamView.h"
#include "game/scene/FactoryView.h"
#include "game/scene/FloorView.h"
#include "game/scene/IceCreamBoxView.h"
#include "game/scene/IceCreamProxy.h"

#include "engine/anim/Animator.h"
#include "engine/app/App.h"
#include "engine/core/Assets.h"
#include "engine/core/Random.h"
#include "engine/frame/FrameSystems.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/render/Renderers.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UiSystem.h"

#include "../../engine/scene/SceneFixture.h"

#include <functional>
#include <memory>
#include <vector>

class MotionTest : public SceneTest {
protected:
  static constexpr float kFrame = 1.0f / 60.0f;
  // Where a product hands its ice cream over at the chute side of floor 1 (world).
  static constexpr eng::Vec3 kHandOver{-1.85f, 3.3f, 0.0f};

  MotionTest() : app(std::make_unique<eng::HeadlessPlatform>(kFrame)) { eng::buildFrameSystems(app); }

  void SetUp() override {
    SceneTest::SetUp();
    ISingleton::ResetAll();
    eng::tw::killAll();
    eng::cosmeticRandom().reseed(7);
    eng::assets::setRoot(SCOOPWORKS_TEST_DATA "/game/scene/fixtures/motion");
    eng::ui::registerComponents();
    eng::anim::registerComponents();
    eng::fx::registerComponents();
    eng::render::registerComponents();
    ObjectPool::Instance().Init();
    eng::GameObject* factoryGO = ObjectPool::Instance().Get("Factory", "MotionFactory", nullptr, true);
    ASSERT_NE(factoryGO, nullptr);
    factory = std::make_unique<FactoryView>(*factoryGO);
    eng::GameObject* floorGO = ObjectPool::Instance().Get("Floor", "Floor_IceCreamMachine", nullptr, true);
    ASSERT_NE(floorGO, nullptr);
    floor = std::make_unique<FloorView>(*floorGO, FactoryType::IceCreamMachine);
    handOver = &eng::GameObject::create("IceCreamPoint").transform();
    handOver->setPosition(kHandOver);
    eng::GameObject::create("Driver").addComponent<Driver>().step = [this] {
      for (IceCreamProxy* ice : riding) ice->m_Update();
      if (watch) watch();
    };
  }

  void TearDown() override {
    riding.clear();
    watch = nullptr;
    eng::tw::killAll();
    floor.reset();
    factory.reset();
    ISingleton::ResetAll();
    SceneTest::TearDown();
  }

  // A finished product's ice cream leaving the machine: it slides off at once.
  IceCreamProxy* Launch() {
    IceCreamProxy* ice = floor->GetIceCream(1);
    ice->SetData(handOver, factory.get(), floor.get());
    ice->SetToTrans();
    if (std::find(riding.begin(), riding.end(), ice) == riding.end()) riding.push_back(ice);
    return ice;
  }

  // Frames until done() holds, at most maxSeconds of them; false when it never did.
  bool RunUntil(const std::function<bool()>& done, float maxSeconds = 20.0f) {
    for (int i = 0; i < static_cast<int>(maxSeconds / kFrame); ++i) {
      if (done()) return true;
      app.step();
    }
    return done();
  }
  void Run(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i) app.step();
  }

  IceCreamBoxView& Box() const { return *factory->BoxView(); }
  BigIceCreamView& Big() const { return *factory->BigIceView(); }
  static void SetBoost(bool on) { FactoryMgr::Instance().BoostOpen = on; }

  eng::App app;
  std::unique_ptr<FactoryView> factory;
  std::unique_ptr<FloorView> floor;
  eng::Transform* handOver = nullptr;
  std::vector<IceCreamProxy*> riding;  // stepped every frame, as the floor view steps its ice creams
  std::function<void()> watch;          // looks at them after each frame's steps

private:
  class Driver final : public eng::Component {
  public:
    std::function<void()> step;

  protected:
    void onUpdate() override { step(); }
  };
};
