/*
 * Opens and closes windows by name over a cache filled on demand. An open looks the name up,
 * builds the window from its template when the name is new, closes its group, records the name in
 * openList and only then starts the window. allList holds weak references to the created windows
 * and maskItemViewList owns the views of the pooled shades. The windows do their own showing and
 * hiding through DoOpen and DoClose, so openList has to be kept in step with those calls.
 */
#include "game/ui/WindowMgr.h"

#include "game/core/LocalAssetMgr.h"
#include "game/ui/BaseWindow.h"
#include "game/ui/UIRootTwoD.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/text/Format.h"

#include <algorithm>

MaskItemView::MaskItemView(eng::GameObject& _itemGO) : itemGO(&_itemGO) {}

void MaskItemView::SetData(eng::Transform& winTR) {
  itemGO->setLayerRecursively(winTR.gameObject().layer());
  itemGO->setName("Mask");
  itemGO->transform().setParent(winTR.parent(), false);
  // From the end, taking the window's index pushes the window one up: the shade sits directly beneath it.
  // A shade already lower in the layer (beneath a window closed earlier) would otherwise land above it.
  itemGO->transform().setAsLastSibling();
  // With the shade at 0 and the window at 2, moving the shade last drops the window to 1;
  // inserting the shade at 1 then pushes the window back to 2.
  itemGO->transform().setSiblingIndex(winTR.siblingIndex());
  state = UIMaskState::Use;
  itemGO->setActive(true);
}

void MaskItemView::ClearData() {
  state = UIMaskState::None;
  itemGO->setActive(false);
}

void WindowMgr::Clear() {
  m_msgs.Clear();
  allList.clear();
  openList.clear();
  // This destroys the views, so pointers handed out by GetMaskView must not be used afterwards.
  maskItemViewList.clear();
}

void WindowMgr::OpenWindow(std::string_view name) {
  BaseWindow* window = GetWindow(name);
  if (!window) {
    eng::log::error("open window fail window is null " + std::string(name));
    return;
  }
  if (window->HasOpen()) return;
  // Group 0 means no group. The new name is not in openList yet, so this pass cannot close the
  // window that is being opened.
  if (const std::int32_t group = window->windowInfo().group; group != 0) CloseGroupWindow(group);
  openList.emplace_back(name);
  window->transform().setAsLastSibling();
  window->DoOpen();
}

void WindowMgr::CloseWindow(std::string_view winName) {
  BaseWindow* window = GetWindow(winName);
  if (!window) {
    eng::log::error("open window fail window is null " + std::string(winName));
    return;
  }
  if (!window->HasOpen()) return;
  // The name goes before DoClose runs, so IsOpen already answers false to code called during the
  // closing.
  if (const auto it = std::find(openList.begin(), openList.end(), winName); it != openList.end()) openList.erase(it);
  window->DoClose(true);
}

void WindowMgr::CloseGroupWindow(std::int32_t group) {
  // The loop walks a copy, because CloseWindow erases from openList and would invalidate iterators
  // into it.
  const std::vector<std::string> open = openList;
  for (const std::string& name : open)
    if (BaseWindow* window = FindWindow(name); window && window->windowInfo().group == group) window->CloseWindow();
}

BaseWindow* WindowMgr::GetWindow(std::string_view name) {
  if (const auto it = allList.find(name); it != allList.end()) return it->second.get();
  BaseWindow* window = InstantiateWin(name);
  allList.emplace(std::string(name), eng::WeakRef<BaseWindow>(window));
  return window;
}

BaseWindow* WindowMgr::InstantiateWin(std::string_view winName) {
  const std::string name(winName);
  const auto prefab = LocalAssetMgr::Instance().Load_UI(name);
  if (!prefab) {
    eng::log::error(eng::text::format("无法获得窗口{0}资源！", {name}));
    return nullptr;
  }
  // Cloned enabled, so that the window's one-time set-up runs now; then hidden until it opens.
  eng::GameObject& go = eng::GameObject::instantiate(*prefab->root());
  go.setName("Win_" + name);
  go.setActive(false);
  BaseWindow* window = go.getComponent<BaseWindow>();
  // A window of another class would close and cache itself under the wrong name.
  if (!window || window->WindowName() != winName) {
    eng::log::error("预制上没有挂对应的脚本:" + name);
    eng::GameObject::destroy(go);
    return nullptr;
  }
  WinSetParent(*window);
  m_msgs.Listen(this, {{SendType::LangChange, &WindowMgr::OnLangChange}});
  return window;
}

void WindowMgr::OnLangChange(MsgArgs&) {
  // A copy again, so a refresh that opens or closes a window cannot disturb the loop.
  const std::vector<std::string> open = openList;
  for (const std::string& name : open)
    if (BaseWindow* window = FindWindow(name)) window->RefreshTexts();
}

void WindowMgr::WinSetParent(BaseWindow& window) {
  if (UIRootTwoD* root = UIRootTwoD::Create()) root->SortWindow(window.transform(), window.windowInfo().windowType);
}

MaskItemView* WindowMgr::GetMaskView(eng::Transform& winTR) {
  // The first shade in state None is reused. The pool grows only when all its shades are in use,
  // so between clears its size is the largest number used at once.
  MaskItemView* free = nullptr;
  for (const auto& view : maskItemViewList)
    if (view->State() == UIMaskState::None) {
      free = view.get();
      break;
    }
  if (!free) {
    const auto prefab = LocalAssetMgr::Instance().Load_UIPrefab("WindowMask");
    if (!prefab) return nullptr;
    // The views sit behind unique_ptr, so returned pointers stay valid when the vector grows and
    // moves its elements.
    free = maskItemViewList.emplace_back(std::make_unique<MaskItemView>(eng::GameObject::instantiate(*prefab->root())))
               .get();
  }
  free->SetData(winTR);
  return free;
}

bool WindowMgr::IsOpen(std::string_view name) const {
  return std::find(openList.begin(), openList.end(), name) != openList.end();
}

BaseWindow* WindowMgr::FindWindow(std::string_view name) const {
  const auto it = allList.find(name);
  return it == allList.end() ? nullptr : it->second.get();
}
