#include "engine/ui/EngineDemo.h"

#include "engine/app/App.h"
#include "engine/anim/Animator.h"
#include "engine/core/Assets.h"
#include "engine/frame/FrameSystems.h"
#include "engine/fx/ParticleEffect.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using namespace eng;
using namespace eng::ui;

// The demo panel driven through the real frame loop, as a person's mouse would.
class EngineDemoTest : public UiTest {
protected:
  void SetUp() override {
    UiTest::SetUp();
    assets::setRoot(SCOOPWORKS_SOURCE_ASSETS);
    registerComponents();
    anim::registerComponents();
    fx::registerComponents();
    app = std::make_unique<App>(std::make_unique<HeadlessPlatform>());
    buildFrameSystems(*app);
    setScreenSize({750, 1334});
    root = openEngineDemo();
    ASSERT_NE(root, nullptr);
    frames(1);
  }
  void TearDown() override {
    app.reset();
    UiTest::TearDown();
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) app->step();
  }
  // The screen point at the centre of an element (the demo canvas sits at the world origin), laid out as a
  // press would find it: headless, frames do not lay the interface out.
  Vec2 centreOf(const char* path) const {
    layout();
    const auto c = root->find(path)->getComponent<UiTransform>()->worldCorners();
    const float scale = root->getComponent<Canvas>()->scaleFactor();
    return Vec2(375, 667) + Vec2(c[0] + c[2]) / 2.0f * scale;
  }
  void click(Vec2 at) {
    feedPointer({PointerInput::Kind::Press, at});
    feedPointer({PointerInput::Kind::Release, at});
    frames(1);
  }
  std::string text(const char* path) const { return root->findComponent<Text>(path)->text(); }

  std::unique_ptr<App> app;
  GameObject* root = nullptr;
};

TEST_F(EngineDemoTest, ButtonsClick) {
  EXPECT_EQ(text("Window/Status"), "Press a button");
  EXPECT_EQ(text("Window/Grid/Button5/Label"), "5");
  click(centreOf("Window/Grid/Button5"));
  click(centreOf("Window/Grid/Button5"));
  EXPECT_EQ(text("Window/Status"), "Button 5 clicked 2x");
  click(centreOf("Window/Grid/Button1") + Vec2(0, 200));  // on the window, off every button
  EXPECT_EQ(text("Window/Status"), "Button 5 clicked 2x");
}

TEST_F(EngineDemoTest, TheListScrollsAndReusesRows) {
  auto* list = root->findComponent<RecyclingList>("Window/List");
  ASSERT_NE(list->cellShowing(1), nullptr);
  EXPECT_EQ(list->cellShowing(1)->findComponent<Text>("Label")->text(), "Row 1");
  const int made = list->cellCount();
  const Vec2 start = centreOf("Window/List");
  feedPointer({PointerInput::Kind::Press, start});
  for (int i = 1; i <= 10; ++i) {
    feedPointer({PointerInput::Kind::Move, start + Vec2(0, 40.0f * static_cast<float>(i))});
    frames(1);
  }
  feedPointer({PointerInput::Kind::Release, start + Vec2(0, 400)});
  frames(30);
  // 360 px of drag and some glide past rows of 70 + 10 units
  const float scrolled = root->findComponent<ScrollArea>("Window/List")->scrolledFromTop();
  EXPECT_GT(scrolled, 360.0f);
  EXPECT_EQ(list->cellShowing(1), nullptr);
  const int firstShown = static_cast<int>(scrolled / 80.0f) + 1;
  GameObject* later = list->cellShowing(firstShown);
  ASSERT_NE(later, nullptr) << scrolled;
  EXPECT_EQ(later->findComponent<Text>("Label")->text(), "Row " + std::to_string(firstShown));
  EXPECT_LE(list->cellCount(), made + 1);
}

TEST_F(EngineDemoTest, TheWindowFadesOutAndIn) {
  GameObject* window = root->find("Window");
  const Vec2 button = centreOf("Window/Grid/Button1");
  click(centreOf("Toggle"));
  frames(30);  // 0.3 s of unscaled time, and then some
  EXPECT_FALSE(window->activeSelf());
  layout();
  EXPECT_EQ(raycast(button), nullptr);  // the backdrop takes no touches: the scene gets this one

  Time::setTimeScale(0.0f);  // the fade runs on unscaled time
  click(centreOf("Toggle"));
  EXPECT_TRUE(window->activeSelf());
  frames(9);
  const float halfway = window->getComponent<OpacityGroup>()->alpha;
  EXPECT_GT(halfway, 0.0f);
  EXPECT_LT(halfway, 1.0f);
  frames(30);
  EXPECT_FLOAT_EQ(window->getComponent<OpacityGroup>()->alpha, 1.0f);
  Time::setTimeScale(1.0f);
}

TEST_F(EngineDemoTest, TheDrawListShowsThePanel) {
  frames(30);
  const auto q = quadsOf(buildDrawList());
  ASSERT_FALSE(q.empty());
  // first the backdrop over the whole screen, then the toggle, then the window (headless texts have no
  // glyphs to draw)
  ASSERT_GE(q.size(), 3u);
  EXPECT_EQ(RectF::bounds(q[0].corners), (RectF{0, 0, 750, 1334}));
  EXPECT_TRUE(q[0].blended) << "the backdrop lets the scene through";
  EXPECT_FALSE(q[2].blended) << "nothing shows through the window";
  const float s = root->getComponent<Canvas>()->scaleFactor();
  const RectF w = RectF::bounds(q[2].corners);
  EXPECT_NEAR(w.w, 650 * s, 1e-3f);
  EXPECT_NEAR(w.y + w.h / 2, 667 - 50 * s, 1e-3f);

  // the bar fills and empties; sparks fly
  const float fill = root->findComponent<Image>("Window/Bar/Fill")->fillAmount();
  frames(20);
  EXPECT_NE(root->findComponent<Image>("Window/Bar/Fill")->fillAmount(), fill);
  EXPECT_GT(root->findComponent<fx::ParticleEffect>("Window/Sparkles")->particles().size(), 0u);
  const auto now = quadsOf(buildDrawList());
  EXPECT_GE(std::count_if(now.begin(), now.end(), [](const Quad& quad) { return quad.clipped; }), 5) << "the list's rows";
}

} // namespace
