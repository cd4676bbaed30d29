// The window backend in a real window: run under xvfb-run (see tests/CMakeLists.txt). The frames it
// checks are also written beside the test program (window_*.png) for a person to look at.
#include "engine/anim/Animator.h"
#include "engine/app/App.h"
#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/demo/EngineDemo.h"
#include "engine/device/Device.h"
#include "engine/frame/FrameSystems.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/platform/Input.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/Camera.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/Renderer.h"
#include "engine/render/Renderers.h"
#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EngineDemo.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Radial.h"
#include "engine/ui/Sprites.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTransform.h"
#include "engine/ui/Widgets.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "MouseClick.h"

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <regex>
#include <sstream>

namespace {

using eng::Vec2;
using eng::Vec3;
using eng::render::Image;

// Runs the engine in real windows and checks what reaches the screen, how window events arrive and
// when GPU objects are released. WindowTest resets the engine's global state, opens a small window
// and hands it to an App; a test then builds a scene, steps frames and reads a captured one back.
// Points are given with y up, and the helpers average and countIn flip them to image rows.
// DemoPanelTest adds the toolkit's panel and pointer input, while QuitTest and GeometryLikeSprite
// repeat one check for several parameters.
struct Rgb {
  int r, g, b;
};

// The average colour of a small square around a pixel given with y up.
Rgb average(const Image& image, Vec2 at, int radius = 2) {
  int r = 0, g = 0, b = 0, n = 0;
  for (int dy = -radius; dy <= radius; ++dy)
    for (int dx = -radius; dx <= radius; ++dx) {
      // Image rows run from the top, so y up is flipped: y 320 in a 640-high image reads around
      // row 319. The default radius of 2 covers 5 × 5 = 25 pixels, fewer at the image's edge.
      const int x = static_cast<int>(at.x) + dx, y = image.height - 1 - static_cast<int>(at.y) + dy;
      if (x < 0 || y < 0 || x >= image.width || y >= image.height) continue;
      const std::uint8_t* p = image.pixel(x, y);
      r += p[0];
      g += p[1];
      b += p[2];
      ++n;
    }
  // A square wholly outside the image has no pixels to divide by and gives black.
  return n ? Rgb{r / n, g / n, b / n} : Rgb{0, 0, 0};
}

// Pixels inside a rectangle (y up) for which test holds.
int countIn(const Image& image, Vec2 lo, Vec2 hi, const std::function<bool(const std::uint8_t*, int, int)>& test) {
  // The test receives the pixel and its position with y up, so it can look up the same place in
  // another image. Some callers use this as a plain loop: their test adds to sums of its own and
  // returns false. The upper bounds are exclusive, so 20 to 340 visits 320 columns, and parts
  // outside the image are skipped.
  int count = 0;
  for (int y = std::max(0, static_cast<int>(lo.y)); y < std::min(image.height, static_cast<int>(hi.y)); ++y)
    for (int x = std::max(0, static_cast<int>(lo.x)); x < std::min(image.width, static_cast<int>(hi.x)); ++x)
      if (test(image.pixel(x, image.height - 1 - y), x, y)) ++count;
  return count;
}

// The tolerance holds for each channel by itself and is inclusive: 241,14,14 still counts as
// 255,0,0, but 240,0,0 does not.
bool near(Rgb c, Rgb want, int tolerance = 14) {
  return std::abs(c.r - want.r) <= tolerance && std::abs(c.g - want.g) <= tolerance && std::abs(c.b - want.b) <= tolerance;
}

std::string show(Rgb c) { return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b); }

// Holds SDL's video open for the whole run: the GL driver then stays loaded until the leak checker runs,
// so the driver's own allocations are named and suppressed (lsan.supp) instead of hiding ours.
class DisplayEnvironment : public ::testing::Environment {
public:
  // The hint has to be set before SDL starts, or SDL would install its own SIGINT and SIGTERM
  // handlers, signals the quit tests raise themselves. SDL counts subsystem starts, so this extra
  // one keeps video running when a test closes its window.
  void SetUp() override {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_InitSubSystem(SDL_INIT_VIDEO);
  }
};
// The initialiser registers the environment before main runs the tests. GoogleTest takes ownership
// of the object and deletes it, so nothing here may.
const auto* const g_display = ::testing::AddGlobalTestEnvironment(new DisplayEnvironment);

// Notes the hooks in the order they arrive, so a test can compare the whole list and also catch a
// hook that runs twice.
struct Recorder : eng::Component {
  std::vector<std::string> calls;
  void onFocus(bool gained) override { calls.push_back(gained ? "focus" : "blur"); }
  void onQuit() override { calls.push_back("quit"); }
};

// A small portrait window keeps the software rasteriser quick.
eng::WindowOptions smallWindow() {
  eng::WindowOptions options;
  options.width = 360;
  options.height = 640;
  options.sizeGiven = true;
  options.fps = 60;
  return options;
}

class WindowTest : public ::testing::Test {
protected:
  // The globals are reset before the window opens, so nothing from an earlier test is drawn in it.
  // Without a display the skip leaves app and window null, and GoogleTest does not run the test
  // body.
  void SetUp() override {
    eng::Scene::resetMain();
    eng::Time::reset();
    eng::Input::reset();
    eng::ui::resetForTests();
    eng::tw::killAll();
    eng::assets::setRoot(SCOOPWORKS_SOURCE_ASSETS);
    auto platform = eng::SdlPlatform::open(smallWindow());
    if (!platform) GTEST_SKIP() << "no display: this test runs under xvfb-run";
    // A borrowed pointer: the app owns the platform, so window must not be used after app.reset().
    window = platform.get();
    app = std::make_unique<eng::App>(std::move(platform));
  }
  void TearDown() override {
    // The scene scale is global and would otherwise carry over into the next test when a test ends
    // early. The app then goes before the scene and the interface it draws are reset; after a skip
    // it is null and the reset does nothing.
    eng::render::setSceneScale(1.0f);
    app.reset();
    eng::tw::killAll();
    eng::Scene::resetMain();
    eng::ui::resetForTests();
  }

  // The capture has to be requested before the step, since it applies to the next frame drawn. The
  // image is returned by value, so a test can hold several frames and compare them.
  Image frame() {
    window->captureNextFrame();
    app->step();
    return window->captured();
  }
  // Steps frames until done holds (window systems answer asynchronously); false after about two seconds.
  bool stepUntil(const std::function<bool()>& done) {
    for (int i = 0; i < 120 && !done(); ++i) {
      app->step();
      SDL_Delay(5);
    }
    // Asks once more after the last step, so a condition met by that step still counts. The
    // condition may therefore be called again after it has held, and should change nothing.
    return done();
  }
  static void save(const Image& image, const char* name) { eng::render::writePng(name, image); }

  eng::SdlPlatform* window = nullptr;
  std::unique_ptr<eng::App> app;
};

