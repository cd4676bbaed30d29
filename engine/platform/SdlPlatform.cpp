/*
 * Owns the SDL window, its OpenGL context and the renderer, and serves the app's frame loop with
 * them. Opening builds the parts in order and the destructor takes them down in reverse, also
 * after a failure halfway. Polled events change the size, focus or quit state, or go through the
 * mapper into the Input queue. Sizes are passed on to the device record, whose target frame rate
 * in turn sets the pace and the length of a nominal frame.
 */
#include "engine/platform/SdlPlatform.h"

#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "engine/platform/Input.h"
#include "engine/render/GlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <thread>

namespace eng {
namespace {

// The steady clock never jumps when the system time is changed, so frame lengths cannot turn
// negative.
std::int64_t nowMicros() {
  using namespace std::chrono;
  return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

// The phone-like default shrinks to fit the screen it opens on, keeping its shape.
void fitToScreen(int& width, int& height) {
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return;
  // The 1.0 keeps the window from growing. A 720x1280 request on a usable area of 1920x1040 is
  // bound by height: 0.92 * 1040 / 1280 = 0.7475, which gives 538x956.
  const double scale = std::min({1.0, 0.92 * usable.w / width, 0.92 * usable.h / height});
  width = std::max(64, static_cast<int>(width * scale));
  height = std::max(64, static_cast<int>(height * scale));
}

} // namespace

std::unique_ptr<SdlPlatform> SdlPlatform::open(const WindowOptions& options) {
  // SIGINT and SIGTERM go through the app's own handlers, like every other quit path.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    log::error(std::string("no window: ") + SDL_GetError());
    return nullptr;
  }
  // From here an early return destroys the object, and its destructor releases just the parts that
  // were made.
  std::unique_ptr<SdlPlatform> p(new SdlPlatform());
  p->options_ = options;
  // SDL reads these attributes when it creates the window and the context, so they have to be set
  // before both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  int width = options.width, height = options.height;
  SDL_DisplayMode desktop{};
  // Fullscreen opens at the desktop's size at once: without a window manager there is nobody to resize it.
  if (options.fullscreen && SDL_GetDesktopDisplayMode(0, &desktop) == 0) {
    width = desktop.w;
    height = desktop.h;
  } else if (!options.sizeGiven) {
    fitToScreen(width, height);
  }
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  p->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                height, flags);
  if (!p->window_) {
    log::error(std::string("no window: ") + SDL_GetError());
    return nullptr;
  }
  p->context_ = SDL_GL_CreateContext(p->window_);
  if (!p->context_) {
    log::error(std::string("no OpenGL 3.3 context: ") + SDL_GetError());
    return nullptr;
  }
  // The start-up settings: the screen never sleeps, vertical sync is off and frames are capped instead.
  device::setVSync(false);
  SDL_DisableScreenSaver();
  device::setTargetFrameRate(options.fps);
  SDL_DisplayMode mode{};
  // A display that reports a rate of 0 does not know it, and displayHz_ then keeps its initial
  // value.
  if (SDL_GetWindowDisplayMode(p->window_, &mode) == 0 && mode.refresh_rate > 0) p->displayHz_ = mode.refresh_rate;
  p->renderer_ = render::GlRenderer::create();
  if (!p->renderer_) return nullptr;
  render::setRenderer(p->renderer_.get());
  device::setPlatform(device::Platform::Desktop);
  // Gives the device its first real size; later ones come with the resize events.
  p->refreshSizes();
  return p;
}

SdlPlatform::~SdlPlatform() {
  // The shared renderer pointer is cleared before the renderer dies, and the renderer goes before
  // the context, because its OpenGL objects can be released only while the context exists.
  if (renderer_) render::setRenderer(nullptr);
  renderer_.reset();
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  device::setPlatform(device::Platform::Headless);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  // SDL as a whole is shut down only when no other part of the process still has a subsystem
  // running.
  if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();  // also lets go of the desktop bus
}

int SdlPlatform::frameCap() const {
  const int asked = device::targetFrameRate();
  return asked > 0 ? asked : displayHz_;
}

bool SdlPlatform::fullscreen() const {
  // The desktop fullscreen flag is made of more than one bit and shares one with plain fullscreen,
  // so the whole mask is compared.
  return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

void SdlPlatform::setFullscreen(bool on) {
  if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
    log::warning(std::string("fullscreen change refused: ") + SDL_GetError());
  refreshSizes();
}

void SdlPlatform::refreshSizes() {
  int w = 0, h = 0, dw = 0, dh = 0;
  SDL_GetWindowSize(window_, &w, &h);
  SDL_GL_GetDrawableSize(window_, &dw, &dh);
  windowSize_ = Vec2(static_cast<float>(w), static_cast<float>(h));
  // Kept at 1 or more, so that a window with no drawable area does not give a zero size.
  drawable_ = Vec2(static_cast<float>(std::max(dw, 1)), static_cast<float>(std::max(dh, 1)));
  device::setScreenSize(std::max(dw, 1), std::max(dh, 1));
}

void SdlPlatform::refreshFocus(App& app) {
  const Uint32 flags = SDL_GetWindowFlags(window_);
  const bool visible = (flags & SDL_WINDOW_SHOWN) && !(flags & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED));
  // The app has focus only when the window is both visible and holds the keyboard. The keyboard's
  // state is remembered because the visibility events do not carry it.
  const bool focused = visible && !keyboardLost_;
  // Must run before setFocus, which would hide the change from unfocused to focused that is tested
  // here.
  if (focused && !app.focused()) resumed_ = true;
  app.setFocus(focused);
}

