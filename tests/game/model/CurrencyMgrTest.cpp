/*
 * Exercises the wallet and the grade counter from three sides: the value in memory, the text in
 * LocalSave and the messages sent on the bus. Init is the point where the managers read the store,
 * so a test writes its starting values first and calls Init afterwards. Dropping the singletons
 * and calling Init again plays the part of a restart, which shows that a balance survives through
 * its saved text alone. Message recorders are created after Init, so they hold just what the
 * tested calls sent.
 */
#include "game/model/CurrencyMgr.h"
#include "game/model/GradeMgr.h"

#include "game/core/LocalSave.h"

#include "EconomyFixture.h"

#include <cmath>
#include <limits>

namespace {

using CurrencyTest = EconomyTest;

TEST_F(CurrencyTest, AFirstStartHasNoMoneyAndGradeOne) {
  Wallet().Init();
  GradeMgr::Instance().Init();
  EXPECT_EQ(Wallet().Gold(), 0.0);
  EXPECT_EQ(Wallet().Diamond(), 0.0);
  EXPECT_EQ(GradeMgr::Instance().CurGrade(), 1);
  EXPECT_EQ(GradeMgr::Instance().MaxExp(), 200);
}

TEST_F(CurrencyTest, CashRoundsHalfToEvenSavesAndReportsChangeAndMission) {
  // One wallet call with the balance before it and the outcome expected after it. The change is
  // the first argument of GoldChange and need not equal the amount: taking 25 from 10 changes the
  // balance by -10, while the mission is still told 25.
  struct Case {
    const char* name;
    void (CurrencyMgr::*operation)(double);
    double start, amount;
    double gold;
    const char* saved;
    double change;
    MissionType mission;
    double missionAmount;
  };
  // The halves show rounding to the even neighbour: 1.5 and 2.5 both become 2, and 3.5 becomes 4.
  // The sign of an amount does not pick the mission, so a negative AddCoin still reports Earn and
  // a negative MinusCoin still reports Spend.
  const Case cases[] = {
      {"AddCoin 2.5", &CurrencyMgr::AddCoin, 0, 2.5, 2, "2", 2.5, MissionType::Earn, 2.5},
      {"AddCoin 1.5", &CurrencyMgr::AddCoin, 0, 1.5, 2, "2", 1.5, MissionType::Earn, 1.5},
      {"AddCoin 3.5", &CurrencyMgr::AddCoin, 0, 3.5, 4, "4", 3.5, MissionType::Earn, 3.5},
      {"MinusCoin -5 adds", &CurrencyMgr::MinusCoin, 10, -5, 15, "15", 5, MissionType::Spend, 5},
      {"AddCoin -100 is negative earning", &CurrencyMgr::AddCoin, 300, -100, 200, "200", -100, MissionType::Earn,
       -100},
      {"MinusCoin never refuses, the balance stops at 0", &CurrencyMgr::MinusCoin, 10, 25, 0, "0", -10,
       MissionType::Spend, 25},
      {"1234.6 saves as 1235", &CurrencyMgr::AddCoin, 0, 1234.6, 1235, "1235", 1234.6, MissionType::Earn, 1234.6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Init runs again for each case and replaces the balance left by the previous one, so the
    // cases do not depend on their order.
    LocalSave::SetMoney("Gold", c.start);
    Wallet().Init();
    MsgRecorder messages({SendType::GoldChange, SendType::MissionValueAdd});
    (Wallet().*c.operation)(c.amount);
    EXPECT_EQ(Wallet().Gold(), c.gold);
    EXPECT_EQ(LocalSave::GetString("Gold", ""), c.saved);
    ASSERT_EQ(messages.types(), (std::vector{SendType::GoldChange, SendType::MissionValueAdd}));
    const MsgArgs& gold = messages.all()[0].args;
    // The change is reported before rounding: adding 1234.6 to 0 reports 1234.6, although the
    // balance becomes 1235.
    EXPECT_DOUBLE_EQ(std::any_cast<double>(gold.at(0)), c.change);
    EXPECT_EQ(std::any_cast<double>(gold.at(1)), c.gold);
    const MsgArgs& mission = messages.all()[1].args;
    EXPECT_EQ(std::any_cast<MissionType>(mission.at(0)), c.mission);
    EXPECT_DOUBLE_EQ(std::any_cast<double>(mission.at(1)), c.missionAmount);
    // The cast needs the exact stored type and throws on another one, so this checks that the
    // argument is an int as well as its value.
    EXPECT_EQ(std::any_cast<int>(mission.at(2)), 0);
  }
}

TEST_F(CurrencyTest, DiamondsRoundHalfToEvenAndAnnounceWithoutArgumentsOrMission) {
  Wallet().Init();
  // Gold and mission messages are recorded too, so that the list below proves a diamond change
  // sends neither.
  MsgRecorder messages({SendType::DiamondChange, SendType::MissionValueAdd, SendType::GoldChange});
  Wallet().SetDiamond(7.5);
  EXPECT_EQ(Wallet().Diamond(), 8.0);
  Wallet().AddDiamond(0.5);  // 8.5 → 8
  EXPECT_EQ(Wallet().Diamond(), 8.0);
  Wallet().MinusDiamond(3);
  EXPECT_EQ(Wallet().Diamond(), 5.0);
  EXPECT_EQ(LocalSave::GetString("Diamond", ""), "5");
  // One message for each of the three calls, including AddDiamond(0.5), which leaves the balance
  // at 8.
  ASSERT_EQ(messages.types(), (std::vector(3, SendType::DiamondChange)));
  for (const auto& m : messages.all()) EXPECT_TRUE(m.args.empty());
}

TEST_F(CurrencyTest, HugeBalancesSaveAsPlainDigitsAndReloadAtTheSameMagnitude) {
  for (const double amount : {1.5e40, 9.87654321e75, 1e300}) {
    SCOPED_TRACE(amount);
    Wallet().Init();
    Wallet().SetGold(amount);
    const std::string saved = LocalSave::GetString("Gold", "");
    EXPECT_EQ(saved.find_first_not_of("0123456789"), std::string::npos) << saved;
    // Without the reset the balance could still come from memory; a new manager has to parse the
    // saved digits.
    ISingleton::ResetAll();
    Wallet().Init();
    // Compared as a ratio, because an absolute tolerance means nothing at 1e300.
    EXPECT_NEAR(Wallet().Gold() / amount, 1.0, 1e-14);
  }
}

// A sum past the double range stays at the largest amount, whose plain digits read back as that amount.
TEST_F(CurrencyTest, BalancesThatWouldOverflowStayAtTheLargestAmount) {
  constexpr double kLargest = std::numeric_limits<double>::max();
  Wallet().Init();
  Wallet().AddCoin(1e308);
  // The plain sum, 2e308, is above the largest double of about 1.8e308 and would become infinity,
  // which has no plain digits to save.
  Wallet().AddCoin(1e308);
  Wallet().AddDiamond(1e308);
  Wallet().AddDiamond(std::numeric_limits<double>::infinity());
  EXPECT_EQ(Wallet().Gold(), kLargest);
  EXPECT_EQ(Wallet().Diamond(), kLargest);
  EXPECT_EQ(LocalSave::GetString("Gold", "").find_first_not_of("0123456789"), std::string::npos);
  ISingleton::ResetAll();
  // Capturing starts before the reload, so the count of 0 covers parsing the largest amount, and
  // the later count of 1 belongs to the NaN alone.
  eng::log::Capture capture;
  Wallet().Init();
  EXPECT_EQ(Wallet().Gold(), kLargest);
  EXPECT_EQ(Wallet().Diamond(), kLargest);
  EXPECT_EQ(capture.count(eng::log::Level::Error), 0u);
  Wallet().AddCoin(std::numeric_limits<double>::quiet_NaN());  // a fault upstream: the balance stays
  EXPECT_EQ(Wallet().Gold(), kLargest);
  EXPECT_EQ(capture.count(eng::log::Level::Error), 1u);
  Wallet().MinusCoin(kLargest);
  EXPECT_EQ(Wallet().Gold(), 0.0);
}

TEST_F(CurrencyTest, ADamagedBalanceLoadsAsZeroWithAnError) {
  // The leading 12 is not kept: text that is not a number as a whole counts as 0. The diamonds
  // load separately and are not affected.
  LocalSave::SetString("Gold", "12abc");
  LocalSave::SetString("Diamond", "7");
  eng::log::Capture capture;
  Wallet().Init();
  EXPECT_EQ(Wallet().Gold(), 0.0);
  EXPECT_EQ(Wallet().Diamond(), 7.0);
  EXPECT_TRUE(capture.containsPart("12abc Error:"));
}

TEST_F(CurrencyTest, ExperienceRaisesTheGradeAtMostOncePerCall) {
  LocalSave::SetInt("Grade", 2);
  GradeMgr& grade = GradeMgr::Instance();
  grade.Init();
  EXPECT_EQ(grade.MaxExp(), 300);
  MsgRecorder messages({SendType::GradeChange, SendType::ExpChange});
  // Grade 2 needs 300, so 750 leaves 450 after one grade. That would also cover the 400 of grade
  // 3, but the rest waits for a later call.
  MsgArgs amount{std::any(750)};
  grade.OnExpAdd(amount);
  EXPECT_EQ(grade.CurGrade(), 3);
  EXPECT_EQ(grade.CurExp(), 450);  // above the new requirement of 400, but one grade per call
  EXPECT_EQ(LocalSave::GetInt("Grade", 0), 3);
  ASSERT_EQ(messages.types(), (std::vector{SendType::GradeChange, SendType::ExpChange}));
  EXPECT_EQ(std::any_cast<int>(messages.all()[0].args.at(0)), 1);
  EXPECT_EQ(std::any_cast<int>(messages.all()[0].args.at(1)), 3);
  // ExpChange carries the amount added, the experience left after the grade-up and the requirement
  // of the new grade, in that order.
  EXPECT_EQ(std::any_cast<int>(messages.all()[1].args.at(0)), 750);
  EXPECT_EQ(std::any_cast<int>(messages.all()[1].args.at(1)), 450);
  EXPECT_EQ(std::any_cast<int>(messages.all()[1].args.at(2)), 400);

  // A double where an int is expected is not converted: the call logs the mismatch and leaves the
  // experience at 450.
  MsgArgs wrong{std::any(1.5)};
  eng::log::Capture capture;
  grade.OnExpAdd(wrong);
  EXPECT_EQ(grade.CurExp(), 450);
  EXPECT_TRUE(capture.containsPart("GradeMgr.OnExpAdd: message argument 0 is not a"));
}

} // namespace