TEST_F(WindowTest, DemoShowsTheLitBoxTheTextTheSpriteAndAScrollingBelt) {
  eng::buildFrameSystems(*app);
  const eng::demo::DemoScene demo = eng::demo::buildEngineDemo(*app);
  for (int i = 0; i < 3; ++i) app->step();
  const Image first = frame();
  // With the captured frame itself, the second shot is 16 frames after the first, which gives the
  // belt time to move.
  for (int i = 0; i < 15; ++i) app->step();
  const Image later = frame();
  save(first, "window_demo_first.png");
  save(later, "window_demo_later.png");
  const Vec2 screen = window->drawableSize();
  ASSERT_EQ(first.width, static_cast<int>(screen.x));
  ASSERT_EQ(first.height, static_cast<int>(screen.y));

  // Keeps x and y of the projected point and drops its depth. The result is in drawable pixels
  // with y up, as average and countIn expect.
  const auto toScreen = [&](Vec3 world) { return Vec2(demo.camera->worldToScreen(world, screen)); };
  const Rgb box = average(first, toScreen(demo.box->transform().position()));
  EXPECT_GT(box.r, 120) << "the box is orange, lit: " << box.r << "," << box.g << "," << box.b;
  // Lighting changes the exact shade, so only the order of the channels is checked: red well above
  // green, green above blue.
  EXPECT_GT(box.r, box.g + 40);
  EXPECT_GT(box.g, box.b);

  const Rgb star = average(first, toScreen(demo.sprite->transform().position()));
  EXPECT_GT(star.r, 200) << "the star sprite is yellow: " << star.r << "," << star.g << "," << star.b;
  EXPECT_GT(star.g, 130);
  EXPECT_LT(star.b, 110);

  const eng::ui::RectF caption = eng::demo::captionBox(screen);
  const auto light = [](const std::uint8_t* p, int, int) { return p[0] > 200 && p[1] > 200 && p[2] > 200; };
  EXPECT_GT(countIn(first, {caption.x, caption.y}, {caption.xMax(), caption.yMax()}, light), 150)
      << "white caption text on its dark panel";
  // Looks at a strip four pixels high that starts two pixels above the panel, where text spilling
  // out of its box would show.
  EXPECT_EQ(countIn(first, {caption.x, caption.yMax() + 2}, {caption.xMax(), caption.yMax() + 6}, light), 0)
      << "no caption pixels above its box";

  const eng::Transform& belt = demo.belt->transform();
  const Vec2 beltLo = toScreen(belt.transformPoint({-0.45f, -0.4f, 0})), beltHi = toScreen(belt.transformPoint({0.45f, 0.4f, 0}));
  const auto changed = [&](const std::uint8_t* p, int x, int y) {
    // Reads the later frame at the same place; a pixel has changed when its three channel
    // differences add up to more than 60.
    const std::uint8_t* q = later.pixel(x, later.height - 1 - y);
    return std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) > 60;
  };
  const int beltPixels = static_cast<int>((beltHi.x - beltLo.x) * (beltHi.y - beltLo.y));
  EXPECT_GT(countIn(first, beltLo, beltHi, changed), beltPixels / 10) << "the belt's texture scrolled";
  const Vec2 boxAt = toScreen(demo.box->transform().position());
  // The 40 × 40 square at the box's centre must be identical in both frames, which shows that the
  // change comes from the belt and not from the whole picture.
  EXPECT_EQ(countIn(first, boxAt - Vec2(20), boxAt + Vec2(20), changed), 0) << "while the box stood still";
}

TEST_F(WindowTest, GlyphsAddedLaterReachTheScreen) {
  eng::buildFrameSystems(*app);
  auto& canvas = eng::GameObject::create("canvas");
  canvas.addComponent<eng::ui::UiTransform>();
  canvas.addComponent<eng::ui::Canvas>();  // one unit per pixel, origin at the screen's centre
  auto& line = eng::GameObject::create("line", &canvas.transform());
  auto& rect = line.addComponent<eng::ui::UiTransform>();
  rect.setSizeDelta({320, 60});
  // The rectangle is centred 10 above the middle of the window: x is 180 ± 160 and y is 330 ± 30.
  rect.setAnchoredPosition({0, 10});  // 20..340 x 300..360 of the 360 x 640 window
  auto& text = line.addComponent<eng::ui::Text>();
  text.setText("Hello");
  text.fontSize = 40;
  const eng::ui::RectF box{20, 300, 320, 60};
  const auto light = [](const std::uint8_t* p, int, int) { return p[0] > 200 && p[1] > 200 && p[2] > 200; };
  // Drawing "Hello" first is part of the test: its glyphs must already be on the GPU when the next
  // text brings new ones. Without this frame all glyphs could go up together and a missed update
  // would not show.
  const int before = countIn(frame(), {box.x, box.y}, {box.xMax(), box.yMax()}, light);
  text.setText("Hello 你好 Wörld");  // new glyphs go into the glyph texture after its first upload
  const Image after = frame();
  save(after, "window_new_glyphs.png");
  EXPECT_GT(before, 100);
  EXPECT_GT(countIn(after, {box.x, box.y}, {box.xMax(), box.yMax()}, light), before + 100) << "the added glyphs show";
}

TEST_F(WindowTest, ScreenshotOptionWritesWhatTheWindowShowsAndQuits) {
  app.reset();  // runEngineDemo opens its own window
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  const std::filesystem::path shot = std::filesystem::absolute("window_screenshot.png");
  // A picture left by an earlier run would satisfy the checks below, so it is removed first.
  std::filesystem::remove(shot);
  eng::WindowOptions options = smallWindow();
  options.screenshot = shot.string();
  std::ostringstream stats;
  EXPECT_EQ(eng::demo::runEngineDemo(options, 4, &stats), 0);
  EXPECT_EQ(eng::Time::frameCount(), 4u) << "the demo honours its frame count";
  // The line must report exactly four frames and a count of GPU objects that does not begin with
  // zero, so a run that drew nothing on the GPU fails.
  EXPECT_TRUE(std::regex_search(stats.str(), std::regex(R"(^frames 4, .*, GPU objects [1-9]\d*\n$)"))) << stats.str();
  const auto image = eng::render::readImage(shot);
  ASSERT_TRUE(image);
  EXPECT_EQ(image->width, 360);
  EXPECT_EQ(image->height, 640);
  ::unsetenv("SDL_AUDIODRIVER");
}