void SdlPlatform::handle(App& app, const SDL_Event& event) {
  switch (event.type) {
  case SDL_QUIT:
    app.requestQuit();
    return;
  case SDL_WINDOWEVENT:
    // A window closed before this one opened may still have its last events queued.
    if (event.window.windowID != SDL_GetWindowID(window_)) return;
    switch (event.window.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESIZED:
      refreshSizes();
      break;
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_MAXIMIZED:
      refreshFocus(app);
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      keyboardLost_ = event.window.event == SDL_WINDOWEVENT_FOCUS_LOST;
      refreshFocus(app);
      break;
    case SDL_WINDOWEVENT_CLOSE:
      app.requestQuit();
      break;
    default:
      break;
    }
    return;
  case SDL_KEYDOWN:
    // Repeats are ignored so that holding the key does not flip the window back and forth. The key
    // press still goes on to the Input queue.
    if (event.key.keysym.sym == SDLK_F11 && !event.key.repeat) setFullscreen(!fullscreen());
    break;
  default:
    break;
  }
  // Uses the sizes as they are now, so a resize handled earlier in the same poll already counts.
  if (const auto input = mapper_.map(event, {windowSize_, drawable_})) Input::push(*input);
}

void SdlPlatform::pollEvents(App& app) {
  SDL_Event event;
  while (SDL_PollEvent(&event)) handle(app, event);
}

float SdlPlatform::frameSeconds() {
  const std::int64_t now = nowMicros();
  // The first frame and the first after regaining focus get a nominal length, 1/60 of a second at
  // a cap of 60. Otherwise thirty seconds out of focus could arrive as a single step of that
  // length.
  float seconds = 1.0f / static_cast<float>(frameCap());
  if (!resumed_ && lastFrameMicros_ != 0) seconds = static_cast<float>(now - lastFrameMicros_) * 1e-6f;
  resumed_ = false;
  lastFrameMicros_ = now;
  return seconds;
}

void SdlPlatform::takeScreenshot() {
  render::Image image;
  if (!renderer_->readPixels(image) || !render::writePng(options_.screenshot, image))
    log::error("screenshot '" + options_.screenshot + "' could not be written");
  else log::info("screenshot written to " + options_.screenshot);
}

void SdlPlatform::drawFrame() { renderer_->renderFrame(drawable_); }

void SdlPlatform::endFrame() {
  ++framesPresented_;
  // The pixels are read before the swap, while the back buffer still holds this frame. The request
  // is good for one frame, even if the reading fails.
  if (captureNext_ && !renderer_->readPixels(captured_)) log::error("the frame could not be read back");
  captureNext_ = false;
  SDL_GL_SwapWindow(window_);
}

void SdlPlatform::quitting(App& app) {
  if (options_.screenshot.empty()) return;
  // After the swap the back buffer holds nothing certain: the scene and the interface are drawn again,
  // as the last frame left them, and read before any quit hook changes them.
  app.renderAgain();
  renderer_->renderFrame(drawable_);
  takeScreenshot();
}

void SdlPlatform::pace() {
  // In whole microseconds: a cap of 60 gives 16666.
  const std::int64_t period = 1'000'000 / std::max(frameCap(), 1);
  const std::int64_t now = nowMicros();
  // The deadline moves on by whole periods, so a small delay is made up in the next sleep. With a
  // deadline of 100000 and a period of 16666, arriving at 105000 sets the next deadline to 116666
  // and sleeps 11666. Arriving at 120000 is more than a period late, so counting restarts there
  // and the next is 136666.
  if (nextFrameMicros_ == 0 || now - nextFrameMicros_ > period) nextFrameMicros_ = now;  // behind: no catching up
  nextFrameMicros_ += period;
  if (nextFrameMicros_ > now) std::this_thread::sleep_for(std::chrono::microseconds(nextFrameMicros_ - now));
}

void showErrorMessage(const std::string& title, const std::string& text) {
  if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr) != 0)
    log::warning("could not show a message box (" + std::string(SDL_GetError()) + "): " + text);
}

std::optional<bool> askQuestion(const std::string& title, const std::string& text, const std::string& first,
                                const std::string& second) {
  // Enter and Escape answer the first: only a click chooses the second.
  const SDL_MessageBoxButtonData buttons[] = {
      {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 1, first.c_str()},
      {0, 0, second.c_str()},
  };
  const SDL_MessageBoxData box{SDL_MESSAGEBOX_WARNING, nullptr, title.c_str(), text.c_str(), 2, buttons, nullptr};
  // Stays negative when the box is closed without a button, which is reported as no answer, the
  // same as a failure to show it.
  int answer = -1;
  if (SDL_ShowMessageBox(&box, &answer) != 0 || answer < 0) {
    log::warning("could not ask (" + std::string(SDL_GetError()) + "): " + text);
    return std::nullopt;
  }
  // The ids given above are 1 for the first button and 0 for the second, so true means the first.
  return answer == 1;
}

bool setClipboardText(const std::string& text) {
  if (SDL_SetClipboardText(text.c_str()) == 0) return true;
  log::warning("the clipboard did not take the text (" + std::string(SDL_GetError()) + ")");
  return false;
}

std::string clipboardText() {
  char* text = SDL_GetClipboardText();
  // SDL hands over a buffer that the caller must free, so the text is copied before SDL_free. A
  // null result becomes an empty string.
  std::string copy = text ? text : "";
  SDL_free(text);
  return copy;
}

} // namespace eng
