// The shipped factory with every floor open, seen through the game's own camera: what the render frame
// holds is what the camera looks at, floor by floor.
#include "engine/render/Camera.h"
#include "engine/render/RenderFrame.h"

#include "ViewsFixture.h"

namespace {

class SceneCullingTest : public ViewsTest {
protected:
  void SetUp() override {
    ViewsTest::SetUp();
    eng::assets::setRoot(SCOOPWORKS_SOURCE_ASSETS);
  }
};

TEST_F(SceneCullingTest, TheFrameHoldsTheFloorsInViewAndNoneAboveIt) {
  for (int floor = 1; floor <= 10; ++floor) OpenFloor(1, floor, 25);
  Start();
  Run(3.0f);
  const eng::Vec2 screen(720.0f, 1280.0f);
  const eng::render::Camera* camera = eng::render::Camera::main();
  ASSERT_TRUE(camera);
  const eng::render::RenderFrame drawn = eng::render::buildRenderFrame(screen, {});
  ASSERT_FALSE(drawn.passes.empty());
  // How many of the frame's opaque instances stand on the floor from its height to the next floor's.
  const auto drawnOn = [&](int floorID) {
    const float base = Floor(floorID)->ItemGO().transform().position().y;
    const float top = floorID < 10 ? Floor(floorID + 1)->ItemGO().transform().position().y : base + 4.0f;
    int n = 0;
    for (const auto& pass : drawn.passes)
      for (const auto& batch : pass.opaque)
        for (const eng::Mat4& model : batch.models) n += model[3].y >= base && model[3].y < top;
    return n;
  };
  for (int floorID = 1; floorID <= 10; ++floorID) {
    ASSERT_TRUE(Floor(floorID)) << floorID;
    const float y = camera->worldToScreen(Floor(floorID)->ItemGO().transform().position(), screen).y;
    if (y >= 0.0f && y < screen.y) {
      EXPECT_GT(drawnOn(floorID), 10) << "floor " << floorID << " is in view";
    } else if (y > 2.0f * screen.y) {
      EXPECT_EQ(drawnOn(floorID), 0) << "floor " << floorID << " is far above the view";
    }
  }
  EXPECT_GT(drawnOn(1), 10);
  EXPECT_EQ(drawnOn(10), 0);
}

} // namespace