TEST_F(WindowTest, GpuCopiesGoWithTheTexturesAndMeshesTheyCopy) {
  eng::buildFrameSystems(*app);
  auto& cameraObject = eng::GameObject::create("camera");
  cameraObject.transform().setPosition({0, 0, -10});
  auto& camera = cameraObject.addComponent<eng::render::Camera>();
  camera.isMain = true;
  camera.background = {0, 0, 0, 1};
  app->step();
  // Taken after one frame, so that whatever the renderer makes for itself is already in the count
  // and only this test's objects change it.
  const eng::render::GpuObjects before = window->renderer().gpuObjects();

  // a textured mesh in the scene and a picture of its own in the interface
  const auto picture = [](std::uint8_t red) {
    // Sixteen bytes are 2 × 2 pixels of four channels, all with the same value.
    return std::make_unique<eng::render::Texture>("picture", Image{2, 2, std::vector<std::uint8_t>(16, red)});
  };
  auto meshTexture = picture(200), uiTexture = picture(90);
  auto mesh = std::make_unique<eng::render::Mesh>(eng::render::shapes::box());
  eng::render::Material& material = eng::render::addMaterial("GpuCopiesTest");
  material.texture = meshTexture.get();
  auto& renderer = eng::GameObject::create("box").addComponent<eng::render::MeshRenderer>();
  renderer.mesh = mesh.get();
  renderer.material = &material;
  eng::ui::TableSpriteLookup sprites;
  // The sprite refers to its texture by id only; uiTexture is the owner. That allows the texture
  // to go later while the interface still names the sprite.
  sprites.add("Pictures", "one", eng::ui::SpriteInfo{{2, 2}, eng::Vec4(0.0f), eng::Vec4(0, 0, 1, 1), uiTexture->id(), false});
  eng::ui::setSprites(&sprites);
  auto& canvas = eng::GameObject::create("canvas");
  canvas.addComponent<eng::ui::UiTransform>();
  canvas.addComponent<eng::ui::Canvas>();
  auto& image = eng::GameObject::create("image", &canvas.transform());
  image.addComponent<eng::ui::UiTransform>().setSizeDelta({100, 100});
  image.addComponent<eng::ui::Image>().setSprite("Pictures", "one");
  app->step();
  const eng::render::GpuObjects drawn = window->renderer().gpuObjects();
  // One texture belongs to the mesh's material and one to the interface picture; the box adds the
  // single mesh.
  EXPECT_EQ(drawn.textures, before.textures + 2);
  EXPECT_EQ(drawn.meshes, before.meshes + 1);

  // the owners let them go: so does the GPU, at once, also for the picture the interface still names
  renderer.mesh = nullptr;
  // The material and the renderer hold plain pointers, so these are cleared before their owners
  // are reset. Otherwise the next frame would follow a pointer to something destroyed.
  material.texture = nullptr;
  mesh.reset();
  meshTexture.reset();
  uiTexture.reset();
  // Compared before any further step, so the release has to happen with the reset itself and not
  // during a later frame.
  EXPECT_EQ(window->renderer().gpuObjects().total(), before.total());
  const Image shot = frame();
  EXPECT_EQ(window->renderer().gpuObjects().total(), before.total()) << "nothing is made again for what has gone";
  EXPECT_TRUE(near(average(shot, window->drawableSize() / 2.0f), {0, 0, 0}, 40)) << "and the gone picture draws nothing";
  // The lookup is a local object, and the interface must not keep a pointer to it after the test
  // returns.
  eng::ui::setSprites(nullptr);
}

TEST_F(WindowTest, FocusIsLostWhileTheWindowIsHiddenAndComesBackWhenShown) {
  auto& recorder = eng::GameObject::create("recorder").addComponent<Recorder>();
  app->step();
  SDL_HideWindow(window->window());
  ASSERT_TRUE(stepUntil([&] { return !app->focused(); }));
  const auto frames = eng::Time::frameCount();
  // Stepping a hidden app still handles window events but must not advance the frame count. That
  // is why the window can be shown again and noticed by the stepping below.
  app->step();
  EXPECT_EQ(eng::Time::frameCount(), frames) << "no frame runs while hidden";
  SDL_ShowWindow(window->window());
  ASSERT_TRUE(stepUntil([&] { return app->focused(); }));
  EXPECT_EQ(recorder.calls, (std::vector<std::string>{"blur", "focus"}));
}

// Another window taking the keyboard stops the frames as hiding does; a closed window's focus events
// (still queued when the next window opens) change nothing.
TEST_F(WindowTest, FocusIsLostWhileAnotherWindowHasTheKeyboard) {
  auto& recorder = eng::GameObject::create("recorder").addComponent<Recorder>();
  app->step();
  // Pushes a focus event onto SDL's queue directly, so the test does not depend on a window
  // manager moving the keyboard focus.
  const auto pushFocus = [&](Uint8 kind, Uint32 windowID) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = kind;
    e.window.windowID = windowID;
    SDL_PushEvent(&e);
  };
  const Uint32 own = SDL_GetWindowID(window->window());
  // An id that is not this window's stands for an event of another or already closed window; the
  // app must stay focused.
  pushFocus(SDL_WINDOWEVENT_FOCUS_LOST, own + 1000);
  app->step();
  EXPECT_TRUE(app->focused());
  pushFocus(SDL_WINDOWEVENT_FOCUS_LOST, own);
  // The count is taken before the step that receives the loss and compared after two steps, so
  // neither that step nor the one after it may run a frame.
  const auto frames = eng::Time::frameCount();
  app->step();
  EXPECT_FALSE(app->focused());
  app->step();
  EXPECT_EQ(eng::Time::frameCount(), frames) << "no frame runs without the keyboard";
  pushFocus(SDL_WINDOWEVENT_FOCUS_GAINED, own);
  app->step();
  EXPECT_TRUE(app->focused());
  EXPECT_EQ(recorder.calls, (std::vector<std::string>{"blur", "focus"}));
}

enum class QuitPath { CloseButton, Sigterm, Sigint };

class QuitTest : public WindowTest, public ::testing::WithParamInterface<QuitPath> {};

TEST_P(QuitTest, EachQuitPathRunsTheQuitHooks) {
  // The handlers apply to the whole process, so both signals are set back to their defaults at the
  // end of the test. A raised signal is handled before raise returns, so the very next step must
  // already see it.
  eng::App::installSignalHandlers();
  auto& recorder = eng::GameObject::create("recorder").addComponent<Recorder>();
  app->step();
  switch (GetParam()) {
  case QuitPath::CloseButton: {
    SDL_Event e{};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
    break;
  }
  case QuitPath::Sigterm: std::raise(SIGTERM); break;
  case QuitPath::Sigint: std::raise(SIGINT); break;
  }
  EXPECT_FALSE(app->step());
  EXPECT_TRUE(app->quit());
  // Comparing the whole list checks that the hook ran once and that quitting did not also report a
  // lost focus.
  EXPECT_EQ(recorder.calls, std::vector<std::string>{"quit"});
  std::signal(SIGTERM, SIG_DFL);
  std::signal(SIGINT, SIG_DFL);
}

INSTANTIATE_TEST_SUITE_P(Paths, QuitTest, ::testing::Values(QuitPath::CloseButton, QuitPath::Sigterm, QuitPath::Sigint));

TEST_F(WindowTest, PointerPositionsArriveInDrawablePixelsWithYUp) {
  eng::buildFrameSystems(*app);
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = 30;
  e.button.y = 40;
  e.button.windowID = SDL_GetWindowID(window->window());
  SDL_PushEvent(&e);
  app->step();
  EXPECT_TRUE(eng::Input::pressedThisFrame());
  const Vec2 screen = window->drawableSize();
  int w = 0, h = 0;
  SDL_GetWindowSize(window->window(), &w, &h);
  const float scale = screen.y / static_cast<float>(h);
  // SDL gives window points from the top left, the engine drawable pixels from the bottom left. In
  // a 640-high window with scale 1, the click at 30, 40 arrives at 30, 600.
  EXPECT_EQ(eng::Input::pressPosition(), Vec2(30 * scale, screen.y - 40 * scale));
}

TEST_F(WindowTest, ResizingChangesTheScreenSize) {
  SDL_SetWindowSize(window->window(), 400, 500);
  ASSERT_TRUE(stepUntil([] { return eng::device::screenWidth() == 400 && eng::device::screenHeight() == 500; }))
      << eng::device::screenWidth() << "x" << eng::device::screenHeight();
  EXPECT_EQ(window->drawableSize(), Vec2(400, 500));
  EXPECT_EQ(frame().width, 400);
}

