// The HUD's tip strip: a column of icons on the left, one per tip the tip groups announce; tapping an icon
// opens the tip's window (a guide, a news item, a cash gift or a treasure chest) and takes the icon away.
//
//   TipBtnView      one icon on a copy of the hidden template "tip"
//   TipPanelProxy   the strip on "LeftPanel/Tip", as high as its shown icons, driven by the top panel
#pragma once

#include "game/core/MsgSubscriptions.h"
#include "game/core/Send.h"

#include <memory>
#include <vector>

namespace eng {
class GameObject;
} // namespace eng
namespace eng::ui {
class Button;
class GridLayout;
class Image;
class UiTransform;
} // namespace eng::ui

class TipInfo;
class TipPanelProxy;

class TipBtnView {
public:
  TipBtnView(TipPanelProxy& panel, eng::GameObject& go);
  TipBtnView(const TipBtnView&) = delete;
  TipBtnView& operator=(const TipBtnView&) = delete;

  // Shows the tip's icon as the last of the strip, for the factory on screen.
  void Show(TipInfo& tip);

  eng::GameObject& ItemGO() const { return *go; }
  TipInfo* Tip() const { return tipInfo; }
  bool IsShow() const { return isShow; }

private:
  // Opens the tip's window and takes the icon away.
  void OnClick();

  eng::GameObject* go;
  TipInfo* tipInfo = nullptr;
  bool isShow = false;
  eng::ui::Button* btnTip = nullptr;
  eng::ui::Image* imgIcon = nullptr;
  int factoryID = 0;
  TipPanelProxy* tipPanel;
};

class TipPanelProxy {
public:
  // Finds the strip's grid and hides the icon template "tip".
  explicit TipPanelProxy(eng::GameObject& itemGO);
  TipPanelProxy(const TipPanelProxy&) = delete;
  TipPanelProxy& operator=(const TipPanelProxy&) = delete;

  // Measures the strip and listens for announced tips; ClearData stops listening.
  void SetData();
  void ClearData();
  // Height = (grid cell height + vertical spacing) x shown icons, set when the count changes.
  void RefreshHeight();

  eng::GameObject& ItemGO() const { return *itemGO; }
  const std::vector<std::unique_ptr<TipBtnView>>& ViewList() const { return viewList; }
  int ActiveCount() const { return activeCount; }

private:
  void OnShowTip(MsgArgs& args);  // [0] TipInfo*: the tip announced
  // The last hidden icon, or a new copy of the template when every icon shows; null without a template.
  TipBtnView* GetTipView();

  MsgSubscriptions m_msgs;
  eng::GameObject* itemGO;
  eng::ui::UiTransform* rectTr = nullptr;
  eng::ui::GridLayout* gridLayout = nullptr;
  eng::GameObject* tipTemplate = nullptr;
  std::vector<std::unique_ptr<TipBtnView>> viewList;
  int activeCount = -1;  // icons counted by the last RefreshHeight; -1 before the first
};
