/*
 * Tests how interface quads are gathered into a draw list and kept up to date. The first test
 * feeds UiDrawList by hand; the others build one screen with buildScreen() and read it back
 * through the fixture. For the layout comparison, shownBy() takes a snapshot of quads, text lines
 * and touch targets, and expectSame() holds the snapshot of an edited screen against that of a
 * fresh copy. Quads and touches come from the whole scene, so just one of the two screens may be
 * active while a snapshot is taken.
 */
#include "engine/ui/DrawList.h"

#include "engine/ui/Sprites.h"
#include "tests/engine/ui/UiFixture.h"

#include <functional>

namespace {

using namespace eng;
using namespace eng::ui;

// Corners go round from (x, 0) through (x, 10) and (x + 10, 10) to (x + 10, 0), with texture
// coordinates to match. With the quad's index as x, a vertex tells which quad it came from.
std::vector<UiVertex> quadAt(float x) {
  return {{{x, 0}, {0, 0}, {}}, {{x, 10}, {0, 1}, {}}, {{x + 10, 10}, {1, 1}, {}}, {{x + 10, 0}, {1, 0}, {}}};
}

TEST(UiDrawListTest, NeighboursSharingTextureMaterialBlendingAndClipShareARun) {
  UiDraw plain;
  plain.blended = false;
  UiDraw sprite;
  sprite.material = UiMaterial::Textured;
  sprite.texture = 7;
  UiDraw otherTexture = sprite;
  otherTexture.texture = 8;
  UiDraw clipped = plain;
  clipped.clipped = true;
  clipped.clip = {0, 0, 5, 5};
  // The flag and size stay the same and the clip moves by one unit: a run must also end when just
  // the rectangle differs.
  UiDraw clippedElsewhere = clipped;
  clippedElsewhere.clip = {1, 0, 5, 5};
  UiDraw blended = plain;
  blended.blended = true;

  UiDrawList list;
  // The last plain state equals the first two but follows a blended one, so it has to open a run
  // of its own; joining it to the first run would change the drawing order.
  const std::vector<UiDraw> states{plain, plain, sprite, sprite, otherTexture, clipped, clipped, clippedElsewhere, blended, plain};
  for (std::size_t i = 0; i < states.size(); ++i) list.add(states[i], quadAt(static_cast<float>(i)));
  list.add(plain, {});  // nothing to add starts no run
  // Pairs of first quad and quad count. The counts add up to the ten states: 2 + 2 + 1 + 2 + 1 + 1
  // + 1.
  const std::vector<std::pair<std::uint32_t, std::uint32_t>> runs{{0, 2}, {2, 2}, {4, 1}, {5, 2}, {7, 1}, {8, 1}, {9, 1}};
  ASSERT_EQ(list.draws.size(), runs.size());
  for (std::size_t r = 0; r < runs.size(); ++r) {
    EXPECT_EQ(list.draws[r].firstQuad, runs[r].first) << r;
    EXPECT_EQ(list.draws[r].quadCount, runs[r].second) << r;
  }
  EXPECT_EQ(list.quadCount(), states.size());
  // With four vertices a quad, vertex 16 is the first corner of quad 4, which was built at x = 4.
  EXPECT_EQ(list.vertices[4 * 4].position.x, 4.0f) << "quads keep their order";
}

class DrawListTest : public UiTest {
protected:
  // Every input the layout reads: anchors, pivots, stretched children, a grid, a clipped list, an
  // opacity group, a shadowed text, a filled bar and a sliced sprite.
  static GameObject& buildScreen();