TEST_F(WindowTest, FullscreenOpensAtTheDesktopsSize) {
  // Closes the fixture's window first, after which window dangles; everything below uses the new
  // platform instead.
  app.reset();
  eng::WindowOptions options = smallWindow();
  options.fullscreen = true;
  auto full = eng::SdlPlatform::open(options);
  ASSERT_TRUE(full);
  SDL_DisplayMode desktop{};
  ASSERT_EQ(SDL_GetDesktopDisplayMode(0, &desktop), 0);
  EXPECT_TRUE(full->fullscreen());
  EXPECT_EQ(full->drawableSize(), Vec2(desktop.w, desktop.h));
}

// The UI toolkit's demo panel in the real window, driven through the window's own input queue.
class DemoPanelTest : public WindowTest {
protected:
  void SetUp() override {
    WindowTest::SetUp();
    // A skip in the base SetUp only returns from that function, so this one has to stop by itself
    // when there is no app to build on.
    if (!app) return;
    eng::buildFrameSystems(*app);
    eng::ui::registerComponents();
    eng::anim::registerComponents();
    eng::fx::registerComponents();
    root = eng::ui::openEngineDemo();
    ASSERT_NE(root, nullptr);
    for (int i = 0; i < 3; ++i) app->step();
  }
  // A point of an element given as parts of its rectangle, in screen pixels (the canvas sits at the origin).
  Vec2 pointIn(const eng::GameObject& element, Vec2 part) const {
    // Corners 0 and 2 are the lower left and the upper right, so part 0,0 is the lower left and
    // 1,1 the upper right. Canvas units become pixels by the scale factor and are then moved from
    // the canvas's centre to the screen's. An element from -50,-20 to 50,20 has its centre at 0,0,
    // which is pixel 180, 320 of a 360 × 640 window.
    const auto c = element.getComponent<eng::ui::UiTransform>()->worldCorners();
    const Vec2 local = Vec2(c[0]) + (Vec2(c[2]) - Vec2(c[0])) * part;
    return window->drawableSize() / 2.0f + local * root->getComponent<eng::ui::Canvas>()->scaleFactor();
  }
  Vec2 pointIn(const char* path, Vec2 part) const { return pointIn(*root->find(path), part); }
  Vec2 centreOf(const char* path) const { return pointIn(path, Vec2(0.5f)); }
  // Pixels of an element's rectangle for which test holds.
  int countInElement(const Image& image, const eng::GameObject& element,
                     const std::function<bool(const std::uint8_t*, int, int)>& test) const {
    return countIn(image, pointIn(element, Vec2(0.0f)), pointIn(element, Vec2(1.0f)), test);
  }
  int countInElement(const Image& image, const char* path, const std::function<bool(const std::uint8_t*, int, int)>& test) const {
    return countInElement(image, *root->find(path), test);
  }
  // Puts the event straight into the engine's input, past SDL and its conversion of coordinates.
  // Events wait there until the next step, so a press and a release pushed together are handled in
  // one frame.
  static void pointer(eng::InputEvent::Kind kind, Vec2 at) { eng::Input::push({.kind = kind, .position = at}); }
  std::string status() const { return root->findComponent<eng::ui::Text>("Window/Status")->text(); }

  eng::GameObject* root = nullptr;
};


TEST_F(DemoPanelTest, ThePanelShowsItsButtonGridScrollListFilledBarAndSparks) {
  for (int i = 0; i < 30; ++i) app->step();  // sparks in the air, the bar part way
  const Image shot = frame();
  save(shot, "window_ui_panel.png");
  const auto dark = [](const std::uint8_t* p, int, int) { return p[0] < 90 && p[1] < 90 && p[2] < 90; };
  const auto white = [](const std::uint8_t* p, int, int) { return p[0] > 220 && p[1] > 220 && p[2] > 220; };

  const Rgb windowColour{237, 237, 230}, buttonColour{242, 153, 64}, listColour{64, 69, 82}, rowColour{217, 224, 242};
  EXPECT_TRUE(near(average(shot, pointIn("Window", {0.02f, 0.5f})), windowColour));
  EXPECT_GT(countInElement(shot, "Window/Title", dark), 100) << "the title's letters";
  for (int b = 1; b <= 6; ++b) {
    const std::string button = "Window/Grid/Button" + std::to_string(b);
    // Samples near the lower left corner, clear of the white number in the middle, which would
    // spoil the average.
    const Rgb corner = average(shot, pointIn(button.c_str(), {0.1f, 0.15f}));
    EXPECT_TRUE(near(corner, buttonColour)) << button << ": " << show(corner);
    EXPECT_GT(countInElement(shot, button.c_str(), white), 20) << button << "'s number";
  }

  const auto* list = root->findComponent<eng::ui::RecyclingList>("Window/List");
  // The list reuses its cells, so a row is asked for by its number and not by a path; a row that
  // is out of sight gives null.
  ASSERT_NE(list->cellShowing(1), nullptr);
  const eng::GameObject& row = *list->cellShowing(1);
  EXPECT_TRUE(near(average(shot, pointIn(row, {0.95f, 0.5f})), rowColour)) << show(average(shot, pointIn(row, {0.95f, 0.5f})));
  EXPECT_GT(countInElement(shot, *row.find("Label"), dark), 30) << "\"Row 1\" on the first row";
  EXPECT_TRUE(near(average(shot, pointIn("Window/List", {0.005f, 0.5f}), 1), listColour)) << "the list behind its rows";
  // The list clips its rows: right below it the window shows, though rows go on past it.
  const Vec2 below = pointIn("Window/List", {0.5f, 0.0f}) - Vec2(0, 4);
  EXPECT_TRUE(near(average(shot, below, 1), windowColour)) << show(average(shot, below, 1));

  const float filled = root->findComponent<eng::ui::Image>("Window/Bar/Fill")->fillAmount();
  const Rgb green{77, 204, 89}, grey{77, 77, 77};
  // The bar moves, so the samples follow its current fill: at 0.4, green is read at 0.2 and grey
  // at 0.7. A part covering a tenth of the bar or less is not sampled, because the averaged square
  // could reach across its edge.
  if (filled > 0.1f) {
    EXPECT_TRUE(near(average(shot, pointIn("Window/Bar/Fill", {filled / 2, 0.5f}), 1), green)) << filled;
  }
  if (filled < 0.9f) {
    EXPECT_TRUE(near(average(shot, pointIn("Window/Bar/Fill", {(1 + filled) / 2, 0.5f}), 1), grey)) << filled;
  }

  const auto spark = [](const std::uint8_t* p, int, int) { return p[0] > 200 && p[1] > 60 && p[1] < 235 && p[2] < 150; };
  const Vec2 emitter = centreOf("Window/Sparkles");
  EXPECT_GT(countIn(shot, emitter - Vec2(80, 10), emitter + Vec2(80, 80), spark), 20) << "sparks above the emitter";
}

