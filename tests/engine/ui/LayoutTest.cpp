/*
 * Tests where elements land on the screen and what images, texts, opacity groups and tweens make
 * of their settings. Nearly all tests build a small canvas, change a property and read the result
 * through quads() or lines(), which bring the layout up to date, so an explicit layout() is needed
 * just where neither is called. Expected rectangles are x, y, width, height in screen pixels, with
 * y growing upwards from the bottom left corner. The numbers assume a reference screen of 750 x
 * 1334, whose centre is (375, 667).
 */
#include "tests/engine/ui/UiFixture.h"

#include "engine/ui/Sprites.h"
#include "engine/ui/TextMeasure.h"
#include "engine/ui/UiTweens.h"

namespace {

using namespace eng;
using namespace eng::ui;

// The box around the corners, which equals the quad itself just while it is not turned.
RectF screenRect(const UiTest::Quad& q) { return RectF::bounds(q.corners); }

struct ScreenCase {
  Vec2 screen;
  float match;
  float scale;
};

// Match 0 takes the width ratio, 1500 / 750 = 2, and match 1 the height ratio, 667 / 1334 = 0.5.
// In between the ratios blend by powers: for 1500 x 1334 at 0.5 they are 2 and 1, giving the
// square root of 2 and not the average 1.5.
TEST(ScreenScalerTest, MatchesWidthHeightOrBetween) {
  const ScreenCase cases[] = {
      {{750, 1334}, 0.0f, 1.0f},  {{1500, 2668}, 0.0f, 2.0f}, {{375, 1334}, 0.0f, 0.5f},
      {{375, 1334}, 1.0f, 1.0f},  {{750, 667}, 1.0f, 0.5f},   {{1500, 1334}, 0.5f, std::sqrt(2.0f)},
      {{1080, 1920}, 1.0f, 1920.0f / 1334.0f},
  };
  for (const ScreenCase& c : cases) {
    ScreenScaler s;
    s.matchWidthOrHeight = c.match;
    EXPECT_NEAR(s.scaleFor(c.screen), c.scale, 1e-4f) << c.screen.x << "x" << c.screen.y << " match " << c.match;
  }
}

// The player's interface scale grows every element of a screen canvas about its anchors, and is kept
// within bounds.
TEST_F(UiTest, TheInterfaceScaleSizesScreenCanvasesOnTopOfTheirScaler) {
  GameObject& e = element("centre", canvas(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50});
  e.addComponent<Image>();
  setScreenSize({750, 1334});
  setInterfaceScale(1.5f);
  ASSERT_EQ(quads().size(), 1u);
  // 100 x 50 grows to 150 x 75 about the centre, so the left edge is 375 - 75 = 300 and the bottom
  // 667 - 37.5 = 629.5.
  EXPECT_EQ(screenRect(quads()[0]), (RectF{300, 629.5f, 150, 75}));
  setInterfaceScale(9.0f);
  EXPECT_EQ(interfaceScale(), 2.0f);
  // A value that is not a number passes through a plain clamp, as its comparisons are false, so it
  // needs handling of its own and gives the neutral scale 1.
  setInterfaceScale(std::nanf(""));
  EXPECT_EQ(interfaceScale(), 1.0f);
}

// For the top right corner the reference rectangle starts at x = 750 - 10 - 100 = 640 and y = 1334
// - 20 - 50 = 1264. When stretched, size is added to the anchored span: 750 - 20 = 730 wide. The
// doubled screen doubles both ratios, so each number doubles.
struct AnchorCase {
  const char* what;
  Vec2 anchorMin, anchorMax, pivot, anchored, size;
  RectF atReference;  // on a 750 x 1334 screen
  RectF atDouble;     // on 1500 x 2668
};

TEST_F(UiTest, AnchorsAndPivotsPlaceElementsAtTwoScreenSizes) {
  const AnchorCase cases[] = {
      {"centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {325, 642, 100, 50}, {650, 1284, 200, 100}},
      {"top right corner", {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}, {640, 1264, 100, 50}, {1280, 2528, 200, 100}},
      {"bottom left, pivot low", {0, 0}, {0, 0}, {0, 0}, {5, 6}, {40, 30}, {5, 6, 40, 30}, {10, 12, 80, 60}},
      {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {10, 20, 730, 1294}, {20, 40, 1460, 2588}},
      {"top strip", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 88}, {0, 1246, 750, 88}, {0, 2492, 1500, 176}},
  };
  for (const AnchorCase& c : cases) {
    // The quad count below covers the whole scene, so the canvas of the case before has to go.
    Scene::resetMain();
    GameObject& root = canvas();
    GameObject& e = element(c.what, root, c.anchorMin, c.anchorMax, c.pivot, c.anchored, c.size);
    e.addComponent<Image>();
    setScreenSize({750, 1334});
    ASSERT_EQ(quads().size(), 1u) << c.what;
    EXPECT_EQ(screenRect(quads()[0]), c.atReference) << c.what;
    // The same element is laid out again here, so this also checks that a new screen size reaches
    // an existing tree.
    setScreenSize({1500, 2668});
    EXPECT_EQ(screenRect(quads()[0]), c.atDouble) << c.what;
  }
}

TEST_F(UiTest, ChildrenFollowParentRectAndScaleAndLocalMoves) {
  GameObject& root = canvas();
  GameObject& panel = element("panel", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100});
  // Pinned to the panel's bottom left corner, so its position shows where that corner went: 375 -
  // 100 = 275 and 667 - 50 = 617.
  GameObject& child = element("child", panel, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {20, 10});
  child.addComponent<Image>();
  EXPECT_EQ(screenRect(quads()[0]), (RectF{275, 617, 20, 10}));

