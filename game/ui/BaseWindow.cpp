/*
 * Runs the shared life cycle of a window and plays its open and close animations. DoOpen and
 * DoClose drive the subclass hooks, guarded by hasOpen, and PlayAnim turns the configured
 * animation kind into a tween whose completion reaches OnOpen or OnClose through FinishAnim. The
 * settings come from the WindowInfo component, which windowInfo() finds on first use and caches.
 * The shade is taken at the end of opening and given back in OnClose, so it stays up while a close
 * animation plays.
 */
#include "game/ui/BaseWindow.h"

#include "game/core/LocalAssetMgr.h"
#include "game/core/SoundMgr.h"
#include "game/ui/WindowMgr.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/JsonFields.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiTweens.h"
#include "engine/ui/Widgets.h"

#include <array>
#include <utility>

namespace {

// The comparison is exact, so "normal" does not match "Normal". A missing key returns def
// silently; a value that is not a string or not in the table is logged and also returns def, so a
// bad template field cannot leave the setting undefined.
template <class E, std::size_t N>
E ReadEnum(const eng::Json& fields, std::string_view key, const std::array<std::pair<const char*, E>, N>& names, E def) {
  const auto it = fields.find(key);
  if (it == fields.end()) return def;
  if (it->is_string())
    for (const auto& [name, value] : names)
      if (*it == name) return value;
  eng::log::error("WindowInfo: " + std::string(key) + " " + it->dump() + " is not a known value; keeping the default");
  return def;
}

constexpr std::array<std::pair<const char*, WindowType>, 4> kWindowTypes{{
    {"Normal", WindowType::Normal}, {"Modal", WindowType::Modal}, {"Tips", WindowType::Tips}, {"System", WindowType::System}}};
constexpr std::array<std::pair<const char*, OpenAnimType>, 6> kAnimTypes{{{"None", OpenAnimType::None},
                                                                          {"Position", OpenAnimType::Position},
                                                                          {"Scale", OpenAnimType::Scale},
                                                                          {"Alpha", OpenAnimType::Alpha},
                                                                          {"ScaleAndAlpha", OpenAnimType::ScaleAndAlpha},
                                                                          {"Custom", OpenAnimType::Custom}}};

} // namespace

// Each field's present value is handed in as its own default, so a key missing from the template
// leaves that setting as it was.
void WindowInfo::load(const eng::Json& fields) {
  windowType = ReadEnum(fields, "windowType", kWindowTypes, windowType);
  openAnimType = ReadEnum(fields, "openAnimType", kAnimTypes, openAnimType);
  closeAnimType = ReadEnum(fields, "closeAnimType", kAnimTypes, closeAnimType);
  animTime = eng::json::getFloat(fields, "animTime", animTime);
  closeOnEmpty = eng::json::getBool(fields, "closeOnEmpty", closeOnEmpty);
  mask = eng::json::getBool(fields, "mask", mask);
  defaultPos = eng::json::getVec3(fields, "defaultPos", defaultPos);
  openPos = eng::json::getVec3(fields, "openPos", openPos);
  group = eng::json::getInt(fields, "group", group);
}

// A missing component is added once and cached, so the warning is not repeated on later calls and
// callers can use the reference without a null test.
WindowInfo& BaseWindow::windowInfo() {
  if (!m_windowInfo) {
    m_windowInfo = gameObject().getComponent<WindowInfo>();
    if (!m_windowInfo) {
      eng::log::warning("window " + std::string(WindowName()) + " has no WindowInfo: using the defaults");
      m_windowInfo = &gameObject().addComponent<WindowInfo>();
    }
  }
  return *m_windowInfo;
}

// The backdrop is made first and the opacity group last: InitCtrl can already find the backdrop,
// but canvasGroup is not set yet while InitCtrl runs.
void BaseWindow::onCreate() {
  AddClose();
  InitCtrl();
  canvasGroup = &gameObject().getOrAddComponent<eng::ui::OpacityGroup>();
}

void BaseWindow::AddClose() {
  // The emptyClose test keeps a second call from stacking another backdrop on the window.
  if (!windowInfo().closeOnEmpty || emptyClose) return;
  const auto backdrop = LocalAssetMgr::Instance().Load_UIPrefab("WindowClose");
  if (!backdrop) return;
  eng::GameObject& go = eng::GameObject::instantiate(*backdrop->root(), &transform());
  go.setLayerRecursively(gameObject().layer());
  go.setName("EmptyClose");
  // The backdrop goes ahead of the window's other children so that it lies behind them and does
  // not cover their controls.
  go.transform().setAsFirstSibling();
  // Stored before the button is looked up, so that a prefab without a button is not instantiated
  // again by a later call.
  emptyClose = &go;
  eng::ui::Button* button = go.getComponent<eng::ui::Button>();
  if (!button) {
    eng::log::error("WindowClose has no button: " + std::string(WindowName()) + " cannot close on an empty touch");
    return;
  }
  // Handlers the clone may have brought along are dropped, so a touch leads to CloseWindow alone.
  button->onClick.removeAll();
  button->onClick.add(eng::ui::Delegate<void()>::bind<BaseWindow>(this, &BaseWindow::CloseWindow));
}