TEST_F(DemoPanelTest, AnInjectedPressAndReleaseClicksAButton) {
  const Vec2 button = centreOf("Window/Grid/Button3");
  const Vec2 corner = pointIn("Window/Grid/Button3", {0.1f, 0.15f});
  pointer(eng::InputEvent::Kind::PointerMove, button);
  pointer(eng::InputEvent::Kind::PointerDown, button);
  // The frame between press and release is the only one in which the pressed look can be seen.
  const Image held = frame();
  pointer(eng::InputEvent::Kind::PointerUp, button);
  const Image released = frame();
  save(held, "window_ui_pressed.png");
  // This is the normal colour at 0.7: 242, 153, 64 become about 169, 107, 45.
  EXPECT_TRUE(near(average(held, corner), {169, 107, 45})) << "the pressed look: " << show(average(held, corner));
  EXPECT_TRUE(near(average(released, corner), {242, 153, 64})) << show(average(released, corner));
  EXPECT_EQ(status(), "Button 3 clicked 1x");

  // a press that leaves the button before it is let go is no click
  pointer(eng::InputEvent::Kind::PointerDown, button);
  // The press gets a frame of its own before the pointer leaves, so the button has really taken
  // it.
  app->step();
  pointer(eng::InputEvent::Kind::PointerMove, centreOf("Window/Title"));
  pointer(eng::InputEvent::Kind::PointerUp, centreOf("Window/Title"));
  app->step();
  EXPECT_EQ(status(), "Button 3 clicked 1x");
}

TEST_F(DemoPanelTest, TheListScrollsByWheelAndByDrag) {
  auto* scroll = root->findComponent<eng::ui::ScrollArea>("Window/List");
  const Vec2 list = centreOf("Window/List");
  pointer(eng::InputEvent::Kind::PointerMove, list);
  eng::Input::push({.kind = eng::InputEvent::Kind::Wheel, .wheel = {0, -3}});  // three notches towards the user
  app->step();
  EXPECT_NEAR(scroll->scrolledFromTop(), 3 * scroll->wheelStep, 0.01f);

  pointer(eng::InputEvent::Kind::PointerDown, list);
  // Eight moves of 20 pixels, one for each frame, drag the list up by 160 pixels as a finger
  // would, instead of in a single jump.
  for (int i = 1; i <= 8; ++i) {
    pointer(eng::InputEvent::Kind::PointerMove, list + Vec2(0, 20.0f * static_cast<float>(i)));
    app->step();
  }
  pointer(eng::InputEvent::Kind::PointerUp, list + Vec2(0, 160));
  app->step();
  const float scale = root->getComponent<eng::ui::Canvas>()->scaleFactor();
  // Pointer distances are pixels but the scroll position is in canvas units, hence the division.
  // Asking for 150 of the 160 pixels leaves some slack.
  EXPECT_GT(scroll->scrolledFromTop(), 3 * scroll->wheelStep + 150 / scale) << "dragged up by 160 pixels";
  const Image shot = frame();
  save(shot, "window_ui_scrolled.png");
  const auto* rows = root->findComponent<eng::ui::RecyclingList>("Window/List");
  EXPECT_EQ(rows->cellShowing(1), nullptr) << "the first row has gone up out of sight";
  EXPECT_EQ(status(), "Press a button") << "a drag is no click";
}

TEST_F(DemoPanelTest, TheWindowDemoShowsTheSceneOnceThePanelFadesAndSceneDragsTurnTheBox) {
  const eng::demo::DemoScene demo = eng::demo::buildEngineDemo(*app);
  const Vec2 screen = window->drawableSize();
  const Vec2 boxAt = Vec2(demo.camera->worldToScreen(demo.box->transform().position(), screen));
  const Rgb covered = average(frame(), boxAt);
  // the panel's colours over it (its window, the list's rows and the gaps between them) are all bluish greys
  const auto panelOver = [](Rgb c) { return c.b >= c.r; };
  EXPECT_TRUE(panelOver(covered)) << "the panel's list lies over the box: " << show(covered);

  // a drag over the list scrolls it and leaves the box alone
  const eng::Quat upright = demo.box->transform().rotation();
  const Vec2 list = centreOf("Window/List");
  pointer(eng::InputEvent::Kind::PointerDown, list);
  for (int i = 1; i <= 4; ++i) {
    pointer(eng::InputEvent::Kind::PointerMove, list + Vec2(0, 25.0f * static_cast<float>(i)));
    app->step();
  }
  pointer(eng::InputEvent::Kind::PointerUp, list + Vec2(0, 100));
  app->step();
  // An exact comparison is right here: if the drag stays with the list, nothing writes to the
  // box's rotation.
  EXPECT_EQ(demo.box->transform().rotation(), upright);

  // The toggle lies outside "Window", so it can still be pressed when that object is inactive. Its
  // point is kept and used again for fading back in.
  const Vec2 toggle = centreOf("Toggle");
  pointer(eng::InputEvent::Kind::PointerDown, toggle);
  pointer(eng::InputEvent::Kind::PointerUp, toggle);
  eng::GameObject* panelWindow = root->find("Window");
  ASSERT_TRUE(stepUntil([&] { return !panelWindow->activeSelf(); })) << "the window fades out";
  const Image shown = frame();
  save(shown, "window_ui_faded.png");
  const Rgb box = average(shown, boxAt);
  // The margin is only 20, against 40 in the plain demo, because the backdrop still lies over the
  // box and dulls its colour.
  EXPECT_GT(box.r, box.g + 20) << "the orange box through the backdrop: " << show(box);
  EXPECT_GT(box.g, box.b);

  // with the window gone the same drag lands on the scene and turns the box
  pointer(eng::InputEvent::Kind::PointerDown, boxAt);
  for (int i = 1; i <= 4; ++i) {
    pointer(eng::InputEvent::Kind::PointerMove, boxAt + Vec2(25.0f * static_cast<float>(i), 0));
    app->step();
  }
  pointer(eng::InputEvent::Kind::PointerUp, boxAt + Vec2(100, 0));
  app->step();
  EXPECT_NE(demo.box->transform().rotation(), upright);

  pointer(eng::InputEvent::Kind::PointerDown, toggle);
  pointer(eng::InputEvent::Kind::PointerUp, toggle);
  auto* group = panelWindow->getComponent<eng::ui::OpacityGroup>();
  // Waits for full opacity, since the orange box would still show through a half-faded panel.
  ASSERT_TRUE(stepUntil([&] { return group->alpha >= 1.0f; })) << "and fades back in";
  EXPECT_TRUE(panelOver(average(frame(), boxAt)));
}

