// The rating prompt: asked once, when floor 1 reaches level 15 before floor 2 is built. On the desktop the
// platform's rating prompt is replaced by recording the rating request locally (log and event log).
#pragma once

#include "game/core/MsgSubscriptions.h"
#include "game/core/Send.h"
#include "game/core/Singleton.h"

#include <functional>
#include <map>

class RateMgr : public Singleton<RateMgr> {
public:
  void Init();
  void Clear();
  // Opens the rating window when floor floorID has just reached its asking level.
  void ShowRateWindow(int floorID, int lv);
  // The player agreed to rate: recorded as the design event "ShowRate".
  void ShowRate();

  // Opens the rating window; the game sets it at start-up. Unset, the request is only logged.
  std::function<void()> openRateWindow;
  std::map<int, int> floorLvDic{{1, 15}};

private:
  friend class Singleton<RateMgr>;
  RateMgr() = default;
  void OnShowRate(MsgArgs& args);

  MsgSubscriptions m_msgs;
};