  panel.getComponent<UiTransform>()->setHeight(300);  // the width is kept
  EXPECT_FLOAT_EQ(panel.getComponent<UiTransform>()->size().x, 200.0f);
  // The panel grows about its central pivot, so its bottom drops to 667 - 150 = 517 and takes the
  // child along.
  EXPECT_EQ(screenRect(quads()[0]), (RectF{275, 517, 20, 10}));

  panel.transform().setLocalScale(Vec3(0.5f));  // a window's scale animation scales what is inside
  // The 200 x 300 panel shows as 100 x 150 about its centre: the corner moves to (325, 592) and
  // the child shrinks to 10 x 5.
  EXPECT_EQ(screenRect(quads()[0]), (RectF{325, 592, 10, 5}));

  // moving the local position moves the anchored position with it
  panel.transform().setLocalScale(Vec3(1.0f));
  panel.transform().setLocalPosition({30, 0, 0});
  EXPECT_EQ(panel.getComponent<UiTransform>()->anchoredPosition(), Vec2(30, 0));
  // A further layout must keep the moved position and not put back the one from before.
  layout();
  EXPECT_FLOAT_EQ(panel.transform().localPosition().x, 30.0f);
}

TEST_F(UiTest, GroupOpacityMultipliesDownTheTree) {
  GameObject& root = canvas();
  GameObject& window = element("window", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 200});
  window.addComponent<OpacityGroup>().alpha = 0.5f;
  GameObject& inner = element("inner", window, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100});
  inner.addComponent<OpacityGroup>().alpha = 0.5f;
  Image& img = box("img", inner, {0, 0}, {10, 10}).getComponent<Image>()[0];
  img.setColor({1, 0, 0, 0.8f});
  ASSERT_EQ(quads().size(), 1u);
  // Both groups and the image's own alpha multiply: 0.5 * 0.5 * 0.8 = 0.2.
  EXPECT_FLOAT_EQ(quads()[0].color.a, 0.2f);
  img.setRgb({0, 1, 0, 0.1f});  // keeps the alpha
  EXPECT_EQ(quads()[0].color, (Color{0, 1, 0, 0.2f}));
}

