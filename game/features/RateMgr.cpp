/*
 * Turns the ShowRate bus message into the rating window. The handler unpacks a floor id and a
 * level, and both must be present before floorLvDic is consulted.
 */
#include "game/features/RateMgr.h"

#include "game/services/SDKBundle.h"

#include "engine/core/Log.h"

void RateMgr::Init() { m_msgs.Listen(this, {{SendType::ShowRate, &RateMgr::OnShowRate}}); }
void RateMgr::Clear() { m_msgs.Clear(); }

void RateMgr::OnShowRate(MsgArgs& args) {
  const int* floorID = MsgArg<int>(args, 0, "RateMgr.OnShowRate");
  const int* lv = MsgArg<int>(args, 1, "RateMgr.OnShowRate");
  if (floorID && lv) ShowRateWindow(*floorID, *lv);
}

void RateMgr::ShowRateWindow(int floorID, int lv) {
  const auto it = floorLvDic.find(floorID);
  // The level must match exactly: with the entry {1, 15}, floor 1 at level 16 opens nothing.
  if (it == floorLvDic.end() || it->second != lv) return;
  if (openRateWindow) openRateWindow();
  else eng::log::info("RateWindow: would you rate Scoopworks?");
}

void RateMgr::ShowRate() {
  eng::log::info("ShowRate: the rating request is recorded");
  SDKBundle::DesignEvent("ShowRate");
}