  // What the screen shows and where it takes touches.
  struct Shown {
    std::vector<Quad> quads;
    // Kept beside the quads because headless texts draw no glyphs, so a wrongly broken line would
    // not show there.
    std::vector<std::vector<Text::ShownLine>> texts;
    std::vector<std::string> hits;
  };
  static Shown shownBy(GameObject& root);
  static void expectSame(const Shown& laidOutAgain, const Shown& fresh, const char* what);
};

// The edits and tests below look elements up by these names and paths and expect these components
// on them, so a change here has to be carried over there.
GameObject& DrawListTest::buildScreen() {
  GameObject& root = canvas(0.5f);
  GameObject& panel = element("Panel", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 600});
  panel.addComponent<Image>();
  panel.addComponent<OpacityGroup>();
  // Stretched between the panel's sides: a size of -20 makes it 400 - 20 = 380 wide.
  GameObject& title = element("Title", panel, {0, 1}, {1, 1}, {0.5f, 1}, {0, -10}, {-20, 50});
  title.addComponent<Text>().setText("Ice cream");
  title.addComponent<Shadow>();
  GameObject& grid = element("Grid", panel, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -70}, {360, 140});
  auto& layout = grid.addComponent<GridLayout>();
  // Three cells of 100 with gaps of 10 take 320 of the grid's 360 units, and a fourth would need
  // 430. With the 120 wide cells of a later edit three would need 380, so that edit also changes
  // how many fit across.
  layout.cellSize = {100, 60};
  layout.spacing = {10, 10};
  for (const char* name : {"B1", "B2", "B3", "B4"}) {
    GameObject& button = GameObject::create(name, &grid.transform());
    button.addComponent<UiTransform>();
    button.addComponent<Image>();
    button.addComponent<Button>();
    element("Label", button, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}).addComponent<Text>().setText(name);
  }
  GameObject& list = element("List", panel, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 80}, {300, 200});
  list.addComponent<Image>();
  list.addComponent<RectClip>();
  GameObject& content = element("Content", list, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 320});
  for (int r = 0; r < 4; ++r) {
    // Row tops lie 80 apart. In the list's 200 units R1 and R2 fit, R3 runs from 160 to 230 and is
    // cut by the clip, and R4 starts at 240, wholly outside until the list scrolls.
    GameObject& row = element(("R" + std::to_string(r + 1)).c_str(), content, {0, 1}, {1, 1}, {0.5f, 1},
                                      {0, -80.0f * static_cast<float>(r)}, {-10, 70});
    row.addComponent<Image>();
  }
  GameObject& bar = element("Bar", panel, {0, 0}, {1, 0}, {0.5f, 0}, {0, 20}, {-40, 30});
  Image& fill = bar.addComponent<Image>();
  fill.type = Image::Type::Filled;
  fill.setFillAmount(0.5f);
  // A child of the root and not of the panel, so it is still drawn when the panel is closed.
  GameObject& badge = element("Badge", root, {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {80, 80});
  Image& sliced = badge.addComponent<Image>();
  sliced.setSprite("UI", "badge");
  sliced.type = Image::Type::Sliced;
  return root;
}

DrawListTest::Shown DrawListTest::shownBy(GameObject& root) {
  Shown s;
  // This comes first because it brings the layout up to date; the text lines and raycasts below
  // read the result.
  s.quads = quads();
  std::vector<Text*> texts;
  root.getComponentsInChildren(texts);
  for (const Text* t : texts) s.texts.push_back(t->shownLines());
  // Probes a coarse grid of points, 9 by 15 on a 750 x 1334 screen. Another screen size gives
  // another count, but both snapshots of one edit are taken at the same size.
  for (float y = 20; y < screenSize().y; y += 90)
    for (float x = 20; x < screenSize().x; x += 90) {
      const GameObject* hit = raycast({x, y});
      // Names and not pointers, since the copied screen consists of other objects. A dash marks a
      // point where nothing takes the touch.
      s.hits.push_back(hit ? hit->name() : "-");
    }
  return s;
}

