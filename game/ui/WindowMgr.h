// The window manager: every window of the game is opened and closed here by its class name, created once
// from its template "ui/Win_" + name, attached to its layer and reused for every later opening.
//
//   MaskItemView   one pooled modal shade ("WindowMask"), laid directly beneath a masked window
//   WindowMgr      open, close, groups, creation from templates, the shade pool, and the open windows'
//                  texts shown again on a language change
//
// A missing template logs "无法获得窗口{0}资源！" and the open does nothing, so a button may name a window
// that does not exist yet.
#pragma once

#include "game/core/MsgSubscriptions.h"
#include "game/core/Send.h"
#include "game/core/Singleton.h"

#include "engine/core/TypeName.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {
class GameObject;
class Transform;
} // namespace eng

class BaseWindow;

enum class UIMaskState : std::int32_t { None = 0, Use = 1 };

class MaskItemView {
public:
  explicit MaskItemView(eng::GameObject& _itemGO);
  // Lies directly beneath the window: same parent, the window's sibling index (the window moves one up).
  void SetData(eng::Transform& winTR);
  void ClearData();  // free again and hidden; it stays in the pool

  eng::GameObject& ItemGO() const { return *itemGO; }
  UIMaskState State() const { return state; }

private:
  eng::GameObject* itemGO;
  UIMaskState state = UIMaskState::None;
};

class WindowMgr : public Singleton<WindowMgr> {
public:
  void Init() {}
  // Forgets every window, the open list and the shade pool; the scene objects stay.
  void Clear();

  template <class T>
  void OpenWindow() {
    OpenWindow(eng::shortTypeName<T>());
  }
  template <class T>
  void CloseWindow() {
    CloseWindow(eng::shortTypeName<T>());
  }
  // By name, for windows named by buttons or the console.
  void OpenWindow(std::string_view name);
  void CloseWindow(std::string_view winName);
  // Closes every open window whose group is group, with its close animation.
  void CloseGroupWindow(std::int32_t group);

  // The window of that name, created hidden on first request; null when its template is missing (asked
  // once: a later request returns the null again).
  BaseWindow* GetWindow(std::string_view name);
  BaseWindow* InstantiateWin(std::string_view winName);
  void WinSetParent(BaseWindow& window);
  // A free shade from the pool (a new one when none is free), laid beneath the window.
  MaskItemView* GetMaskView(eng::Transform& winTR);

  // The open windows' names in the order they were opened.
  const std::vector<std::string>& OpenList() const { return openList; }
  bool IsOpen(std::string_view name) const;
  // The created window of that name, or null; creates nothing.
  BaseWindow* FindWindow(std::string_view name) const;
  std::size_t MaskCount() const { return maskItemViewList.size(); }

private:
  friend class Singleton<WindowMgr>;
  WindowMgr() = default;
  // Every open window formats its code-made texts again (the templates' fixed texts follow by themselves).
  void OnLangChange(MsgArgs& args);

  std::map<std::string, eng::WeakRef<BaseWindow>, std::less<>> allList;
  std::vector<std::string> openList;
  std::vector<std::unique_ptr<MaskItemView>> maskItemViewList;
  MsgSubscriptions m_msgs;  // from the first window on
};
