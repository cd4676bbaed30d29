#include "engine/render/Camera.h"

#include "../scene/SceneFixture.h"
#include "engine/scene/GameObject.h"

#include <gtest/gtest.h>

namespace {

using eng::Vec2;
using eng::Vec3;
using eng::render::Camera;

void expectNear(Vec3 a, Vec3 b, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

class CameraTest : public SceneTest {
protected:
  Camera& camera(Vec3 position, Vec3 euler = Vec3(0.0f)) {
    auto& go = eng::GameObject::create("camera");
    go.transform().setPosition(position);
    go.transform().setEulerAngles(euler);
    return go.addComponent<Camera>();
  }
  const Vec2 screen{100.0f, 200.0f};
};

TEST_F(CameraTest, OrthographicMapsTheViewToPixelsWithYUp) {
  Camera& cam = camera({0, 0, -10});
  cam.orthoSize = 5;
  expectNear(cam.worldToScreen({0, 0, 0}, screen), {50, 100, 10});
  expectNear(cam.worldToScreen({0, 5, 3}, screen), {50, 200, 13});   // top edge
  expectNear(cam.worldToScreen({0, -5, 0}, screen), {50, 0, 10});    // bottom edge is pixel row 0
  expectNear(cam.worldToScreen({2.5f, 0, 0}, screen), {100, 100, 10});  // +x is to the right
  expectNear(cam.screenToWorld({0, 0, 10}, screen), {-2.5f, -5, 0});
}

TEST_F(CameraTest, ScreenAndWorldConvertBothWays) {
  Camera& ortho = camera({1, 2, -8}, {10, 30, 0});
  Camera& persp = camera({-3, 4, -6}, {20, -15, 5});
  persp.orthographic = false;
  persp.fieldOfView = 50;
  for (Camera* cam : {&ortho, &persp})
    for (Vec3 p : {Vec3(0, 0, 0), Vec3(1.5f, -2, 3), Vec3(-4, 1, 10)}) {
      const Vec3 s = cam->worldToScreen(p, screen);
      expectNear(cam->screenToWorld(s, screen), p, 2e-3f);
    }
}

TEST_F(CameraTest, RaysLeaveThroughThePixel) {
  Camera& cam = camera({0, 0, -10});
  cam.orthographic = false;
  const auto centre = cam.screenPointToRay({50, 100}, screen);
  expectNear(centre.direction, {0, 0, 1});
  const auto corner = cam.screenPointToRay({100, 200}, screen);
  EXPECT_GT(corner.direction.x, 0.0f);
  EXPECT_GT(corner.direction.y, 0.0f);
  const Vec3 hit = corner.at(-corner.origin.z / corner.direction.z);  // where it crosses z = 0
  const Vec3 s = cam.worldToScreen(hit, screen);
  EXPECT_NEAR(s.x, 100, 1e-2f);
  EXPECT_NEAR(s.y, 200, 1e-2f);
}

TEST_F(CameraTest, ViewportPlacesTheCameraInPartOfTheScreen) {
  Camera& cam = camera({0, 0, -10});
  cam.viewport = {0.5f, 0.0f, 0.5f, 1.0f};
  expectNear(cam.worldToScreen({0, 0, 0}, screen), {75, 100, 10});
  EXPECT_EQ(cam.pixelRect(screen), eng::Vec4(50, 0, 50, 200));
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraMarkedMain) {
  Camera& ui = camera({0, 0, 0});
  ui.depth = 5;
  Camera& first = camera({0, 0, 0});
  first.isMain = true;
  Camera& second = camera({0, 0, 0});
  second.isMain = true;
  second.depth = -1;
  EXPECT_EQ(Camera::main(), &first);
  first.setEnabled(false);
  EXPECT_EQ(Camera::main(), &second);
  EXPECT_EQ(Camera::enabledByDepth(), (std::vector<Camera*>{&second, &ui}));
  eng::GameObject::destroy(second.gameObject());
  EXPECT_EQ(Camera::main(), nullptr);
}

} // namespace
