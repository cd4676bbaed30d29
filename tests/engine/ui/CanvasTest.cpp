/*
 * Builds a world canvas with one image and checks what is drawn and what a point hits as the
 * projection changes. It starts with none, gets the shared one, then its own, and finally loses
 * both.
 */
#include "engine/ui/Canvas.h"

#include "tests/engine/ui/UiFixture.h"

namespace {

using namespace eng;
using namespace eng::ui;

class WorldCanvasTest : public UiTest {
protected:
  // A world canvas of 100 x 100 units at the origin with one image over all of it.
  Canvas& worldCanvas() {
    GameObject& go = GameObject::create("sign");
    go.addComponent<UiTransform>().setSizeDelta({100, 100});
    Canvas& c = go.addComponent<Canvas>();
    c.mode = Canvas::Mode::World;
    GameObject& face = GameObject::create("face", &go.transform());
    face.addComponent<UiTransform>().setSizeDelta({100, 100});
    face.addComponent<Image>();
    return c;
  }
};

TEST_F(WorldCanvasTest, DrawsThroughItsOwnProjectionOrElseTheSharedOne) {
  Canvas& sign = worldCanvas();
  EXPECT_TRUE(quads().empty()) << "no projection yet: nothing drawn";
  EXPECT_EQ(raycast({0, 0}), nullptr) << "nor touched";

  // The image spans -50 to 50 around the origin, so the shift puts it at 350 to 450 across and 250
  // to 350 down. RectF holds a corner and a size.
  setWorldToScreen([](Vec3 world) { return Vec2(world) + Vec2(400, 300); });
  auto q = quads();
  ASSERT_EQ(q.size(), 1u);
  EXPECT_EQ(RectF::bounds(q[0].corners), (RectF{350, 250, 100, 100}));
  EXPECT_NE(raycast({400, 300}), nullptr);

  sign.worldToScreen = [](Vec3 world) { return Vec2(world) * 2.0f; };  // its own camera wins
  EXPECT_EQ(RectF::bounds(quads()[0].corners), (RectF{-100, -100, 200, 200}));

  // Both are cleared, so a projection remembered from an earlier draw would show here.
  sign.worldToScreen = nullptr;
  setWorldToScreen(nullptr);
  EXPECT_TRUE(quads().empty());
}

} // namespace