TEST_F(WindowTest, AWorldCanvasIsSeenThroughTheMainCamera) {
  eng::buildFrameSystems(*app);
  auto& cameraObject = eng::GameObject::create("camera");
  cameraObject.transform().setPosition({0, 0, -10});
  auto& camera = cameraObject.addComponent<eng::render::Camera>();
  camera.isMain = true;
  camera.background = {0, 0, 0, 1};
  auto& canvas = eng::GameObject::create("sign");
  canvas.transform().setPosition({1.5f, -2, 0});
  // The 100 units of the canvas become one world unit, so the square reaches from 1 to 2 in x and
  // from -2.5 to -1.5 in y. The corner point 2.1, -1.4 lies 0.1 outside on both axes.
  canvas.transform().setLocalScale(eng::Vec3(0.01f));  // 100 canvas units per world unit
  canvas.addComponent<eng::ui::UiTransform>().setSizeDelta({100, 100});
  canvas.addComponent<eng::ui::Canvas>().mode = eng::ui::Canvas::Mode::World;
  auto& face = eng::GameObject::create("face", &canvas.transform());
  face.addComponent<eng::ui::UiTransform>().setSizeDelta({100, 100});
  face.addComponent<eng::ui::Image>().setColor({1, 0, 0, 1});
  const Image shot = frame();
  const Vec2 screen = window->drawableSize();
  const Vec2 centre = Vec2(camera.worldToScreen({1.5f, -2, 0}, screen));
  const Vec2 corner = Vec2(camera.worldToScreen({2.1f, -1.4f, 0}, screen));
  EXPECT_TRUE(near(average(shot, centre), {255, 0, 0})) << show(average(shot, centre));
  EXPECT_TRUE(near(average(shot, corner), {0, 0, 0})) << "a world unit square, no larger";
  EXPECT_EQ(eng::ui::raycast(centre), &face) << "and it takes touches where it shows";
}

TEST_F(WindowTest, ACameraOverTheInterfaceDrawsItsLayerAboveAFullScreenImage) {
  eng::buildFrameSystems(*app);
  auto& sceneCamera = eng::GameObject::create("scene camera");
  sceneCamera.transform().setPosition({0, 0, -10});
  auto& main = sceneCamera.addComponent<eng::render::Camera>();
  main.isMain = true;
  main.background = {0, 0, 0, 1};
  auto& canvas = eng::GameObject::create("canvas");
  canvas.addComponent<eng::ui::Canvas>().mode = eng::ui::Canvas::Mode::Screen;
  auto& cover = eng::GameObject::create("cover", &canvas.transform());
  auto& coverRect = cover.addComponent<eng::ui::UiTransform>();
  // Anchors from 0 to 1 with a size delta of zero stretch the image over the whole canvas.
  coverRect.anchorMin = {0, 0};
  coverRect.anchorMax = {1, 1};
  coverRect.setSizeDelta({0, 0});
  cover.addComponent<eng::ui::Image>().setColor({1, 0, 0, 1});
  // A green box on the interface layer, seen by a camera of its own.
  auto& box = eng::GameObject::create("box");
  box.setLayer(5);
  auto& renderer = box.addComponent<eng::render::MeshRenderer>();
  renderer.mesh = &eng::render::primitive(eng::render::Primitive::Box);
  eng::render::Material& green = eng::render::addMaterial("test green");
  green.color = {0, 1, 0, 1};
  green.lit = false;
  renderer.material = &green;
  auto& modelCamera = eng::GameObject::create("model camera");
  modelCamera.transform().setPosition({0, 0, -10});
  auto& over = modelCamera.addComponent<eng::render::Camera>();
  // Only depth is cleared, so the interface already drawn stays visible around the box; clearing
  // colour would wipe it out.
  over.clear = eng::render::Camera::Clear::DepthOnly;
  // The mask has one bit for each layer, and bit 5 matches the layer given to the box.
  over.cullingMask = 1u << 5;
  over.overInterface = true;
  const Vec2 screen = window->drawableSize();
  const Vec2 centre = screen / 2.0f;
  // A tenth of the width is x = 36, well to the left of the box at the centre.
  const Vec2 side{screen.x * 0.1f, screen.y / 2.0f};
  const Image above = frame();
  EXPECT_TRUE(near(average(above, centre), {0, 255, 0})) << show(average(above, centre));
  EXPECT_TRUE(near(average(above, side), {255, 0, 0})) << "the interface everywhere else";
  over.overInterface = false;
  const Image beneath = frame();
  EXPECT_TRUE(near(average(beneath, centre), {255, 0, 0})) << "among the scene's cameras the interface covers it";
}

TEST_F(WindowTest, ASmallerSceneScaleStretchesTheSceneAndKeepsTheInterfaceSharp) {
  eng::buildFrameSystems(*app);
  eng::demo::buildEngineDemo(*app);
  for (int i = 0; i < 3; ++i) app->step();
  eng::Time::setTimeScale(0.0f);  // the belt and the sparks stand still between the two frames
  const Image full = frame();
  // This affects the whole renderer, so the scale is set back right after the frame, before an
  // assertion can end the test.
  eng::render::setSceneScale(0.5f);
  const Image half = frame();
  eng::render::setSceneScale(1.0f);
  save(half, "window_scene_scale_half.png");
  ASSERT_EQ(half.width, full.width);
  ASSERT_EQ(half.height, full.height);

  const Vec2 screen = window->drawableSize();
  const eng::ui::RectF caption = eng::demo::captionBox(screen);
  const auto inCaption = [&](int x, int y) {
    return x >= caption.x && x < caption.xMax() && y >= caption.y && y < caption.yMax();
  };
  const auto difference = [&](const std::uint8_t* p, int x, int y) {
    const std::uint8_t* q = full.pixel(x, full.height - 1 - y);
    return std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]);
  };
  const auto lightText = [](const std::uint8_t* p) { return p[0] > 200 && p[1] > 200 && p[2] > 200; };
  // Counts pixels that are light in one frame and not in the other. None may exist, as the caption
  // belongs to the interface and must not be drawn at the smaller scale.
  EXPECT_EQ(countIn(half, {caption.x, caption.y}, {caption.xMax(), caption.yMax()},
                    [&](const std::uint8_t* p, int x, int y) {
                      return lightText(p) != lightText(full.pixel(x, full.height - 1 - y));
                    }),
            0)
      << "the caption's letters keep every pixel";
  // Here countIn only walks the pixels: the test always returns false, and the sum outside the
  // caption is gathered on the side.
  long total = 0;
  countIn(half, {0, 0}, screen, [&](const std::uint8_t* p, int x, int y) {
    if (!inCaption(x, y)) total += difference(p, x, y);
    return false;
  });
  const double meanDifference = static_cast<double>(total) / (static_cast<double>(half.width) * half.height);
  // The sum covers three channels, so 6 means an average of 2 in each.
  EXPECT_LT(meanDifference, 6.0) << "the stretched scene looks like the full-size one";
  // Without this check the test would also pass if the scale were ignored, since both frames would
  // then be equal.
  EXPECT_GT(countIn(half, {0, 0}, screen,
                    [&](const std::uint8_t* p, int x, int y) { return !inCaption(x, y) && difference(p, x, y) > 30; }),
            0)
      << "the scene was drawn smaller: its edges are softer";
}

