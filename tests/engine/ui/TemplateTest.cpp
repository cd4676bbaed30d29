/*
 * Tests that parse interface templates from JSON text and check what they draw, how they answer
 * taps and what they log, along with tests of world canvases and shadows built in code. Component
 * types are registered before Template::parse, because the text names them by type. The parsed
 * root is then either copied into the scene with GameObject::instantiate or inspected as it is.
 * For drawing, quads() lays out the scene and returns its quads from back to front, and tap()
 * presses and releases at a screen position.
 */
#include "engine/anim/Animator.h"
#include "engine/core/Assets.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/scene/Template.h"
#include "tests/engine/ui/UiFixture.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

using namespace eng;
using namespace eng::ui;

constexpr const char* kPanel = R"({
  "name": "Win_Test",
  "components": [ { "type": "Canvas", "sortOrder": 3 }, { "type": "ScreenScaler", "matchWidthOrHeight": 1 } ],
  "children": [
    { "name": "Close",
      "components": [
        { "type": "UiTransform", "anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1], "anchoredPosition": [-10, -10], "size": [80, 80] },
        { "type": "Image", "atlas": "UI", "sprite": "btn_close", "color": [1, 0.5, 0.5] },
        { "type": "Button", "pressedColor": [0.5, 0.5, 0.5, 1] },
        { "type": "Animator", "controller": {
            "clips": { "pulse": { "length": 1, "loop": true,
                                  "curves": [ { "property": "scale", "keys": [ {"t": 0, "v": [1, 1, 1]}, {"t": 0.5, "v": [2, 2, 2]} ] } ] } },
            "states": [ { "name": "Pulse", "clip": "pulse" } ] } }
      ] },
    { "name": "FX_box_ui",
      "components": [ { "type": "ParticleEffect", "rate": 0, "bursts": [ { "time": 0, "count": 12 } ], "loop": false,
                        "lifetime": [0.5, 1], "seed": 3 } ] }
  ]
})";

TEST_F(UiTest, TemplatesAuthorTheInterface) {
  registerComponents();
  anim::registerComponents();
  fx::registerComponents();
  log::Capture capture;
  const auto tpl = Template::parse(kPanel, "Win_Test");
  ASSERT_NE(tpl, nullptr);
  EXPECT_EQ(capture.count(log::Level::Error), 0u);
  GameObject& win = GameObject::instantiate(*tpl->root());
  EXPECT_EQ(win.getComponent<Canvas>()->sortOrder, 3);

  GameObject* close = win.find("Close");
  const Image* img = close->getComponent<Image>();
  EXPECT_EQ(img->spriteName(), "btn_close");
  EXPECT_EQ(img->color(), (Color{1, 0.5f, 0.5f, 1}));
  // Read before the animator is stepped, so the button still has scale 1. It hangs from the top
  // right corner by its own top right corner: on a 750 x 1334 screen its right edge is 750 - 10 =
  // 740 and its top 1334 - 10 = 1324, and taking 80 off each gives 660 and 1244.
  const auto q = quads();
  ASSERT_EQ(q.size(), 13u);  // the button, then the burst of 12 sparks
  EXPECT_EQ(RectF::bounds(q[0].corners), (RectF{660, 1244, 80, 80}));
  EXPECT_EQ(q[1].corners[0], Vec2(375 - 0.5f, 667 - 0.5f));  // sparks start at their effect, a unit wide

  int clicks = 0;
  close->getComponent<Button>()->onClick.add([&] { ++clicks; });
  tap({700, 1284});
  EXPECT_EQ(clicks, 1);

  // A quarter of a second is halfway between the key at 0 (scale 1) and the key at 0.5 (scale 2),
  // so the scale is 1.5. The shortest spark lifetime is 0.5, so the burst is still whole.
  anim::Animator::stepAll(0.25f);
  EXPECT_FLOAT_EQ(close->transform().localScale().x, 1.5f);
  EXPECT_EQ(win.findComponent<fx::ParticleEffect>("FX_box_ui")->particles().size(), 12u);
}

