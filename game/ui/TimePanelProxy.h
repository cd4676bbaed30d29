// The HUD's column of running timers (auto-collect, speed boost): one row per running timer, the column as
// high as its shown rows, the times ticking once a second.
//
//   TimeProgressView   one timer row: its "mm:ss" text beside the icon of the template
//   TimePanelProxy     the column on "LeftPanel/TimeProgress", driven by the top panel
#pragma once

#include "game/core/MsgSubscriptions.h"
#include "game/core/Send.h"
#include "game/ui/FlyRewardType.h"
#include "game/ui/UiListeners.h"

#include <vector>

namespace eng {
class GameObject;
class Transform;
} // namespace eng
namespace eng::ui {
class GridLayout;
class Text;
class UiTransform;
} // namespace eng::ui

class TimeProgressView {
public:
  // Starts hidden.
  TimeProgressView(eng::GameObject& itemGO, FlyRewardType type);

  void Show(bool show);
  // The seconds left of its timer as "mm:ss"; "00:00" for a row of no timer.
  void Refresh();

  eng::GameObject& ItemGO() const { return *itemGO; }
  FlyRewardType FLyType() const { return type; }
  bool IsShow() const { return isShow; }

private:
  eng::GameObject* itemGO;
  FlyRewardType type;
  bool isShow = false;
  eng::ui::Text* txtTime = nullptr;
};

class TimePanelProxy {
public:
  static constexpr float REFRESH_TIME = 1.0f;

  // Finds the rows "AutoCollect" and "Boost", in this order. The panel starts hidden.
  explicit TimePanelProxy(eng::GameObject& itemGO);
  TimePanelProxy(const TimePanelProxy&) = delete;
  TimePanelProxy& operator=(const TimePanelProxy&) = delete;

  // Registers the timer messages and shows the panel; ClearData undoes both.
  void SetData();
  void ClearData();
  // Each frame through the HUD: while shown, every row refreshes once a second of frame time.
  void Update();
  // The first row of that type, or null.
  TimeProgressView* GetTimerView(FlyRewardType type);
  // Height = (grid cell height + vertical spacing) x shown rows, set when the count changes.
  void RefreshHeight();

  eng::GameObject& ItemGO() const { return *itemGO; }
  const std::vector<TimeProgressView>& ViewList() const { return viewList; }
  int ActiveCount() const { return activeCount; }

private:
  void OnAutoCollectOpen(MsgArgs& args);  // [0] bool: the row shows or hides
  void OnSpeedBoostOpen(MsgArgs& args);   // [0] bool
  void ShowTimer(FlyRewardType type, const MsgArgs& args, const char* handler);

  MsgSubscriptions m_msgs;
  eng::GameObject* itemGO;
  eng::ui::UiTransform* rectTr = nullptr;
  eng::ui::GridLayout* gridLayout = nullptr;
  float curTime = 0.0f;
  float refreshTime = REFRESH_TIME;
  std::vector<TimeProgressView> viewList;
  int activeCount = -1;  // rows counted by the last RefreshHeight; -1 before the first
};
