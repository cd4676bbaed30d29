// The research window: two tabbed lists, Common research bought with cash and Epic research bought with
// diamonds. Every number comes from the research model; the rows only show it, forward a purchase and
// redraw when the model reports a change.
//
//   UpgradeView          one row of a list: icon, name, bonus, level bar, price, and a free level for an
//                        advertisement (Common research the player cannot pay for)
//   UpgradePanelProxy    one tab: its recycling list of rows and its tab button
//   UpgradeWindow        both tabs; the tab shown is kept between openings
#pragma once

#include "game/core/MsgSubscriptions.h"
#include "game/data/Enums.h"
#include "game/ui/BaseWindow.h"
#include "game/ui/UiListeners.h"

#include "engine/core/Math.h"
#include "engine/scene/Routine.h"

#include <memory>
#include <vector>

namespace eng {
class GameObject;
} // namespace eng
namespace eng::ui {
class Button;
class Image;
class RecyclingList;
class ScrollArea;
class Text;
} // namespace eng::ui

class UpgradeInfo;
class UpgradeWindow;

// Added to each row the list copies; a copied row may show another research after scrolling, so the name,
// icon and description are redrawn only when the research changes, the numbers on every Refresh.
class UpgradeView final : public eng::Component {
public:
  UpgradeView() = default;
  UpgradeView(const UpgradeView& other) : eng::Component(other) {}

  // The controls are looked up the first time only.
  void Init(eng::GameObject& row);
  void SetData(eng::GameObject& row, UpgradeInfo& info);
  void ClearData();
  void Refresh();

  UpgradeInfo* Info() const { return upgradeInfo; }

private:
  // Buys a level when the model allows it; the greyed button of a research the player cannot pay for
  // ignores the press.
  void OnUpgradeClick();
  // A free level of this row's research once a rewarded advertisement has been watched to its end.
  void OnFreeClick();

  static const ClickListener<UpgradeView> kListeners[];

  eng::GameObject* ItemGO = nullptr;
  eng::GameObject* imgOver = nullptr;
  eng::ui::Image* imgIcon = nullptr;
  eng::ui::Text* txtLv = nullptr;
  eng::ui::Text* txtName = nullptr;
  eng::ui::Text* txtDesc = nullptr;
  eng::ui::Image* imgFill = nullptr;
  eng::ui::Text* txtFill = nullptr;
  eng::ui::Button* btnUpgrade = nullptr;
  eng::GameObject* trBtnUnactive = nullptr;
  eng::ui::Text* txtCost = nullptr;
  eng::GameObject* imgLock = nullptr;
  eng::ui::Button* btnFree = nullptr;
  eng::ui::Text* txtFreeCount = nullptr;
  UpgradeInfo* upgradeInfo = nullptr;
  bool canUpgrade = false;
  bool isMax = false;
  int curUpgradeID = 0;  // the research index last drawn; 0 before the first
  SystemLanguage shownLanguage = SystemLanguage::English;  // the language of its name and description
};

class UpgradePanelProxy {
public:
  // panel holds "panel" (scroll area and recycling list) with the hidden row "panel/upgrades/upgrade".
  UpgradePanelProxy(UpgradeWindow& window, eng::GameObject& panel, UpgradeType type, eng::ui::Button* tab);
  ~UpgradePanelProxy();
  UpgradePanelProxy(const UpgradePanelProxy&) = delete;
  UpgradePanelProxy& operator=(const UpgradePanelProxy&) = delete;

  // Lists the research of its kind, listens to its tab, and scrolls to the top once the list has been
  // drawn with its places (a hidden tab when it is first chosen).
  void SetData();
  void ClearData();
  // Shown iff current is its own kind; its tab looks chosen then.
  void Show(UpgradeType current);
  void RefreshList();

  eng::GameObject& ItemGO() const { return *itemGO; }
  UpgradeType Type() const { return upgradeType; }
  const std::vector<UpgradeInfo*>& InfoList() const { return infoList; }
  eng::ui::RecyclingList* List() const { return circularScroll; }

private:
  void ScrollCallBack(eng::GameObject& cell, int ID);  // ID: the 1-based row number
  void OnTitleClick();
  // Runs on the routine runner, since the window is still hidden when it fills its tabs.
  eng::Routine ScrollToTopOnceLaidOut();
  void StopScrollRoutine();

  static const ClickListener<UpgradePanelProxy> kListeners[];

  UpgradeWindow* window;
  eng::GameObject* itemGO;
  eng::GameObject* rowTemplate = nullptr;
  UpgradeType upgradeType;
  eng::ui::Button* btnTitle;
  eng::Color titleColor;  // the tab's own colour, worn while chosen
  eng::ui::RecyclingList* circularScroll = nullptr;
  eng::ui::ScrollArea* SR = nullptr;
  std::vector<UpgradeInfo*> infoList;
  eng::RoutineHandle scrollRoutine;
};

class UpgradeWindow final : public BaseWindowWrapper<UpgradeWindow> {
public:
  UpgradeWindow() = default;
  UpgradeWindow(const UpgradeWindow& other) : BaseWindowWrapper(other) {}

  // Shows the tab of that kind; nothing when it already shows.
  void ChangeUpgradeType(UpgradeType type);

  UpgradeType ShownType() const { return upgradeType; }
  UpgradePanelProxy* Panel(UpgradeType type) const;

protected:
  void InitCtrl() override;
  void OnPreOpen() override;
  void OnClose() override;
  void InitMsg() override;
  void ClearMsg() override;
  void RefreshTexts() override;

private:
  std::unique_ptr<UpgradePanelProxy> InitProxy(const char* panelPath, const char* tabPath, UpgradeType type);
  void OnCloseClick();
  void OnGoldChange(MsgArgs& args);
  void OnDiamondChange(MsgArgs& args);
  void OnResearchRefresh(MsgArgs& args);

  static const ClickListener<UpgradeWindow> kListeners[];

  eng::ui::Button* btnClose = nullptr;
  std::unique_ptr<UpgradePanelProxy> common;
  std::unique_ptr<UpgradePanelProxy> epic;
  UpgradeType upgradeType = UpgradeType::Common;
  MsgSubscriptions m_msgs;
};