TEST_F(UiTest, CanvasesDrawBySortOrderThenTreeOrder) {
  // The canvas with the higher sort order is made first, so creation order alone would give the
  // wrong result. Each box has its own colour to tell the quads apart.
  GameObject& top = canvas(0, 10);
  GameObject& bottom = canvas(0, 0);
  box("top", top, {0, 0}, {10, 10}).getComponent<Image>()->setColor({1, 0, 0, 1});
  box("first", bottom, {0, 0}, {10, 10}).getComponent<Image>()->setColor({0, 1, 0, 1});
  GameObject& second = box("second", bottom, {0, 0}, {10, 10});
  second.getComponent<Image>()->setColor({0, 0, 1, 1});
  const auto q = quads();
  ASSERT_EQ(q.size(), 3u);
  EXPECT_EQ(q[0].color.g, 1.0f);
  EXPECT_EQ(q[1].color.b, 1.0f);
  EXPECT_EQ(q[2].color.r, 1.0f);
  second.transform().setAsFirstSibling();  // drawn first now, under "first"
  EXPECT_EQ(quads()[0].color.b, 1.0f);
  // Depth ranks across canvases too: an image on the lower canvas stays below one on the upper.
  EXPECT_LT(second.getComponent<Image>()->depth(), top.transform().child(0)->gameObject().getComponent<Image>()->depth());
}

TEST_F(UiTest, ImagesFillSliceAndHideMissingSprites) {
  TableSpriteLookup table;
  // Each entry gives the size in pixels, the borders that slicing keeps, and the texture
  // rectangle.
  table.add("UI", "bar", SpriteInfo{{64, 16}, Vec4(0), Vec4(0, 0, 1, 1)});
  table.add("UI", "panel", SpriteInfo{{30, 30}, Vec4(10, 10, 10, 10), Vec4(0, 0, 1, 1)});
  setSprites(&table);
  GameObject& root = canvas();
  Image& bar = box("bar", root, {0, 0}, {200, 20}).getComponent<Image>()[0];
  bar.setSprite("UI", "bar");
  bar.type = Image::Type::Filled;
  bar.setFillAmount(0.25f);
  auto q = quads();
  ASSERT_EQ(q.size(), 1u);
  // A quarter of the 200 px width is 50. The texture is cut at 0.25 along with it, not squeezed
  // into the smaller quad.
  EXPECT_EQ(screenRect(q[0]), (RectF{275, 657, 50, 20}));
  EXPECT_FLOAT_EQ(q[0].uvs[2].x, 0.25f);

  bar.fill = Image::Fill::Vertical;
  bar.fillOrigin = 1;  // from the top
  // A quarter of the height is 5, and measured from the top it starts at 657 + 20 - 5 = 672.
  EXPECT_EQ(screenRect(quads()[0]), (RectF{275, 672, 200, 5}));

  // a quarter of a radial fill from the top, clockwise, covers the top-right quarter
  bar.fill = Image::Fill::Radial360;
  // The origin is numbered per fill kind: the top is 1 for a vertical fill but 2 for this one.
  bar.fillOrigin = 2;
  q = quads();
  float area = 0;
  // Adds up triangle areas from the first three corners of each quad, as half the cross product;
  // fabs makes the winding irrelevant. The sum must be a quarter of 200 x 20, which is 1000.
  for (const Quad& tri : q) area += std::fabs((tri.corners[1].x - tri.corners[0].x) * (tri.corners[2].y - tri.corners[0].y) -
                                                (tri.corners[2].x - tri.corners[0].x) * (tri.corners[1].y - tri.corners[0].y)) / 2;
  EXPECT_NEAR(area, 200 * 20 / 4.0f, 1e-2f);
  // The area alone would fit any quarter, so the corners must also lie right of the centre.
  for (const Quad& tri : q)
    for (const Vec2& p : tri.corners) EXPECT_GE(p.x, 375 - 1e-3f);

  bar.setSprite("UI", "panel");
  bar.type = Image::Type::Sliced;
  // At the old height of 20 the two 10 px borders would leave no middle; 40 leaves room for all
  // nine pieces.
  bar.gameObject().getComponent<UiTransform>()->setHeight(40);
  q = quads();
  ASSERT_EQ(q.size(), 9u);
  EXPECT_EQ(screenRect(q[0]), (RectF{275, 647, 10, 10}));  // a corner keeps its pixel size
  // Piece 4 is the middle one, and its texture starts behind the left border, at 10 / 30.
  EXPECT_FLOAT_EQ(q[4].uvs[0].x, 1.0f / 3.0f);

  bar.setSprite("UI", "missing");
  EXPECT_TRUE(quads().empty());
  bar.clearSprite();  // no sprite at all: a plain rectangle
  EXPECT_EQ(quads().size(), 1u);

  bar.setSprite("UI", "bar");
  bar.type = Image::Type::Simple;
  bar.setNativeSize();
  EXPECT_EQ(bar.gameObject().getComponent<UiTransform>()->size(), Vec2(64, 16));
}