TEST_F(UiTest, BadReferencesAndValuesAreLoggedAndHarmless) {
  registerComponents();
  log::Capture capture;
  const auto tpl = Template::parse(R"({
    "name": "List", "components": [ { "type": "Canvas" },
      { "type": "ScrollArea", "content": "Nope" }, { "type": "RecyclingList", "template": "Nope/Row" },
      { "type": "GridLayout", "cellSize": [0, -5], "fixedColumns": -2 },
      { "type": "Image", "imageType": "filled", "fillAmount": "full" } ],
    "children": [ { "name": "a", "components": [ { "type": "UiTransform" }, { "type": "Image" } ] } ] })", "List");
  ASSERT_NE(tpl, nullptr);
  GameObject& list = GameObject::instantiate(*tpl->root());
  auto* rows = list.getComponent<RecyclingList>();
  // Without a template row there is no cell to hand over, so the callback must not run although
  // the count is 10.
  rows->setFill([](GameObject&, int) { FAIL() << "no rows without a template"; });
  rows->setCount(10);
  for (int i = 0; i < 3; ++i) frame();
  EXPECT_EQ(list.getComponent<ScrollArea>()->content(), nullptr);
  EXPECT_TRUE(capture.contains("'List(Clone)' refers to a missing 'Nope'"));
  EXPECT_TRUE(capture.contains("'List(Clone)' refers to a missing 'Nope/Row'"));
  EXPECT_EQ(capture.count(log::Level::Warning), 2u);  // once each, not every frame
  // "full" is not a number, so the fill stays at 1. The two warnings counted above are the missing
  // references, which means neither this value nor the grid's zero and negative ones add a
  // warning.
  EXPECT_FLOAT_EQ(list.getComponent<Image>()->fillAmount(), 1.0f);
  EXPECT_FALSE(quads().empty());
  // Both x < 0 and x > 1 are false for NaN, so a clamp built on such tests could let it through.
  // It has to come out as 0.
  list.getComponent<Image>()->setFillAmount(std::nanf(""));
  EXPECT_FLOAT_EQ(list.getComponent<Image>()->fillAmount(), 0.0f);
}

TEST_F(UiTest, WorldCanvasesDrawAndTakeTouchesThroughTheirCamera) {
  GameObject& panel = GameObject::create("productLineUI");
  panel.transform().setPosition({2, 3, 0});
  panel.transform().setLocalScale(Vec3(0.01f));  // canvas units to scene units
  auto& rect = panel.addComponent<UiTransform>();
  rect.setSizeDelta({400, 200});
  Canvas& canvas = panel.addComponent<Canvas>();
  canvas.mode = Canvas::Mode::World;
  GameObject& button = box("btnUpgrade", panel, {100, 0}, {100, 100});
  int clicks = 0;
  button.addComponent<Button>().onClick.add([&] { ++clicks; });

  EXPECT_TRUE(quads().empty());  // no camera yet
  // Plays the camera's part at 100 pixels to a scene unit. Together with the panel's scale of 0.01
  // this makes a canvas unit one pixel, and the panel's centre (2, 3) lands at (200, 300).
  canvas.worldToScreen = [](Vec3 world) { return Vec2(world.x * 100.0f, world.y * 100.0f); };
  const auto q = quads();
  ASSERT_EQ(q.size(), 1u);
  EXPECT_NEAR(q[0].corners[0].x, 250.0f, 1e-3f);  // (2 + 0.01 * (100 - 50)) * 100
  EXPECT_NEAR(q[0].corners[2].y, 350.0f, 1e-3f);
  // The button's centre, 100 canvas units to the right of the panel's: (2 + 0.01 * 100) * 100 =
  // 300 across and 3 * 100 = 300 up.
  tap({300, 300});
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, ShadowDrawsBeneathItsGraphic) {
  GameObject& root = canvas();
  GameObject& title = box("title", root, {0, 0}, {100, 40});
  Shadow& shadow = title.addComponent<Shadow>();
  shadow.distance = {2, -3};
  shadow.effectColor = {0, 0, 0, 0.5f};
  title.getComponent<Image>()->setColor({1, 1, 1, 0.5f});
  const auto q = quads();
  ASSERT_EQ(q.size(), 2u);
  // The shadow comes first in the list and so lies beneath. Its alpha is multiplied by the
  // graphic's, 0.5 * 0.5 = 0.25, so a title that fades takes its shadow with it.
  EXPECT_EQ(q[0].color, (Color{0, 0, 0, 0.25f}));
  EXPECT_EQ(q[0].corners[0] - q[1].corners[0], Vec2(2, -3));
  layout();
  EXPECT_EQ(raycast(Vec2(375, 667)), &title);
}

} // namespace

