/*
 * Runs a headless app for two frames and checks that a tween, an animator and a particle effect
 * all moved. Nothing here steps those systems by hand: buildFrameSystems hooks them into the app,
 * and app.step() has to drive them. Tweens, UI and input are static state, so the fixture clears
 * them before the test.
 */
#include "engine/frame/FrameSystems.h"

#include "engine/anim/Animator.h"
#include "engine/app/App.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/platform/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UiSystem.h"
#include "tests/engine/scene/SceneFixture.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace {

using namespace eng;

class FrameSystemsTest : public SceneTest {
protected:
  void SetUp() override {
    SceneTest::SetUp();
    tw::killAll();
    ui::resetForTests();
    Input::reset();
  }
  // Tweens and UI are cleared before the base class takes down its part, the reverse of SetUp.
  void TearDown() override {
    tw::killAll();
    ui::resetForTests();
    SceneTest::TearDown();
  }
};

// A headless app built by the builder moves tweens, animators and particles in the same frames as the game.
TEST_F(FrameSystemsTest, AHeadlessAppRunsTweensAnimatorsAndParticlesEveryFrame) {
  App app(std::make_unique<HeadlessPlatform>(0.25f));
  buildFrameSystems(app);

  GameObject& box = GameObject::create("box");
  tw::moveLocal(box.transform(), {10, 0, 0}, 1.0f).ease(tw::Ease::Linear);

  GameObject& machine = GameObject::create("machine");
  // The clip's curve finds this object by the path "arm" below the animator's object, so name and
  // parent must match it.
  GameObject& arm = GameObject::create("arm", &machine.transform());
  anim::Animator& animator = machine.addComponent<anim::Animator>();
  animator.setController(anim::Controller::parse(nlohmann::json::parse(R"({
    "defaultState": "Work",
    "clips": { "work": { "length": 1, "loop": true, "curves": [ { "path": "arm", "property": "position",
               "keys": [ {"t": 0, "v": [0, 0, 0]}, {"t": 1, "v": [0, 4, 0]} ] } ] } },
    "states": [ { "name": "Work", "clip": "work" } ] })"), "test"));

  fx::ParticleEffect& sparks = GameObject::create("sparks").addComponent<fx::ParticleEffect>();
  sparks.rate = 8;
  sparks.lifetime = Vec2(10);
  sparks.play();

  // Two frames of 0.25 s make half a second, so the linear one-second move to 10 stands at 5.
  for (int i = 0; i < 2; ++i) app.step();
  EXPECT_NEAR(box.transform().localPosition().x, 5.0f, 1e-4f);
  EXPECT_GT(arm.transform().localPosition().y, 0.0f);
  EXPECT_FALSE(sparks.particles().empty());
}

} // namespace