TEST_F(UiTest, TextBreaksAlignsAndFits) {
  GameObject& root = canvas();
  GameObject& label = element("label", root, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {100, 60});
  Text& text = label.addComponent<Text>();
  text.fontSize = 20;  // headless measurer: 10 px a code point, 24 px a line
  text.setText("aaa bbb ccc\n雪糕");
  auto t = lines(text);
  ASSERT_EQ(t.size(), 3u);
  // Ten code points fit in 100 px. "aaa bbb" takes seven and " ccc" would make eleven, so the line
  // breaks at the space, which is dropped.
  EXPECT_EQ(t[0].text, "aaa bbb");
  EXPECT_EQ(t[1].text, "ccc");
  EXPECT_EQ(t[2].text, "雪糕");
  EXPECT_FLOAT_EQ(t[2].width, 20.0f);
  EXPECT_EQ(t[0].topLeft, Vec2(0, 60));

  text.align = TextAlign::MiddleRight;
  text.setText("abc");
  t = lines(text);
  // Three code points take 30 px, leaving x = 70. A 24 px line centred in 60 has its top at 30 +
  // 12 = 42.
  EXPECT_EQ(t[0].topLeft, Vec2(70, 42));

  text.wrap = false;
  text.bestFit = true;
  text.minSize = 5;
  text.setText("abcdefghijklmnopqrst");  // 20 code points in 100 px: at most 10 px a size
  // Called for its layout alone, which picks the size read below: an advance is half the font
  // size, so 20 of them fit 100 px at size 10.
  lines(text);
  EXPECT_FLOAT_EQ(text.shownFontSize(), 10.0f);

  FixedAdvanceMeasurer m;
  EXPECT_EQ(m.breakLines("abcdefgh", 20, 30), (std::vector<std::string>{"abc", "def", "gh"}));  // a word too long
  // Empty text gives one empty line, not an empty list.
  EXPECT_EQ(m.breakLines("", 20, 30), std::vector<std::string>{""});
}

TEST_F(UiTest, InterfaceTweensMoveAndFade) {
  GameObject& root = canvas();
  GameObject& card = box("card", root, {-600, 0}, {10, 10});
  OpacityGroup& group = card.addComponent<OpacityGroup>();
  group.alpha = 0;
  tw::anchorPosX(*card.getComponent<UiTransform>(), 70, 1.0f).ease(tw::Ease::Linear);
  tw::fade(group, 1.0f, 1.0f).ease(tw::Ease::Linear).unscaled();
  tw::fade(*card.getComponent<Image>(), 0.5f, 1.0f).ease(tw::Ease::Linear);
  // One tween is unscaled and two are not; with both steps at 0.5 all three get halfway.
  tw::step(0.5f, 0.5f);
  // Halfway from -600 to 70 is -265.
  EXPECT_FLOAT_EQ(card.getComponent<UiTransform>()->anchoredPosition().x, -265.0f);
  EXPECT_FLOAT_EQ(group.alpha, 0.5f);
  // The image has faded from 1 to 0.75, and the group's 0.5 multiplies that.
  EXPECT_FLOAT_EQ(quads()[0].color.a, 0.5f * 0.75f);
}

} // namespace
