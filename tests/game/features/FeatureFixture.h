// The meta-game tests: the economy fixture's little game and tables, with fresh feature managers, tips
// and event log per test.
#pragma once

#include "game/features/MsgTip.h"
#include "game/services/EventLog.h"

#include "../model/EconomyFixture.h"

class FeatureTest : public EconomyTest {
protected:
  void SetUp() override {
    EconomyTest::SetUp();
    VexaGames::EventLog::ClearSession();
    MsgTip::ClearLast();
    MsgTip::SetSink([this](const std::string& text, const LangText*) { tips.push_back(text); });
  }
  void TearDown() override {
    MsgTip::SetSink(nullptr);
    MsgTip::ClearLast();
    EconomyTest::TearDown();
  }

  static void LoadMissions(const std::string& rows) {
    Load<RefMission>(Table("MissionId\tMissionType\tMissionMethod\tFactorId\tCondition\tDesc\tRewardType\tRewardValue",
                           rows));
  }
  static void LoadAchievements(const std::string& rows) {
    Load<RefAchievement>(
        Table("Index\tWorldID\tAchievementType\tDesc\tProductID\tCondition\tProfit\tDifficulty", rows));
  }

  std::vector<std::string> tips;
};
