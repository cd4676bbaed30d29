// The player's lifetime statistics, for the statistics window and the console. Six are counted from the
// managers' own messages on the bus and saved as they change; the minutes of play and the advertisements
// watched are the counts their owners keep already.
//
//   StatsMgr   the counts, their handlers and the lines the window shows
#pragma once

#include "game/core/MsgSubscriptions.h"
#include "game/core/Send.h"
#include "game/core/Singleton.h"

#include <string>
#include <string_view>
#include <vector>

class StatsMgr : public Singleton<StatsMgr> {
public:
  // Reads the saved counts (a damaged one reads as 0), takes in the income of the loaded game, then
  // registers its handlers. It starts after the factory manager, so that the best income it notes on an
  // income message is the total the factory manager has just summed.
  void Init();
  void Clear();

  double CashEarned() const { return m_cashEarned; }
  double IceCreamsMade() const { return m_iceCreamsMade; }
  double FloorsBought() const { return m_floorsBought; }
  double Prestiges() const { return m_prestiges; }
  double FactoriesOpened() const { return m_factoriesOpened; }
  double BestIncomePerSecond() const { return m_bestIncome; }
  int MinutesPlayed() const;          // the play minutes the clock counts while the factories earn
  int AdvertisementsWatched() const;  // rewarded ones paid out, and interstitials shown

  struct Line {
    std::string_view name;
    std::string value;
  };
  // Every statistic in the window's order: amounts in the game's short form, the time played as
  // hours:minutes:seconds.
  std::vector<Line> Lines() const;

  // Bus handlers, registered by Init.
  void OnMissionValueAdd(MsgArgs& args);     // cash earned, factories opened
  void OnAddAchievement(MsgArgs& args);      // ice creams made
  void OnUnlockFloorSuccess(MsgArgs& args);  // floors bought
  void OnFloorPrestigeUpgrade(MsgArgs& args);
  void OnIncomeChange(MsgArgs& args);        // every message after which the income total is summed anew

private:
  friend class Singleton<StatsMgr>;
  StatsMgr() = default;

  void NoteIncome();

  double m_cashEarned = 0.0;
  double m_iceCreamsMade = 0.0;
  double m_floorsBought = 0.0;
  double m_prestiges = 0.0;
  double m_factoriesOpened = 0.0;
  double m_bestIncome = 0.0;
  MsgSubscriptions m_msgs;
};
