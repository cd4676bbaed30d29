#include "engine/frame/FrameSystems.h"

#include "engine/anim/Animator.h"
#include "engine/app/App.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/platform/Input.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/Camera.h"
#include "engine/render/Font.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/UiSupply.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UiSystem.h"

#include <optional>

namespace eng {
namespace {

bool isPointer(InputEvent::Kind kind) {
  return kind == InputEvent::Kind::PointerDown || kind == InputEvent::Kind::PointerMove || kind == InputEvent::Kind::PointerUp;
}

std::optional<ui::PointerInput> pointerInput(const InputEvent& e, Vec2 lastPosition) {
  ui::PointerInput in;
  in.position = e.position;
  in.pointer = e.touch ? 1 : 0;
  switch (e.kind) {
  case InputEvent::Kind::PointerDown: in.kind = ui::PointerInput::Kind::Press; return in;
  case InputEvent::Kind::PointerMove: in.kind = ui::PointerInput::Kind::Move; return in;
  case InputEvent::Kind::PointerUp: in.kind = ui::PointerInput::Kind::Release; return in;
  case InputEvent::Kind::Wheel:
    in.kind = ui::PointerInput::Kind::Wheel;
    in.position = lastPosition;  // the wheel turns under wherever the mouse last was
    in.pointer = 0;
    in.wheel = e.wheel;
    return in;
  case InputEvent::Kind::KeyDown:
  case InputEvent::Kind::KeyUp: return std::nullopt;
  }
  return std::nullopt;
}

// The window's side of the interface: its font, atlases and size, and the Input system that feeds its pointer
// to the interface ahead of the dispatch.
void installWindowInput(App& app, SdlPlatform& window) {
  static const render::AtlasSpriteLookup sprites;
  ui::setSprites(&sprites);
  if (render::Font* font = render::Font::standard()) {
    static const render::FontMeasurer measurer(*font);
    ui::setMeasurer(&measurer);
  } else {
    log::warning("no font for the interface: its text is measured with fixed advances");
  }
  ui::setScreenSize(window.drawableSize());

  // The systems belong to the app, which owns the window: they never outlive it.
  app.addSystem(App::Phase::Input, "window ui input", [&window, lastPosition = Input::position()]() mutable {
    ui::setScreenSize(window.drawableSize());
    // World canvases are seen through the main camera at the window's size; nothing is kept of the
    // window, so the projection stays harmless after it closes.
    ui::setWorldToScreen(render::Camera::main() ? render::throughMainCamera : nullptr);
    for (const InputEvent& e : Input::events()) {
      if (isPointer(e.kind)) lastPosition = e.position;
      if (const auto in = pointerInput(e, lastPosition)) ui::feedPointer(*in);
    }
  });
}

} // namespace

void buildFrameSystems(App& app) {
  SdlPlatform* window = dynamic_cast<SdlPlatform*>(&app.platform());
  Input::install(app);
  if (window) installWindowInput(app, *window);
  app.addSystem(App::Phase::Input, "ui pointer dispatch", [] { ui::dispatchPointers(); });
  app.addSystem(App::Phase::Animate, "tweens", [] { tw::stepFrame(); });
  app.addSystem(App::Phase::Animate, "animators", [] { anim::Animator::stepAll(Time::delta()); });
  app.addSystem(App::Phase::Animate, "particles", [] { fx::ParticleEffect::stepAll(Time::delta()); });
  // Headless, nothing draws the interface: its list is not built (the pointer dispatch and the console
  // lay it out themselves when they need it).
  if (window)
    app.addSystem(App::Phase::Render, "window ui draw", [window] { window->renderer().drawUi(ui::buildDrawList()); });
}

} // namespace eng