// Sizes are asserted because the loops index both sides. A failed assert leaves just this
// function, so the caller still goes on to its next edit; the text in what tells which edit
// failed.
void DrawListTest::expectSame(const Shown& laidOutAgain, const Shown& fresh, const char* what) {
  ASSERT_EQ(laidOutAgain.quads.size(), fresh.quads.size()) << what;
  for (std::size_t i = 0; i < fresh.quads.size(); ++i) {
    const Quad &a = laidOutAgain.quads[i], &b = fresh.quads[i];
    EXPECT_EQ(a.corners, b.corners) << what << ": quad " << i;
    EXPECT_EQ(a.uvs, b.uvs) << what << ": quad " << i;
    EXPECT_EQ(a.color, b.color) << what << ": quad " << i;
    EXPECT_EQ(a.blended, b.blended) << what << ": quad " << i;
    EXPECT_EQ(a.clipped, b.clipped) << what << ": quad " << i;
    // The rectangle counts for nothing on an unclipped quad, so it may differ there.
    if (a.clipped) {
      EXPECT_EQ(a.clip, b.clip) << what << ": quad " << i;
    }
  }
  ASSERT_EQ(laidOutAgain.texts.size(), fresh.texts.size()) << what;
  for (std::size_t t = 0; t < fresh.texts.size(); ++t) {
    ASSERT_EQ(laidOutAgain.texts[t].size(), fresh.texts[t].size()) << what << ": text " << t;
    for (std::size_t l = 0; l < fresh.texts[t].size(); ++l) {
      EXPECT_EQ(laidOutAgain.texts[t][l].text, fresh.texts[t][l].text) << what;
      EXPECT_EQ(laidOutAgain.texts[t][l].topLeft, fresh.texts[t][l].topLeft) << what;
    }
  }
  EXPECT_EQ(laidOutAgain.hits, fresh.hits) << what;
}

// One change to a laid out screen. The copy is made after apply has run, so the change must sit in
// something a copy takes over or in shared state such as the screen size.
struct Edit {
  const char* what;
  std::function<void(GameObject& root)> apply;
};

TEST_F(DrawListTest, LayingOutOnlyWhatChangedShowsWhatAFullLayoutShows) {
  const Edit edits[] = {
      {"nothing", [](GameObject&) {}},
      {"panel moved", [](GameObject& r) { r.findComponent<UiTransform>("Panel")->setAnchoredPosition({30, -20}); }},
      {"panel resized", [](GameObject& r) { r.findComponent<UiTransform>("Panel")->setSizeDelta({500, 700}); }},
      {"title anchors", [](GameObject& r) { r.findComponent<UiTransform>("Panel/Title")->anchorMin = {0.2f, 1}; }},
      {"list pivot", [](GameObject& r) { r.findComponent<UiTransform>("Panel/List")->pivot = {0, 0}; }},
      {"panel scaled", [](GameObject& r) { r.find("Panel")->transform().setLocalScale(Vec3(0.8f)); }},
      {"panel turned", [](GameObject& r) { r.find("Panel")->transform().setLocalEulerAngles({0, 0, 10}); }},
      {"row moved by its pose", [](GameObject& r) { r.find("Panel/List/Content/R2")->transform().setLocalPosition({5, -100, 0}); }},
      {"button moved to the panel", [](GameObject& r) { r.find("Panel/Grid/B3")->transform().setParent(&r.find("Panel")->transform(), false); }},
      {"list drawn first", [](GameObject& r) { r.find("Panel/List")->transform().setAsFirstSibling(); }},
      {"row closed", [](GameObject& r) { r.find("Panel/List/Content/R1")->setActive(false); }},
      {"grid cells", [](GameObject& r) { r.findComponent<GridLayout>("Panel/Grid")->cellSize = {120, 50}; }},
      {"grid child closed", [](GameObject& r) { r.find("Panel/Grid/B1")->setActive(false); }},
      {"panel faded", [](GameObject& r) { r.findComponent<OpacityGroup>("Panel")->alpha = 0.5f; }},
      {"title reworded", [](GameObject& r) { r.findComponent<Text>("Panel/Title")->setText("Strawberry ripple swirl"); }},
      {"title resized", [](GameObject& r) { r.findComponent<Text>("Panel/Title")->fontSize = 40; }},
      {"bar filled and tinted", [](GameObject& r) {
         Image* bar = r.findComponent<Image>("Panel/Bar");
         bar->setFillAmount(0.8f);
         bar->setColor({0, 1, 0, 1});
       }},
      {"bar fills the other way", [](GameObject& r) { r.findComponent<Image>("Panel/Bar")->fillOrigin = 1; }},
      {"button image off", [](GameObject& r) { r.findComponent<Image>("Panel/Grid/B2")->setEnabled(false); }},
      {"image added", [](GameObject& r) { r.find("Panel/Grid")->addComponent<Image>(); }},
      {"row destroyed", [](GameObject& r) { GameObject::destroy(*r.find("Panel/List/Content/R3")); }},
      {"screen resized", [](GameObject&) { setScreenSize({1080, 1920}); }},
      {"scaler matches height", [](GameObject& r) { r.getComponent<ScreenScaler>()->matchWidthOrHeight = 1.0f; }},
      {"shadow moved", [](GameObject& r) { r.findComponent<Shadow>("Panel/Title")->distance = {4, -4}; }},
      {"list scrolled", [](GameObject& r) { r.findComponent<UiTransform>("Panel/List/Content")->setAnchoredY(50); }},
      {"badge sprite", [](GameObject& r) { r.findComponent<Image>("Badge")->setSprite("UI", "medal"); }},
  };
  for (const Edit& edit : edits) {
    // Clears away the last edit's screen and its copy, which would otherwise be drawn along with
    // the new one.
    Scene::resetMain();
    resetForTests();
    GameObject& root = buildScreen();
    // The screen must be laid out before the edit. Otherwise the snapshot below would itself come
    // from a first, full layout and the comparison would prove nothing.
    quads();
    frame();
    edit.apply(root);
    // Taken before the copy exists, and with no frame after the edit: building the quads has to
    // pick the change up by itself.
    const Shown laidOutAgain = shownBy(root);
    // A copy has never been laid out: it is laid out and drawn from nothing.
    GameObject& copy = GameObject::instantiate(root);
    // With the original still active, the second snapshot would hold the quads of both screens. It
    // is hidden after copying, so the copy is made from an active screen.
    root.setActive(false);
    expectSame(laidOutAgain, shownBy(copy), edit.what);
  }
}