void BaseWindow::CloseWindow() { WindowMgr::Instance().CloseWindow(WindowName()); }

void BaseWindow::DoOpen() {
  if (hasOpen) return;
  hasOpen = true;
  // A previous close can have left the window at scale 0, opacity 0 or its off-screen position;
  // None would not correct any of these, so the reset comes before the animation.
  ResetWindow();
  OnPreOpen();
  InitMsg();
  gameObject().setActive(true);
  // With None, Custom or an empty tween, OnOpen runs inside this call, before the shade is
  // fetched.
  PlayOpenAnim();
  AddMask();
  PlayWindowSound(Sfx::WindowOpen);
}

void BaseWindow::DoClose(bool needPlay) {
  if (!hasOpen) return;
  hasOpen = false;
  ClearMsg();
  OnPreClose();
  if (needPlay) PlayCloseAnim();
  else OnClose();
  PlayWindowSound(Sfx::WindowClose);
}

// Pop-ups (the shaded windows) sound as they open and close; the screen's own panels do not.
void BaseWindow::PlayWindowSound(std::string_view sound) {
  if (windowInfo().mask && SoundMgr::HasInstance()) SoundMgr::Instance().PlaySound(sound);
}

void BaseWindow::ResetWindow() {
  transform().setLocalPosition(windowInfo().openPos);
  transform().setLocalScale(eng::Vec3(1.0f));
  if (canvasGroup) canvasGroup->alpha = 1.0f;
}

void BaseWindow::PlayOpenAnim() { PlayAnim(windowInfo().openAnimType, true); }
void BaseWindow::PlayCloseAnim() { PlayAnim(windowInfo().closeAnimType, false); }

// Opening runs from the hidden state to the resting one, closing the other way. With Position,
// opening starts at defaultPos and moves to openPos, and closing starts at openPos and moves to
// defaultPos.
void BaseWindow::PlayAnim(OpenAnimType type, bool opening) {
  // A reopened window must not get the pending close's OnClose, nor a closed one the open's OnOpen.
  tweener.kill(false);
  tweener = {};
  const WindowInfo& info = windowInfo();
  const float time = info.animTime;
  eng::Transform& t = transform();
  const auto fadeTo = [&](float from, float to) -> eng::tw::Tween {
    if (!canvasGroup) return {};
    // A negative start means "fade from the present opacity": closing passes -1, opening passes 0
    // and so starts fully transparent.
    if (from >= 0.0f) canvasGroup->alpha = from;
    return eng::tw::fade(*canvasGroup, to, time).unscaled();
  };
  switch (type) {
    case OpenAnimType::Position:
      t.setLocalPosition(opening ? info.defaultPos : info.openPos);
      tweener = eng::tw::moveLocal(t, opening ? info.openPos : info.defaultPos, time).unscaled();
      break;
    case OpenAnimType::Scale:
      if (opening) t.setLocalScale(eng::Vec3(0.0f));
      tweener = eng::tw::scale(t, opening ? 1.0f : 0.0f, time).unscaled();
      break;
    case OpenAnimType::Alpha: tweener = fadeTo(opening ? 0.0f : -1.0f, opening ? 1.0f : 0.0f); break;
    case OpenAnimType::ScaleAndAlpha:
      if (opening) t.setLocalScale(eng::Vec3(0.0f));
      // Scale and fade last equally long; the completion hook hangs on the scale tween.
      fadeTo(opening ? 0.0f : -1.0f, opening ? 1.0f : 0.0f);
      tweener = eng::tw::scale(t, opening ? 1.0f : 0.0f, time).unscaled();
      break;
    case OpenAnimType::Custom: eng::log::error("未实现"); [[fallthrough]];
    case OpenAnimType::None: FinishAnim(opening); return;
  }
  // Alpha without an opacity group yields an empty tween. The hook still has to run, or a closing
  // window would stay active and keep its shade.
  if (!tweener) {
    FinishAnim(opening);
    return;
  }
  tweener.onComplete([this, opening] {
    // Cleared before the hook runs: if the hook starts another animation, clearing afterwards
    // would throw away the new handle.
    tweener = {};
    FinishAnim(opening);
  });
}

void BaseWindow::FinishAnim(bool opening) {
  if (opening) OnOpen();
  else OnClose();
}

void BaseWindow::AddMask() {
  if (!windowInfo().mask) return;
  // A shade still held is returned first, so that the window holds at most one.
  ReleaseMask();
  mask = WindowMgr::Instance().GetMaskView(transform());
}

void BaseWindow::ReleaseMask() {
  if (!mask) return;
  mask->ClearData();
  mask = nullptr;
}

void BaseWindow::OnClose() {
  ReleaseMask();
  gameObject().setActive(false);
}