// Meshes are lit per vertex: on a sphere, every pixel keeps the colour the light gives its own surface point.
TEST_F(WindowTest, ALitSphereShowsTheLightOfEachSurfacePoint) {
  eng::buildFrameSystems(*app);
  auto& eye = eng::GameObject::create("camera");
  eye.transform().setPosition({0, 0, -10});
  auto& camera = eye.addComponent<eng::render::Camera>();
  camera.background = {0, 0, 0, 1};
  auto& ball = eng::GameObject::create("ball");
  const float radius = 3.0f;
  ball.transform().setLocalScale(Vec3(2.0f * radius));
  auto& renderer = ball.addComponent<eng::render::MeshRenderer>();
  renderer.mesh = &eng::render::primitive(eng::render::Primitive::Sphere);
  eng::render::Material& paint = eng::render::addMaterial("test lit paint");
  paint.color = {0.8f, 0.6f, 0.4f, 1.0f};
  renderer.material = &paint;
  const Image shot = frame();
  save(shot, "window_lit_sphere.png");

  const Vec2 screen = window->drawableSize();
  const Vec2 centre(camera.worldToScreen(Vec3(0.0f), screen));
  // The orthographic size is half the visible height: with size 5 and 640 pixels a unit is 64
  // pixels, and the ball's radius is 192.
  const float pixelsPerUnit = screen.y / (2.0f * camera.orthoSize);
  const eng::render::FrameLight light;  // no Light in the scene: the frame's own
  long total = 0, pixels = 0;
  int worst = 0;
  countIn(shot, centre - Vec2(radius * pixelsPerUnit), centre + Vec2(radius * pixelsPerUnit),
          [&](const std::uint8_t* p, int x, int y) {
            // Adds half a pixel to reach the pixel's centre, then measures from the ball's centre
            // in radii, so the rim lies at length 1.
            const Vec2 at = (Vec2(static_cast<float>(x), static_cast<float>(y)) + 0.5f - centre) / (radius * pixelsPerUnit);
            if (glm::dot(at, at) > 0.9f * 0.9f) return false;  // clear of the polygonal rim
            // On a unit sphere the third component follows from the other two. It is negative
            // because the camera stands at z = -10 and sees that side; the middle of the disc has
            // the normal 0, 0, -1.
            const Vec3 normal(at.x, at.y, -std::sqrt(1.0f - glm::dot(at, at)));
            // The direction points the way the light travels, so it is negated to point at the
            // light. Surfaces turned away get 0 and keep only the ambient part.
            const float facing = std::max(glm::dot(normal, -light.direction), 0.0f);
            const float want[3] = {paint.color.r * (light.ambient.r + light.color.r * facing),
                                   paint.color.g * (light.ambient.g + light.color.g * facing),
                                   paint.color.b * (light.ambient.b + light.color.b * facing)};
            for (int c = 0; c < 3; ++c) {
              // Values above 1 are capped first, as the screen cannot show more than 255.
              const int difference = std::abs(p[c] - static_cast<int>(std::lround(255.0f * std::min(want[c], 1.0f))));
              total += difference;
              worst = std::max(worst, difference);
            }
            ++pixels;
            return false;
          });
  ASSERT_GT(pixels, 10000);
  EXPECT_LT(static_cast<double>(total) / (3.0 * static_cast<double>(pixels)), 2.0) << "mean difference per channel";
  EXPECT_LE(worst, 16) << "the largest difference in a channel";
}

TEST_F(WindowTest, ACountedFrameNamesEachInstanceWithItsTrianglesAndTheFragmentsItShaded) {
  eng::buildFrameSystems(*app);
  auto& eye = eng::GameObject::create("camera");
  eye.transform().setPosition({0, 0, -10});
  eye.addComponent<eng::render::Camera>().clear = eng::render::Camera::Clear::Color;
  const auto box = [](Vec3 at, float size) -> eng::render::MeshRenderer& {
    auto& o = eng::GameObject::create("box");
    o.transform().setPosition(at);
    o.transform().setLocalScale(Vec3(size));
    auto& r = o.addComponent<eng::render::MeshRenderer>();
    r.mesh = &eng::render::primitive(eng::render::Primitive::Box);
    return r;
  };
  // 64 pixels a unit (640 pixels tall, orthographic size 5): squares of 64 and 128 pixels a side.
  const eng::render::MeshRenderer& small = box({-1.5f, 0, 0}, 1.0f);
  const eng::render::MeshRenderer& large = box({1.5f, 0, 0}, 2.0f);
  // Counting is requested for one frame and has to come before the step that draws it.
  eng::render::renderer().countNextFrame();
  app->step();
  const std::vector<eng::render::InstanceCost> counted = eng::render::renderer().counted();
  ASSERT_EQ(counted.size(), 2u);
  for (const auto& [renderer, side] : {std::pair{&small, 64.0}, std::pair{&large, 128.0}}) {
    const auto it = std::find_if(counted.begin(), counted.end(), [&](const auto& c) { return c.renderer == renderer; });
    ASSERT_NE(it, counted.end());
    EXPECT_EQ(it->triangles, 12u);
    // The tolerance is one pixel along the four edges: 4096 ± 256 for the small box and 16384 ±
    // 512 for the large one. All 12 triangles are counted, but only the front face fills pixels.
    EXPECT_NEAR(static_cast<double>(it->fragments), side * side, side * 4.0) << "the face toward the camera";
  }
  app->step();
  EXPECT_TRUE(eng::render::renderer().counted().empty()) << "only the frame asked for is counted";
}

// Red until half a second of game time has passed, then green.
struct TurnsGreen : eng::Component {
  eng::ui::Image* image = nullptr;
  // The change comes slightly before the run's limit of 0.5 seconds, so the last frame is green
  // even if times are rounded. A picture taken too early would be red.
  void onUpdate() override { image->setColor(eng::Time::time() >= 0.45 ? eng::Color{0, 1, 0, 1} : eng::Color{1, 0, 0, 1}); }
};

TEST_F(WindowTest, ATimedRunsScreenshotIsOfItsLastFrameInterfaceIncluded) {
  app.reset();
  const std::filesystem::path shot = std::filesystem::absolute("window_timed_screenshot.png");
  std::filesystem::remove(shot);
  eng::WindowOptions options = smallWindow();
  options.screenshot = shot.string();
  auto platform = eng::SdlPlatform::open(options);
  ASSERT_TRUE(platform);
  eng::SdlPlatform& timed = *platform;
  eng::App run(std::move(platform));
  eng::buildFrameSystems(run);
  auto& canvas = eng::GameObject::create("canvas");
  canvas.addComponent<eng::ui::UiTransform>();
  canvas.addComponent<eng::ui::Canvas>();
  auto& face = eng::GameObject::create("face", &canvas.transform());
  face.addComponent<eng::ui::UiTransform>().setSizeDelta({200, 200});
  canvas.addComponent<TurnsGreen>().image = &face.addComponent<eng::ui::Image>();

  // The first limit, on frames, is 0 and does not end the run; the half second of game time does.
  run.limitRun(0, 0.5);
  run.run();
  EXPECT_GE(eng::Time::time(), 0.5 - 1e-6);
  EXPECT_GT(timed.framesPresented(), 1u) << "the picture waited for the run's length";
  const auto image = eng::render::readImage(shot);
  ASSERT_TRUE(image);
  // The middle of the window lies inside the 200 × 200 face, which reaches from 80 to 280 across.
  EXPECT_TRUE(near(average(*image, {180, 320}), {0, 255, 0})) << show(average(*image, {180, 320}));
}

