// The window backend in a real window: run under xvfb-run (see tests/CMakeLists.txt). The frames it
// checks are also written beside the test program (window_*.png) for a person to look at.
#include "engine/app/App.h"
#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/demo/EngineDemo.h"
#include "engine/device/Device.h"
#include "engine/platform/Input.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>

namespace {

using eng::Vec2;
using eng::Vec3;
using eng::render::Image;

struct Rgb {
  int r, g, b;
};

// The average colour of a small square around a pixel given with y up.
Rgb average(const Image& image, Vec2 at, int radius = 2) {
  int r = 0, g = 0, b = 0, n = 0;
  for (int dy = -radius; dy <= radius; ++dy)
    for (int dx = -radius; dx <= radius; ++dx) {
      const int x = static_cast<int>(at.x) + dx, y = image.height - 1 - static_cast<int>(at.y) + dy;
      if (x < 0 || y < 0 || x >= image.width || y >= image.height) continue;
      const std::uint8_t* p = image.pixel(x, y);
      r += p[0];
      g += p[1];
      b += p[2];
      ++n;
    }
  return n ? Rgb{r / n, g / n, b / n} : Rgb{0, 0, 0};
}

// Pixels inside a rectangle (y up) for which test holds.
int countIn(const Image& image, Vec2 lo, Vec2 hi, const std::function<bool(const std::uint8_t*, int, int)>& test) {
  int count = 0;
  for (int y = std::max(0, static_cast<int>(lo.y)); y < std::min(image.height, static_cast<int>(hi.y)); ++y)
    for (int x = std::max(0, static_cast<int>(lo.x)); x < std::min(image.width, static_cast<int>(hi.x)); ++x)
      if (test(image.pixel(x, image.height - 1 - y), x, y)) ++count;
  return count;
}

// Holds SDL's video open for the whole run: the GL driver then stays loaded until the leak checker runs,
// so the driver's own allocations are named and suppressed (lsan.supp) instead of hiding ours.
class DisplayEnvironment : public ::testing::Environment {
public:
  void SetUp() override {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_InitSubSystem(SDL_INIT_VIDEO);
  }
};
const auto* const g_display = ::testing::AddGlobalTestEnvironment(new DisplayEnvironment);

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
  void SetUp() override {
    eng::Scene::resetMain();
    eng::Time::reset();
    eng::Input::reset();
    eng::assets::setRoot(SCOOPWORKS_SOURCE_ASSETS);
    auto platform = eng::SdlPlatform::open(smallWindow());
    if (!platform) GTEST_SKIP() << "no display: this test runs under xvfb-run";
    window = platform.get();
    app = std::make_unique<eng::App>(std::move(platform));
  }
  void TearDown() override {
    app.reset();
    eng::Scene::resetMain();
  }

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
    return done();
  }
  static void save(const Image& image, const char* name) { eng::render::writePng(name, image); }

  eng::SdlPlatform* window = nullptr;
  std::unique_ptr<eng::App> app;
};

TEST_F(WindowTest, DemoShowsTheLitBoxTheTextTheSpriteAndAScrollingBelt) {
  const eng::demo::DemoScene demo = eng::demo::buildEngineDemo(*app);
  for (int i = 0; i < 3; ++i) app->step();
  const Image first = frame();
  for (int i = 0; i < 15; ++i) app->step();
  const Image later = frame();
  save(first, "window_demo_first.png");
  save(later, "window_demo_later.png");
  const Vec2 screen = window->drawableSize();
  ASSERT_EQ(first.width, static_cast<int>(screen.x));
  ASSERT_EQ(first.height, static_cast<int>(screen.y));

  const auto toScreen = [&](Vec3 world) { return Vec2(demo.camera->worldToScreen(world, screen)); };
  const Rgb box = average(first, toScreen(demo.box->transform().position()));
  EXPECT_GT(box.r, 120) << "the box is orange, lit: " << box.r << "," << box.g << "," << box.b;
  EXPECT_GT(box.r, box.g + 40);
  EXPECT_GT(box.g, box.b);

  const Rgb star = average(first, toScreen(demo.sprite->transform().position()));
  EXPECT_GT(star.r, 200) << "the star sprite is yellow: " << star.r << "," << star.g << "," << star.b;
  EXPECT_GT(star.g, 130);
  EXPECT_LT(star.b, 110);

  const eng::render::ScreenRect caption = eng::demo::captionBox(screen);
  const auto light = [](const std::uint8_t* p, int, int) { return p[0] > 200 && p[1] > 200 && p[2] > 200; };
  EXPECT_GT(countIn(first, caption.min, caption.max, light), 200) << "white caption text on its dark panel";
  EXPECT_EQ(countIn(first, caption.max + Vec2(0, 4), caption.max + Vec2(0, 12), light), 0)
      << "no caption pixels above its box";

  const eng::Transform& belt = demo.belt->transform();
  const Vec2 beltLo = toScreen(belt.transformPoint({-0.45f, -0.4f, 0})), beltHi = toScreen(belt.transformPoint({0.45f, 0.4f, 0}));
  const auto changed = [&](const std::uint8_t* p, int x, int y) {
    const std::uint8_t* q = later.pixel(x, later.height - 1 - y);
    return std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) > 60;
  };
  const int beltPixels = static_cast<int>((beltHi.x - beltLo.x) * (beltHi.y - beltLo.y));
  EXPECT_GT(countIn(first, beltLo, beltHi, changed), beltPixels / 10) << "the belt's texture scrolled";
  const Vec2 boxAt = toScreen(demo.box->transform().position());
  EXPECT_EQ(countIn(first, boxAt - Vec2(20), boxAt + Vec2(20), changed), 0) << "while the box stood still";
}

