// The base of every window: its settings from the template (WindowInfo), its fixed life cycle and the
// typed access to one window class (BaseWindowWrapper).
//
//   WindowType, OpenAnimType   the layer a window lives in; its open and close animations
//   WindowInfo                 the settings component every window template carries on its root
//   BaseWindow                 open and close steps, animations on unscaled time, shade and backdrop
//   BaseWindowWrapper<T>       the window named after class T, created hidden on first use
//
// Hook order: InitCtrl once, when the window object is first created (while it is cloned); on each open
// OnPreOpen, InitMsg, shown, OnOpen (after the open animation); on each close ClearMsg, OnPreClose,
// OnClose (after the close animation). A window overriding OnClose calls BaseWindow::OnClose at its end.
// RefreshTexts runs on every language change while the window is open.
// Windows are opened and closed only through WindowMgr.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/TypeName.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace eng {
class GameObject;
} // namespace eng

namespace eng::ui {
class OpacityGroup;
} // namespace eng::ui

class MaskItemView;

enum class WindowType : std::int32_t { Normal = 0, Modal = 1, Tips = 2, System = 3 };
enum class OpenAnimType : std::int32_t { None = 0, Position = 1, Scale = 2, Alpha = 3, ScaleAndAlpha = 4, Custom = 5 };

// Template fields: "windowType" ("Normal", "Modal", "Tips", "System"), "openAnimType" and "closeAnimType"
// ("None", "Position", "Scale", "Alpha", "ScaleAndAlpha", "Custom"), "animTime", "closeOnEmpty", "mask",
// "defaultPos", "openPos", "group".
class WindowInfo final : public eng::Component {
public:
  WindowType windowType = WindowType::Normal;
  OpenAnimType openAnimType = OpenAnimType::None;
  OpenAnimType closeAnimType = OpenAnimType::None;
  float animTime = 0.3f;          // seconds of unscaled time, every open and close tween
  bool closeOnEmpty = false;      // a touch on the window's empty area closes it
  bool mask = false;              // a shade lies directly beneath the window while it is open
  eng::Vec3 defaultPos{0.0f};     // off-screen local position for Position
  eng::Vec3 openPos{0.0f};        // the open window's resting local position
  std::int32_t group = 0;         // opening a window of group g closes the others of g; 0: no group

  void load(const eng::Json& fields) override;
};

class BaseWindow : public eng::Component {
public:
  BaseWindow() = default;
  BaseWindow(const BaseWindow& other) : eng::Component(other) {}

  // The simple name of the window's class: "MsgTipWindow". Its template is "ui/Win_" + name.
  virtual std::string_view WindowName() const = 0;

  // The manager's steps; a window never calls them on itself.
  void DoOpen();
  void DoClose(bool needPlay);
  // Asks the manager to close this window by its name.
  virtual void CloseWindow();
  // Shows the texts the window formats in code again, in the current language; texts with a LangProxy
  // follow by themselves.
  virtual void RefreshTexts() {}

  void ResetWindow();  // local position openPos, scale 1, opacity 1
  void PlayOpenAnim();
  void PlayCloseAnim();
  void AddMask();
  void AddClose();

  WindowInfo& windowInfo();  // the template's settings; defaults when the template has none
  bool HasOpen() const { return hasOpen; }
  MaskItemView* Mask() const { return mask; }
  eng::GameObject* EmptyClose() const { return emptyClose; }

protected:
  virtual void InitCtrl() {}
  virtual void OnPreOpen() {}
  virtual void OnOpen() {}
  virtual void OnPreClose() {}
  virtual void OnClose();  // releases the shade and hides the window
  virtual void InitMsg() {}
  virtual void ClearMsg() {}

  // The one-time set-up: the empty-area backdrop, InitCtrl, the group opacity of the root.
  void onCreate() override;

private:
  void ReleaseMask();
  void PlayWindowSound(std::string_view sound);
  // Starts the animation of kind type; the hook runs at its end, or at once for None and Custom.
  void PlayAnim(OpenAnimType type, bool opening);
  void FinishAnim(bool opening);

  eng::GameObject* emptyClose = nullptr;
  MaskItemView* mask = nullptr;
  WindowInfo* m_windowInfo = nullptr;
  bool hasOpen = false;
  eng::tw::Tween tweener;
  eng::ui::OpacityGroup* canvasGroup = nullptr;
};

// The base of window class T: its name and its one instance.
template <class T>
class BaseWindowWrapper : public BaseWindow {
public:
  BaseWindowWrapper() = default;
  BaseWindowWrapper(const BaseWindowWrapper& other) : BaseWindow(other) {}

  // The window of class T, created hidden on first use; null when its template is missing. Callers hand
  // data to a window through it right after opening it.
  static T* Instance();

  std::string_view WindowName() const override { return eng::shortTypeName<T>(); }

private:
  static inline eng::WeakRef<T> instance_;
};

#include "game/ui/WindowMgr.h"

template <class T>
T* BaseWindowWrapper<T>::Instance() {
  if (!instance_.alive())
    instance_ = eng::WeakRef<T>(dynamic_cast<T*>(WindowMgr::Instance().GetWindow(eng::shortTypeName<T>())));
  return instance_.get();
}