TEST_F(DemoPanelTest, TheInterfaceFollowsTheWindowWhenItIsResized) {
  SDL_SetWindowSize(window->window(), 480, 600);
  ASSERT_TRUE(stepUntil([&] { return window->drawableSize() == Vec2(480, 600); }));
  // One more step lays out and draws the interface at the new size before it is examined.
  app->step();
  EXPECT_EQ(eng::ui::screenSize(), Vec2(480, 600));
  const auto& list = eng::ui::drawList();
  ASSERT_GE(list.vertices.size(), 4u);
  // The backdrop is drawn first, so the first four vertices of the draw list are its corners and
  // must span the whole new window.
  const std::array<Vec2, 4> backdrop{list.vertices[0].position, list.vertices[1].position, list.vertices[2].position,
                                     list.vertices[3].position};
  EXPECT_EQ(eng::ui::RectF::bounds(backdrop), (eng::ui::RectF{0, 0, 480, 600}));
  // and the pointer still finds what it shows
  const Vec2 button = centreOf("Window/Grid/Button6");
  pointer(eng::InputEvent::Kind::PointerDown, button);
  pointer(eng::InputEvent::Kind::PointerUp, button);
  const Image shot = frame();
  EXPECT_EQ(shot.width, 480);
  EXPECT_EQ(status(), "Button 6 clicked 1x");
}

TEST_F(DemoPanelTest, AMouseClickFromTheWindowSystemClicksAButton) {
  // Unlike pointer(), this goes through SDL's queue, so the conversion from window points to
  // drawable pixels is tested along with the click.
  PushMouseClick(*window, centreOf("Window/Grid/Button2"));
  ASSERT_TRUE(stepUntil([&] { return status() == "Button 2 clicked 1x"; })) << status();
}

} // namespace

// The shade, the rays and the glow are drawn as geometry instead of stretched sprites; each must look like the
// sprite it stands for, over a busy background, turned as the windows turn their rays.
struct DrawnAsSprite {
  const char* name;
  const char* sprite;
  // Adds the drawn shape to the given object and returns it, so the test can tint it like the
  // sprite.
  std::function<eng::ui::Graphic&(eng::GameObject&)> add;
  Vec2 size;          // 0: the whole screen
  float turn;         // degrees
  double meanLimit;   // the mean difference per pixel and channel, out of 255
  double farShare;    // the share of the element's pixels that may differ by more than 48 in a channel
};

class GeometryLikeSprite : public WindowTest, public ::testing::WithParamInterface<DrawnAsSprite> {};

TEST_P(GeometryLikeSprite, LooksLikeTheSpriteItStandsFor) {
  const DrawnAsSprite& c = GetParam();
  eng::buildFrameSystems(*app);
  auto& canvas = eng::GameObject::create("canvas");
  canvas.addComponent<eng::ui::UiTransform>();
  canvas.addComponent<eng::ui::Canvas>();
  const auto element = [&](const char* name, Vec2 size) -> eng::GameObject& {
    auto& go = eng::GameObject::create(name, &canvas.transform());
    auto& rect = go.addComponent<eng::ui::UiTransform>();
    // A size of zero means the whole screen: the element is anchored to all four edges instead of
    // having a fixed size.
    if (size == Vec2(0.0f)) {
      rect.anchorMin = {0, 0};
      rect.anchorMax = {1, 1};
      rect.setSizeDelta({0, 0});
    } else {
      rect.setSizeDelta(size);
    }
    return go;
  };
  // Stripes of two colours beneath, so that both the shade's darkening and its colour show.
  for (int i = 0; i < 8; ++i) {
    auto& stripe = element("stripe", {0, 0});
    auto* rect = stripe.getComponent<eng::ui::UiTransform>();
    // Each stripe takes an eighth of the width; stripe 3 reaches from 0.375 to 0.5.
    rect->anchorMin = {i / 8.0f, 0};
    rect->anchorMax = {(i + 1) / 8.0f, 1};
    stripe.addComponent<eng::ui::Image>().setColor(i % 2 ? eng::Color{0.2f, 0.7f, 0.6f, 1} : eng::Color{0.9f, 0.5f, 0.3f, 1});
  }
  // A tint that is neither white nor opaque shows whether the geometry applies colour and alpha as
  // the sprite does.
  const eng::Color tint{1.0f, 0.9f, 0.55f, 0.7f};
  auto& sprite = element("sprite", c.size);
  auto& image = sprite.addComponent<eng::ui::Image>();
  image.setSprite("UI", c.sprite);
  image.setColor(tint);
  auto& geometry = element("geometry", c.size);
  eng::ui::Graphic& graphic = c.add(geometry);
  graphic.setColor(tint);
  for (eng::GameObject* go : {&sprite, &geometry}) go->transform().setLocalRotation(eng::Quat(Vec3(0, 0, glm::radians(c.turn))));

  // Sprite and geometry lie in the same place, so just one of them is active in each shot;
  // together they would blend.
  geometry.setActive(false);
  const Image want = frame();
  geometry.setActive(true);
  sprite.setActive(false);
  const Image got = frame();
  save(want, (std::string("window_sprite_") + c.name + ".png").c_str());
  save(got, (std::string("window_geometry_") + c.name + ".png").c_str());

  const Vec2 screen = window->drawableSize();
  const Vec2 half = c.size == Vec2(0.0f) ? screen / 2.0f : c.size / 2.0f;
  long total = 0;
  int pixels = 0;
  // One pass does both jobs: it adds up all channel differences for the mean and counts the pixels
  // whose worst channel is off by more than 48. The area is the element's size before turning.
  const int far = countIn(got, screen / 2.0f - half, screen / 2.0f + half, [&](const std::uint8_t* p, int x, int y) {
    const std::uint8_t* q = want.pixel(x, want.height - 1 - y);
    int worst = 0;
    for (int k = 0; k < 3; ++k) {
      total += std::abs(p[k] - q[k]);
      worst = std::max(worst, std::abs(p[k] - q[k]));
    }
    ++pixels;
    return worst > 48;
  });
  ASSERT_GT(pixels, 0);
  EXPECT_LT(static_cast<double>(total) / (3.0 * pixels), c.meanLimit);
  // The bound is inclusive, so a share of 0 allows no such pixel at all.
  EXPECT_LE(static_cast<double>(far) / pixels, c.farShare);
}

// The rays have sharp edges at an angle, so they get looser limits than the smooth shapes: 3
// percent of 320 × 320 pixels, which is 3072, may differ strongly.
INSTANTIATE_TEST_SUITE_P(
    Pieces, GeometryLikeSprite,
    ::testing::Values(
        DrawnAsSprite{"shade", "shade",
                      [](eng::GameObject& go) -> eng::ui::Graphic& {
                        auto& v = go.addComponent<eng::ui::Vignette>();
                        v.inner = 0.78f;
                        v.radius = 0.72f;
                        return v;
                      },
                      Vec2(0.0f), 0.0f, 1.0, 0.0},
        DrawnAsSprite{"rays", "rays",
                      [](eng::GameObject& go) -> eng::ui::Graphic& { return go.addComponent<eng::ui::Rays>(); },
                      Vec2(320.0f), 17.0f, 4.0, 0.03},
        DrawnAsSprite{"glow", "glow",
                      [](eng::GameObject& go) -> eng::ui::Graphic& { return go.addComponent<eng::ui::Glow>(); },
                      Vec2(300.0f), 0.0f, 1.0, 0.0}),
    [](const auto& test) { return std::string(test.param.name); });