// One style file, included at several sizes and colours, with each copy's own children.
TEST_F(UiTest, IncludesTakeTheirOwnComponentFieldsAndChildren) {
  registerComponents();
  // The process id keeps test processes that run side by side out of each other's folder.
  const std::filesystem::path root =
      std::filesystem::temp_directory_path() / ("include_test_" + std::to_string(::getpid()));
  std::filesystem::create_directories(root / "Style");
  // The stream is a temporary, closed at the end of this statement, so the file is complete before
  // parse reads it.
  std::ofstream(root / "Style/Button.json") << R"({ "name": "Button", "components": [
      { "type": "UiTransform", "size": [200, 80] },
      { "type": "Image", "atlas": "UI", "sprite": "button", "imageType": "sliced", "color": [1, 0.8, 0.35] },
      { "type": "Button" } ] })";
  const std::filesystem::path previous = assets::root();
  assets::setRoot(root);
  log::Capture capture;
  const auto tpl = Template::parse(R"({ "name": "Win", "children": [
      { "include": "Style/Button", "name": "btnOK" },
      { "include": "Style/Button", "name": "btnNo",
        "components": [ { "type": "UiTransform", "anchoredPosition": [0, -100], "size": [120, 60] },
                        { "type": "Image", "color": [0.7, 0.7, 0.7] },
                        { "type": "Shadow", "distance": [0, -6] } ],
        "children": [ { "name": "Text", "components": [ { "type": "Text", "text": "No" } ] } ] } ] })", "Win");
  // The old root is restored and the folder deleted before the first assertion that could end the
  // test early. Everything checked afterwards must therefore already be in the template, with no
  // included file left to read.
  assets::setRoot(previous);
  std::filesystem::remove_all(root);
  ASSERT_NE(tpl, nullptr);
  EXPECT_EQ(capture.count(log::Level::Error), 0u);

  const GameObject* ok = tpl->root()->find("btnOK");
  const GameObject* no = tpl->root()->find("btnNo");
  ASSERT_TRUE(ok && no);
  // btnOK gives only a name, so it shows the plain style. Its missing shadow and children prove
  // that what btnNo adds does not leak into the other copy.
  EXPECT_EQ(ok->getComponent<UiTransform>()->sizeDelta(), Vec2(200, 80));
  EXPECT_EQ(ok->getComponent<Shadow>(), nullptr);
  EXPECT_EQ(ok->transform().children().size(), 0u);
  EXPECT_EQ(no->getComponent<UiTransform>()->sizeDelta(), Vec2(120, 60));
  EXPECT_EQ(no->getComponent<UiTransform>()->anchoredPosition(), Vec2(0, -100));
  const Image* image = no->getComponent<Image>();
  EXPECT_EQ(image->color(), (Color{0.7f, 0.7f, 0.7f, 1}));
  EXPECT_EQ(image->spriteName(), "button");  // fields not given keep the style's
  EXPECT_EQ(image->type, Image::Type::Sliced);
  EXPECT_EQ(no->components().size(), 4u);  // the style's three and the added shadow, once each
  ASSERT_NE(no->findComponent<Text>("Text"), nullptr);
  EXPECT_EQ(no->findComponent<Text>("Text")->text(), "No");
}
