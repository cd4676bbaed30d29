/*
 * Checks the small pieces of scene motion one at a time: the raised flight path, the squash
 * tweens, random points on a ring, turning conveyor parts and a button that sinks when pressed.
 * The path is a plain calculation, while the other tests need the motion scene. The squash test
 * steps the tweens by hand so that it lands on the end of each shape; the turning and button tests
 * run whole frames, because their components move in the frame loop.
 */
#include "MotionFixture.h"

#include "game/scene/MotionProxies.h"
#include "game/scene/TransformHelper.h"

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

#include <gtest/gtest.h>

namespace {

using eng::Vec3;

bool Near(Vec3 a, Vec3 b, float eps = 1e-4f) { return glm::length(a - b) < eps; }

// The middle point lies halfway between the ends in x and z. Its height is the chosen end's y plus
// 1.5: 2 + 1.5 = 3.5 from the start, 0 + 1.5 = 1.5 from the end.
TEST(TransformHelperTest, FlightPathRaisesTheMiddleAboveStartOrEnd) {
  struct Case {
    bool startBase;
    Vec3 mid;
  };
  const Vec3 start{0, 2, 0}, end{4, 0, -2};
  const Case cases[] = {{true, {2, 3.5f, -1}}, {false, {2, 1.5f, -1}}};
  for (const Case& c : cases) {
    const auto path = TransformHelper::GetBezierPath(start, end, 1.5f, c.startBase);
    EXPECT_EQ(path[0], start);
    EXPECT_TRUE(Near(path[1], c.mid)) << c.startBase;
    EXPECT_EQ(path[2], end);
  }
}

// With degree 0.2 the first step moves y by the full 0.2 and x and z by the opposite amount, the
// second swings half as far to the other side, and the third returns to the origin. Stretching
// first, y goes 2.2, 1.9, 2.
TEST_F(MotionTest, SquashesStepThroughTheirShapesAndSettle) {
  struct Case {
    const char* what;
    bool reverse;
    float degree;
    std::array<float, 3> times;   // end of each step
    std::array<Vec3, 3> shapes;   // scale at the end of each step, origin (1, 2, 1)
  };
  const Case cases[] = {
      {"stretch first", false, 0.2f, {0.15f, 0.3f, 0.45f}, {Vec3(0.8f, 2.2f, 0.8f), Vec3(1.1f, 1.9f, 1.1f), Vec3(1, 2, 1)}},
      {"squash first", true, 0.2f, {0.1f, 0.23f, 0.36f}, {Vec3(1.2f, 1.8f, 1.2f), Vec3(0.9f, 2.1f, 0.9f), Vec3(1, 2, 1)}},
      {"no degree", false, 0.0f, {0.15f, 0.3f, 0.45f}, {Vec3(1, 2, 1), Vec3(1, 2, 1), Vec3(1, 2, 1)}},
  };
  for (const Case& c : cases) {
    eng::Transform& t = eng::GameObject::create(c.what).transform();
    if (c.reverse) TransformHelper::Pudding_Reverse_Effect(t, Vec3(1, 2, 1), Vec3(0.5f), c.degree);
    else TransformHelper::PuddingEffect(t, Vec3(1, 2, 1), Vec3(0.5f), c.degree);
    // The start scale has to be on the transform as soon as the effect is called, before a tween
    // has stepped.
    EXPECT_EQ(t.localScale(), Vec3(0.5f)) << c.what;
    float done = 0.0f;
    for (std::size_t i = 0; i < 3; ++i) {
      // The times in the table count from the start of the effect, so the tweens advance by the
      // difference only, such as 0.3 - 0.15 for the second step.
      eng::tw::step(c.times[i] - done, c.times[i] - done);
      done = c.times[i];
      EXPECT_TRUE(Near(t.localScale(), c.shapes[i])) << c.what << " step " << i;
    }
  }
}

TEST_F(MotionTest, RandomRingPointsStayOnTheRingAroundTheBase) {
  const Vec3 base{1, 0.5f, -1};
  for (int i = 0; i < 50; ++i) {
    const Vec3 p = TransformHelper::GetRandomCirclePos(base, 0.2f, 1.2f);
    EXPECT_EQ(p.y, base.y);
    // The heights are equal, so this length is the distance in the ground plane.
    const float r = glm::length(p - base);
    EXPECT_GE(r, 0.2f - 1e-5f);
    EXPECT_LE(r, 1.2f + 1e-5f);
  }
}

TEST_F(MotionTest, ConveyorPartsTurnThreeTimesAsFastDuringTheBoostOthersDoNot) {
  struct Case {
    bool conveyor;
    bool boost;
    float degrees;  // turned about y in 0.5 s at the default speed of -50 degrees a second
  };
  const Case cases[] = {{true, false, -25}, {true, true, -75}, {false, false, -25}, {false, true, -25}};
  for (const Case& c : cases) {
    SetBoost(c.boost);
    eng::GameObject& part = eng::GameObject::create("part");
    if (c.conveyor) part.addComponent<ConveyorProxy>();
    else part.addComponent<RotateProxy>();
    app.step();  // the start frame
    const eng::Quat start = part.transform().localRotation();
    Run(0.5f);
    const eng::Quat turned = glm::inverse(start) * part.transform().localRotation();
    // The angle has no sign, so it is compared with the size of the turn, and the axis check below
    // proves the direction: a negative speed must give an axis pointing down.
    EXPECT_NEAR(glm::angle(turned), glm::radians(std::fabs(c.degrees)), 1e-3f) << c.conveyor << c.boost;
    EXPECT_NEAR(glm::dot(glm::axis(turned), Vec3(0, glm::sign(c.degrees), 0)), 1.0f, 1e-3f) << c.conveyor << c.boost;
    eng::GameObject::destroy(part);
  }
}

TEST_F(MotionTest, PressedSceneButtonSinksAndSpringsBack) {
  eng::GameObject& cam = eng::GameObject::create("Camera");
  cam.transform().setPosition({0, 0, -20});
  auto& camera = cam.addComponent<eng::render::Camera>();
  camera.isMain = true;
  camera.orthoSize = 5.0f;

  eng::GameObject& button = eng::GameObject::create("Button");
  auto& mesh = button.addComponent<eng::render::MeshRenderer>();
  mesh.mesh = &eng::render::primitive(eng::render::Primitive::Box);
  eng::render::Material& start = eng::render::addMaterial("ButtonUp");
  eng::render::Material& pressed = eng::render::addMaterial("ButtonDown");
  mesh.material = &start;
  auto& proxy = button.addComponent<ObjectButtonProxy>();
  proxy.PressMtr = &pressed;
  proxy.PressOffset = {0, -0.2f, 0};
  app.step();

  const eng::Vec2 screen = eng::Vec2(camera.worldToScreen(Vec3(0)));
  const eng::Vec2 beside = eng::Vec2(camera.worldToScreen(Vec3(3, 0, 0)));
  struct Case {
    eng::ui::PointerInput::Kind kind;
    eng::Vec2 at;
    bool pressedAfter;
    Vec3 restsAt;
  };
  // The rows run in order on the same button, each starting from the state the row before left.
  // The last release springs back only because the third row pressed.
  const Case cases[] = {
      {eng::ui::PointerInput::Kind::Press, beside, false, Vec3(0)},   // beside the mesh: nothing
      {eng::ui::PointerInput::Kind::Release, beside, false, Vec3(0)},
      {eng::ui::PointerInput::Kind::Press, screen, true, Vec3(0, -0.2f, 0)},
      {eng::ui::PointerInput::Kind::Release, beside, false, Vec3(0)},  // released anywhere
  };
  for (const Case& c : cases) {
    eng::ui::feedPointer({.kind = c.kind, .position = c.at});
    Run(0.2f);
    EXPECT_EQ(proxy.Pressed(), c.pressedAfter);
    EXPECT_EQ(mesh.material, c.pressedAfter ? &pressed : &start);
    EXPECT_TRUE(Near(button.transform().position(), c.restsAt));
  }
}

} // namespace
