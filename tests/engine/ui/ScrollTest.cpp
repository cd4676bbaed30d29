/*
 * Tests for grid layout, for scrolling by drag and wheel, and for a list that reuses its row
 * objects. Apart from the grid test they share a 300-unit view over 1000 units of content, move it
 * by pointer input or by direct calls, and read the content's anchored y. That y is 0 at the top
 * and grows as the list scrolls down, while verticalPosition runs the other way, from 1 to 0. The
 * list tests put a template row inside the same content, so the list sets the content's height and
 * the scroll area moves it.
 */
#include "tests/engine/ui/UiFixture.h"

#include <map>

namespace {

using namespace eng;
using namespace eng::ui;

constexpr Vec2 kCentre{375, 667};

TEST_F(UiTest, GridLaysOutActiveChildrenInSiblingOrder) {
  GameObject& root = canvas();
  GameObject& panel = element("panel", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 300});
  GridLayout& grid = panel.addComponent<GridLayout>();
  grid.cellSize = {100, 50};
  grid.spacing = {10, 5};
  grid.padding = {20, 0, 30, 0};
  grid.fixedColumns = 2;
  std::vector<GameObject*> cells;
  for (int i = 0; i < 5; ++i) cells.push_back(&box("cell", panel, {0, 0}, {1, 1}));
  cells[1]->setActive(false);  // left out: the next cell takes its place
  // Sibling order is now 4, 0, 1, 2, 3, and without the inactive cell 1 the grid places 4, 0, 2, 3
  // in two columns. Columns repeat every 100 + 10 = 110 units and rows every 50 + 5 = 55, hence x
  // of 20 or 130 and y of -30 or -85.
  cells[4]->transform().setAsFirstSibling();
  layout();
  const auto topLeft = [](GameObject& g) {
    const auto c = g.getComponent<UiTransform>()->worldCorners();
    return Vec2(c[1]);
  };
  const Vec2 origin(-200, 150);  // the panel's top-left corner, in canvas units
  EXPECT_EQ(topLeft(*cells[4]), origin + Vec2(20, -30));
  EXPECT_EQ(topLeft(*cells[0]), origin + Vec2(130, -30));
  EXPECT_EQ(topLeft(*cells[2]), origin + Vec2(20, -85));
  EXPECT_EQ(topLeft(*cells[3]), origin + Vec2(130, -85));
  EXPECT_EQ(cells[3]->getComponent<UiTransform>()->size(), Vec2(100, 50));

  grid.fixedColumns = 0;  // as many as fit: (400 - 20 + 10) / 110 = 3
  EXPECT_EQ(grid.columnsFor(400), 3);
}

class ScrollTest : public UiTest {
protected:
  // A 300-unit viewport at the screen centre holding 1000 units of content anchored at its top.
  void SetUp() override {
    UiTest::SetUp();
    GameObject& root = canvas();
    view = &box("view", root, {0, 0}, {200, 300});
    view->addComponent<RectClip>();
    scroll = &view->addComponent<ScrollArea>();
    // Anchored along the view's top edge with a pivot at its own top, the content has y = 0 when
    // scrolled to the top. The range is 1000 - 300 = 700.
    GameObject& c = element("content", *view, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 1000});
    scroll->setContent(c.getComponent<UiTransform>());
    content = c.getComponent<UiTransform>();
  }
  void drag(Vec2 from, Vec2 to, int steps = 5) {
    press(from);
    for (int i = 1; i <= steps; ++i) {
      move(glm::mix(from, to, static_cast<float>(i) / static_cast<float>(steps)));
      frame();
    }
    release(to);
  }
  float y() const { return content->anchoredPosition().y; }

  GameObject* view = nullptr;
  ScrollArea* scroll = nullptr;
  UiTransform* content = nullptr;
};

TEST_F(ScrollTest, DragFollowsThePointerInsideTheEnds) {
  EXPECT_FLOAT_EQ(scroll->verticalPosition(), 1.0f);
  // the first 40 px step starts the drag; from there the content follows the pointer's vertical motion
  drag(kCentre, kCentre + Vec2(30, 200));
  EXPECT_NEAR(y(), 160.0f, 1e-3f);
  EXPECT_FLOAT_EQ(content->anchoredPosition().x, 0.0f);
  EXPECT_NEAR(scroll->verticalPosition(), 1.0f - 160.0f / 700.0f, 1e-5f);
  EXPECT_GT(scroll->velocity().y, 0.0f);  // flung upwards: it keeps going a little
  for (int i = 0; i < 120; ++i) frame();
  EXPECT_GT(y(), 160.0f);
  EXPECT_LE(y(), 700.0f + 0.1f);
  EXPECT_FLOAT_EQ(scroll->velocity().y, 0.0f);
}

TEST_F(ScrollTest, PastTheEndsItStretchesLessAndSpringsBack) {
  drag(kCentre, kCentre + Vec2(0, -150));  // pulling the top down
  EXPECT_LT(y(), 0.0f);
  EXPECT_GT(y(), -150.0f);  // rubber: less than the pointer moved
  for (int i = 0; i < 120; ++i) frame();
  EXPECT_NEAR(y(), 0.0f, 1e-3f);

  scroll->setVerticalPosition(0);  // the bottom
  EXPECT_FLOAT_EQ(y(), 700.0f);
  drag(kCentre, kCentre + Vec2(0, 150));
  EXPECT_GT(y(), 700.0f);
  for (int i = 0; i < 120; ++i) frame();
  EXPECT_NEAR(y(), 700.0f, 1e-3f);
}