TEST_F(WindowTest, GlyphsAddedLaterReachTheScreen) {
  std::string shown = "Hello";
  const eng::render::ScreenRect box{{20, 300}, {340, 360}};
  app->addSystem(eng::App::Phase::Render, "text", [&] {
    eng::render::UiText text;
    text.text = shown;
    text.box = box;
    text.style.size = 40;
    eng::render::renderer().drawUi({eng::render::UiCanvas{0, 0, {text}}});
  });
  const auto light = [](const std::uint8_t* p, int, int) { return p[0] > 200 && p[1] > 200 && p[2] > 200; };
  const int before = countIn(frame(), box.min, box.max, light);
  shown = "Hello 你好 Wörld";  // new glyphs go into the glyph texture after its first upload
  const Image after = frame();
  save(after, "window_new_glyphs.png");
  EXPECT_GT(before, 100);
  EXPECT_GT(countIn(after, box.min, box.max, light), before + 100) << "the added glyphs show";
}

TEST_F(WindowTest, ScreenshotOptionWritesWhatTheWindowShowsAndQuits) {
  app.reset();  // runEngineDemo opens its own window
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  const std::filesystem::path shot = std::filesystem::absolute("window_screenshot.png");
  std::filesystem::remove(shot);
  eng::WindowOptions options = smallWindow();
  options.frames = 4;
  options.screenshot = shot.string();
  EXPECT_EQ(eng::demo::runEngineDemo(options), 0);
  const auto image = eng::render::readImage(shot);
  ASSERT_TRUE(image);
  EXPECT_EQ(image->width, 360);
  EXPECT_EQ(image->height, 640);
  ::unsetenv("SDL_AUDIODRIVER");
}

TEST_F(WindowTest, FocusIsLostWhileTheWindowIsHiddenAndComesBackWhenShown) {
  auto& recorder = eng::GameObject::create("recorder").addComponent<Recorder>();
  app->step();
  SDL_HideWindow(window->window());
  ASSERT_TRUE(stepUntil([&] { return !app->focused(); }));
  const auto frames = eng::Time::frameCount();
  app->step();
  EXPECT_EQ(eng::Time::frameCount(), frames) << "no frame runs while hidden";
  SDL_ShowWindow(window->window());
  ASSERT_TRUE(stepUntil([&] { return app->focused(); }));
  EXPECT_EQ(recorder.calls, (std::vector<std::string>{"blur", "focus"}));
}

enum class QuitPath { CloseButton, Sigterm, Sigint };

class QuitTest : public WindowTest, public ::testing::WithParamInterface<QuitPath> {};

TEST_P(QuitTest, EachQuitPathRunsTheQuitHooks) {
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
  EXPECT_EQ(recorder.calls, std::vector<std::string>{"quit"});
  std::signal(SIGTERM, SIG_DFL);
  std::signal(SIGINT, SIG_DFL);
}

INSTANTIATE_TEST_SUITE_P(Paths, QuitTest, ::testing::Values(QuitPath::CloseButton, QuitPath::Sigterm, QuitPath::Sigint));

TEST_F(WindowTest, PointerPositionsArriveInDrawablePixelsWithYUp) {
  eng::Input::install(*app);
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

} // namespace
