// The HUD's CEO strip, under the timers on the left: the button that opens the CEO list, then one portrait
// per hired CEO, each opening that CEO's window. The strip is one row higher than its portraits.
//
//   CEOPanelBtnView   one hired CEO's portrait
//   CEOPanelProxy     the strip on "LeftPanel/CEO" of the top panel, driven by it
#pragma once

#include "game/core/MsgSubscriptions.h"
#include "game/ui/UiListeners.h"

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

class CEOInfo;

class CEOPanelBtnView {
public:
  explicit CEOPanelBtnView(eng::GameObject& itemGO);
  CEOPanelBtnView(const CEOPanelBtnView&) = delete;
  CEOPanelBtnView& operator=(const CEOPanelBtnView&) = delete;

  void SetData(CEOInfo& info);  // its portrait, shown
  void Clear();                 // hidden

  eng::GameObject& ItemGO() const { return *itemGO; }
  CEOInfo* Info() const { return info; }

private:
  // Opens the CEO's own window and hands it this CEO.
  void OnClick();

  static const ClickListener<CEOPanelBtnView> kListeners[];

  eng::GameObject* itemGO;
  eng::ui::Button* btnClick = nullptr;
  eng::ui::Image* imgIcon = nullptr;
  CEOInfo* info = nullptr;
};

class CEOPanelProxy {
public:
  // Finds the CEO button "Ceo00/BtnCeo" and hides the portrait template "Ceo00 (1)".
  explicit CEOPanelProxy(eng::GameObject& itemGO);
  CEOPanelProxy(const CEOPanelProxy&) = delete;
  CEOPanelProxy& operator=(const CEOPanelProxy&) = delete;

  // Lays out the portraits, listens to the CEO button and to hires, and shows the strip; ClearData undoes
  // all three.
  void SetData();
  void ClearData();
  // One portrait per hired CEO in table order; the strip's height follows their count.
  void RefreshList();

  eng::GameObject& ItemGO() const { return *itemGO; }
  const std::vector<std::unique_ptr<CEOPanelBtnView>>& ViewList() const { return viewList; }
  int CeoCount() const { return ceoCount; }

private:
  void OnCEOClick();
  void OnCEOUpgrade(MsgArgs& args);

  static const ClickListener<CEOPanelProxy> kListeners[];

  eng::GameObject* itemGO;
  eng::ui::UiTransform* rectTr = nullptr;
  eng::ui::Button* btnCEO = nullptr;
  eng::GameObject* iconTemplate = nullptr;
  std::vector<std::unique_ptr<CEOPanelBtnView>> viewList;
  int ceoCount = -1;  // portraits laid out last time; -1 before the first, so that the first sizes the strip
  eng::ui::GridLayout* gridLayout = nullptr;
  MsgSubscriptions m_msgs;
};