TEST_F(ScrollTest, WheelScrollsAndClampsAtOnce) {
  pointer(PointerInput::Kind::Wheel, kCentre);  // no notches: nothing moves
  EXPECT_FLOAT_EQ(y(), 0.0f);
  feedPointer({PointerInput::Kind::Wheel, kCentre, {0, 1}});  // towards the top, already there
  dispatchPointers();
  EXPECT_FLOAT_EQ(y(), 0.0f);
  // Three notches move 120 units, so one is 40, and 100 more would ask for 4000 but stop at 700.
  // No frame runs in between: the wheel acts inside dispatchPointers and never stretches past an
  // end.
  feedPointer({PointerInput::Kind::Wheel, kCentre, {0, -3}});
  dispatchPointers();
  EXPECT_FLOAT_EQ(y(), 120.0f);
  feedPointer({PointerInput::Kind::Wheel, kCentre, {0, -100}});
  dispatchPointers();
  EXPECT_FLOAT_EQ(y(), 700.0f);
}

TEST_F(ScrollTest, ShortContentStaysAtTheTop) {
  // Content shorter than the 300-unit view leaves no range to divide by, yet the position must
  // still read 1.
  content->setHeight(100);
  drag(kCentre, kCentre + Vec2(0, 100));
  for (int i = 0; i < 120; ++i) frame();
  EXPECT_NEAR(y(), 0.0f, 1e-3f);
  EXPECT_FLOAT_EQ(scroll->verticalPosition(), 1.0f);
}

class ListTest : public ScrollTest {
protected:
  void SetUp() override {
    ScrollTest::SetUp();
    GameObject& row = element("row", content->gameObject(), {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 100});
    row.addComponent<Image>();
    // The template sits among the content's children, so it must stay inactive or it would count
    // as a row of its own.
    row.setActive(false);
    list = &view->addComponent<RecyclingList>();
    list->spacing = 10;
    list->setTemplate(&row);
    list->setFill([this](GameObject& cell, int number) {
      filled.push_back(number);
      shown[&cell] = number;
    });
  }
  RecyclingList* list = nullptr;
  std::vector<int> filled;
  std::map<GameObject*, int> shown;
};

TEST_F(ListTest, NumbersCellsFromOneAndMakesOnlyWhatFits) {
  // Rows start at 0, 110, 220 and 330, so the fourth lies wholly below the view. The height leaves
  // out the gap after the last row.
  list->setCount(20);
  EXPECT_EQ(filled, (std::vector<int>{1, 2, 3}));  // 300 units of view, 110 a row
  EXPECT_EQ(list->cellCount(), 3);
  EXPECT_FLOAT_EQ(content->size().y, 20 * 110 - 10);
  GameObject* first = list->cellShowing(1);
  ASSERT_NE(first, nullptr);
  EXPECT_FLOAT_EQ(first->getComponent<UiTransform>()->anchoredPosition().y, 0.0f);
  EXPECT_FLOAT_EQ(list->cellShowing(3)->getComponent<UiTransform>()->anchoredPosition().y, -220.0f);

  filled.clear();
  list->refreshVisible();
  EXPECT_EQ(filled, (std::vector<int>{1, 2, 3}));
}

TEST_F(ListTest, ReusesCellsWhileScrolling) {
  list->setCount(20);
  GameObject* first = list->cellShowing(1);
  filled.clear();
  // The view now covers 250 to 550. Row 3 (220 to 320) stays and is not filled again, rows 4 and 5
  // are new, and row 6 would begin at 550, just outside.
  content->setAnchoredY(250);  // rows 3 to 5 now show
  frame();
  EXPECT_EQ(list->cellShowing(1), nullptr);
  ASSERT_NE(list->cellShowing(5), nullptr);
  // Four is the most the view can touch at once: from 90 to 390 it meets rows 1 (0 to 100) to 4
  // (330 to 430).
  EXPECT_LE(list->cellCount(), 4);
  EXPECT_EQ(filled, (std::vector<int>{4, 5}));
  EXPECT_TRUE(shown[first] == 4 || shown[first] == 5);  // the row object shows another row now

  scroll->setVerticalPosition(0);
  frame();
  EXPECT_NE(list->cellShowing(20), nullptr);
  EXPECT_EQ(list->cellShowing(21), nullptr);
  EXPECT_LE(list->cellCount(), 4);

  list->scrollToTop();
  EXPECT_FLOAT_EQ(y(), 0.0f);
  EXPECT_NE(list->cellShowing(1), nullptr);
}

TEST_F(ListTest, FewerRowsHideTheRestAndNoneHidesAll) {
  list->setCount(20);
  list->setCount(2);
  int active = 0;
  for (Transform* child : content->gameObject().transform().children()) active += child->gameObject().activeSelf() ? 1 : 0;
  EXPECT_EQ(active, 2);
  EXPECT_EQ(list->cellShowing(3), nullptr);
  // With no rows the height must be 0, where the usual sum would give 0 * 110 - 10 = -10.
  list->setCount(0);
  EXPECT_EQ(list->cellShowing(1), nullptr);
  EXPECT_FLOAT_EQ(content->size().y, 0.0f);
}

} // namespace
