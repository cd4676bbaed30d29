// The desktop window: SDL2 with an OpenGL 3.3 core context. Delivers input, focus (lost while the window
// is minimised or hidden, or another window has the keyboard) and quit requests to the app, presents each
// frame through the GL renderer, paces frames to the display's rate or --fps, since vertical sync stays
// off, and writes --screenshot when the app quits.
#pragma once

#include "engine/app/App.h"
#include "engine/core/Math.h"
#include "engine/platform/EventMapping.h"
#include "engine/platform/WindowOptions.h"
#include "engine/render/Texture.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

struct SDL_Window;

namespace eng {

namespace render {
class GlRenderer;
}

class SdlPlatform final : public Platform {
public:
  // Null (logged) when no window or GL 3.3 context can be had, e.g. without a display.
  static std::unique_ptr<SdlPlatform> open(const WindowOptions& options);
  ~SdlPlatform() override;

  void pollEvents(App& app) override;
  float frameSeconds() override;
  void drawFrame() override;
  void endFrame() override;  // swaps
  void pace() override;      // sleeps to the frame cap
  void quitting(App& app) override;  // draws the last frame once more for the screenshot
  bool headless() const override { return false; }

  Vec2 drawableSize() const { return drawable_; }
  render::GlRenderer& renderer() { return *renderer_; }
  std::uint64_t framesPresented() const { return framesPresented_; }
  int frameCap() const;  // frames per second
  void setFullscreen(bool on);
  bool fullscreen() const;
  SDL_Window* window() const { return window_; }

  // Keeps what the next presented frame shows (tests read pixels before the buffers swap).
  void captureNextFrame() { captureNext_ = true; }
  const render::Image& captured() const { return captured_; }

private:
  SdlPlatform() = default;
  void handle(App& app, const SDL_Event& event);
  void refreshSizes();
  void refreshFocus(App& app);
  void takeScreenshot();

  WindowOptions options_;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  std::unique_ptr<render::GlRenderer> renderer_;
  EventMapper mapper_;
  Vec2 windowSize_{1.0f}, drawable_{1.0f};
  int displayHz_ = 60;
  std::uint64_t framesPresented_ = 0;
  std::int64_t lastFrameMicros_ = 0;
  std::int64_t nextFrameMicros_ = 0;
  bool resumed_ = true;  // the next frame starts the clock afresh
  // Set by the window system's keyboard-focus events only: a window that never had the keyboard (a
  // virtual display without a window manager) counts as focused.
  bool keyboardLost_ = false;
  bool captureNext_ = false;
  render::Image captured_;
};

// A message box of the desktop, for what a player starting the game must read before it quits. When it
// cannot be shown (no display), one warning line says so.
void showErrorMessage(const std::string& title, const std::string& text);
// A message box with a question and two answers: true for the first, which Enter and Escape also give.
// Nothing when it cannot be shown (no display; one warning line).
std::optional<bool> askQuestion(const std::string& title, const std::string& text, const std::string& first,
                                const std::string& second);

// The desktop's clipboard, while a window is open: false (with a warning line) when it did not take the text.
bool setClipboardText(const std::string& text);
std::string clipboardText();  // empty when it holds no text

} // namespace eng