TEST_F(DrawListTest, HiddenCanvasesAndClosedWindowsBuildNoDrawEntries) {
  GameObject& root = buildScreen();
  const std::size_t all = quads().size();
  // Without this, the empty lists below would also pass for a screen that never draws.
  ASSERT_GT(all, 0u);
  root.setActive(false);
  EXPECT_TRUE(buildDrawList().draws.empty());
  root.setActive(true);
  // The second way to hide a screen: its object stays active and just the canvas component is off.
  root.getComponent<Canvas>()->setEnabled(false);
  EXPECT_TRUE(buildDrawList().draws.empty());
  root.getComponent<Canvas>()->setEnabled(true);

  GameObject& panel = *root.find("Panel");
  panel.setActive(false);
  const auto closed = quads();
  ASSERT_EQ(closed.size(), 1u) << "only the badge beside the closed window";
  layout();
  // The middle of a 750 x 1334 screen, which the open panel covers. The badge sits in the top
  // right corner, so nothing is left here to take the touch.
  EXPECT_EQ(raycast(Vec2(375, 667)), nullptr);
  panel.setActive(true);
  EXPECT_EQ(quads().size(), all);
}

TEST_F(DrawListTest, StaysAsItIsUntilSomethingShownChanges) {
  GameObject& root = buildScreen();
  // Versions are compared for equality alone; nothing here relies on how far or which way they
  // move.
  const std::uint64_t first = buildDrawList().version;
  EXPECT_EQ(buildDrawList().version, first);
  root.findComponent<Text>("Panel/Title")->setText("Ice cream");  // the same words
  EXPECT_EQ(buildDrawList().version, first);
  root.findComponent<Image>("Panel/Bar")->setFillAmount(0.7f);
  // The new baseline: a change gives one new version, which then holds while nothing else changes.
  const std::uint64_t filled = buildDrawList().version;
  EXPECT_NE(filled, first);
  EXPECT_EQ(buildDrawList().version, filled);
  // The list was added before the bar, so this swaps their drawing order without altering a single
  // quad.
  root.find("Panel/List")->transform().setAsLastSibling();
  EXPECT_NE(buildDrawList().version, filled) << "the same quads in another order";
}

} // namespace
