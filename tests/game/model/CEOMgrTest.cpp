/*
 * Checks hiring, upgrading and skill bonuses of CEOs, all driven by two small tables, the saved
 * levels and the diamond balance. A level of 0 means not hired; a hire raises it to 1, and
 * upgrades raise it further. Hires are weighted draws among those still at 0, priced by the number
 * of counted hires so far. Levels multiply the skill values, which are summed per type and turned
 * into factors. Tables and any saved levels have to be in place before Init, while diamonds and
 * random seeds are set afterwards.
 */
#include "game/model/CEOMgr.h"

#include "game/model/CurrencyMgr.h"

#include "engine/core/Random.h"

#include "ModelFixture.h"

namespace {

// The column order every row in these tests must follow. The Skills cell is a comma-separated list
// of ids from the skill table.
constexpr std::string_view kCEOFields = "Index\tName\tSkills\tProbability\tCost\tIcon\tDesc\tBuildingID\tBuildingName";

class CEOTest : public ModelTest {
protected:
  // Skills are loaded before any CEOs, because Init resolves the ids in the Skills cells against
  // this table. Add is the bonus per level, so 0.1 means 10 % for each one.
  void SetUp() override {
    ModelTest::SetUp();
    Load<RefCEOSkill>(Table("Index\tCEOSkillType\tDesc\tAdd",
                            "1\tProfits\tIncome {0}%\t0.1\n"
                            "2\tFloorTime\tBuild time {0}%\t-0.3\n"
                            "3\tAwayTime\tOffline time {0} min\t2\n"));
  }
  static void LoadCEOs(std::string_view rows) { Load<RefCEO>(Table(kCEOFields, rows)); }
  // The rows cover the edge cases used below: Sue has two skills, and Carl has weight 0 and can be
  // hired by no draw.
  static void LoadFourCEOs() {
    LoadCEOs("1\tVic\t1\t10\t10\tceo_01\t-\t0\tHead Office\n"
             "2\tSue\t1,3\t30\t12\tceo_02\t-\t0\tPurchasing\n"
             "3\tCarl\t2\t0\t12\tceo_03\t-\t0\tConstruction\n"
             "4\tMaya\t3\t25\t14\tceo_04\t-\t0\tNight Shift\n");
  }
  static CEOMgr& CEOs() { return CEOMgr::Instance(); }
  // Looks up by table index, not list position, and dereferences the result, so the index must
  // have a row.
  static int Level(int index) { return CEOs().GetInfo(index)->Lv(); }
  static void SetDiamond(double value) { CurrencyMgr::Instance().SetDiamond(value); }
  static double Diamond() { return CurrencyMgr::Instance().Diamond(); }
};

TEST_F(CEOTest, AFreshGameHiresTheFirstCEOForFree) {
  LoadFourCEOs();
  CEOs().Init();
  for (const CEOInfo& info : CEOs().infoList) EXPECT_EQ(info.Lv(), 0);
  for (const auto& member : EnumInfo<CEOSkillType>::members) EXPECT_EQ(CEOs().GetTypeAddition(member.value), 0.0f);
  EXPECT_EQ(CEOs().GetHireCost(0), 0.0);
  EXPECT_TRUE(CEOs().CanHire(0));
  // The price is 20 diamonds for each counted hire so far: 3 × 20 = 60, and 0 for the first.
  EXPECT_EQ(CEOs().GetHireCost(3), 60.0);

  MsgRecorder upgrades({SendType::CEOUpgrade});
  eng::seedRandom(7);
  // The first counted hire takes the first row, whatever the weights would give.
  CEOs().RandomHire(false);
  EXPECT_EQ(Level(1), 1);
  EXPECT_EQ(CEOs().HireCount(), 1);
  EXPECT_EQ(Diamond(), 0.0);
  EXPECT_EQ(upgrades.all().size(), 1u);
  EXPECT_FLOAT_EQ(CEOs().GetTypeAddition(CEOSkillType::Profits), 0.1f);
  EXPECT_EQ(LocalSave::GetInt("HireCEOCount", 0), 1);
  EXPECT_EQ(LocalSave::GetInt("CEOLv_1", 0), 1);
}

TEST_F(CEOTest, LaterHiresDrawByWeightAndCostTwentyMoreEachTime) {
  LoadFourCEOs();
  struct Hire {
    int index;
    double paid;
  };
  // Plays a full round of hiring on an empty save and returns who was hired at what price. The
  // person is found by comparing the levels before and after each call.
  auto hireAll = [](std::uint64_t seed) {
    LocalSave::DeleteAll();
    Restart();
    CEOs().Init();
    SetDiamond(1000.0);
    eng::seedRandom(seed);
    std::vector<Hire> hires;
    while (CEOs().CanHire(0)) {
      const double before = Diamond();
      std::vector<int> levels;
      for (const CEOInfo& info : CEOs().infoList) levels.push_back(info.Lv());
      CEOs().RandomHire(false);
      int hired = 0;
      for (std::size_t i = 0; i < levels.size(); ++i)
        if (CEOs().infoList[i].Lv() != levels[i]) hired = CEOs().infoList[i].refCEO.Index;
      // A call that changes no level ends the loop, which could otherwise run forever on someone
      // who cannot be drawn.
      if (hired == 0) break;
      hires.push_back({hired, before - Diamond()});
    }
    return hires;
  };
  for (const std::uint64_t seed : {1u, 2u, 3u, 99u}) {
    const std::vector<Hire> hires = hireAll(seed);
    // Carl has weight 0: never drawn, and with only him left nothing is charged.
    ASSERT_EQ(hires.size(), 3u) << seed;
    EXPECT_EQ(hires[0].index, 1) << seed;
    EXPECT_EQ(hires[0].paid, 0.0) << seed;
    // The second hire costs 1 × 20 and the third 2 × 20, whichever of Sue and Maya comes first.
    EXPECT_EQ(hires[1].paid, 20.0) << seed;
    EXPECT_EQ(hires[2].paid, 40.0) << seed;
    EXPECT_NE(hires[1].index, hires[2].index) << seed;
    for (const Hire& hire : hires) EXPECT_NE(hire.index, 3) << seed;
    EXPECT_EQ(CEOs().HireCount(), 3) << seed;
    EXPECT_EQ(Level(3), 0) << seed;
    // The same seed hires in the same order.
    const std::vector<Hire> again = hireAll(seed);
    ASSERT_EQ(again.size(), hires.size());
    for (std::size_t i = 0; i < hires.size(); ++i) EXPECT_EQ(again[i].index, hires[i].index) << seed;
  }
}

TEST_F(CEOTest, TheDrawFollowsTheWeightsInTableOrder) {
  LoadFourCEOs();
  CEOs().Init();
  SetDiamond(10000.0);
  CEOs().RandomHire(false);  // Vic, the free first hire
  // Pool Sue (30), Carl (0), Maya (25): a draw of 1 … 30 is Sue, 31 … 55 Maya.
  for (const std::uint64_t seed : {5u, 6u, 7u, 8u, 9u, 10u}) {
    eng::seedRandom(seed);
    // Copying the seeded generator reveals the number RandomHire is about to draw without using it
    // up. This holds as long as RandomHire makes its first draw from the same range, 1 to 55, the
    // sum 30 + 0 + 25.
    eng::Random copy = eng::gameRandom();
    const int r = copy.rangeInclusive(1, 55);
    // Puts both back into the pool, as one was hired in the previous pass. The hire count is not
    // reset, so the six passes cost 20 up to 120, 420 in total, well within the 10000 diamonds.
    CEOs().GetInfo(2)->SetLv(0);
    CEOs().GetInfo(4)->SetLv(0);
    CEOs().RandomHire(false);
    EXPECT_EQ(Level(2), r <= 30 ? 1 : 0) << r;
    EXPECT_EQ(Level(4), r <= 30 ? 0 : 1) << r;
  }
}

TEST_F(CEOTest, NoOneLeftToDrawChargesNothing) {
  LoadCEOs("1\tVic\t1\t10\t10\tceo_01\t-\t0\tHead Office\n"
           "2\tCarl\t2\t0\t12\tceo_03\t-\t0\tConstruction\n");
  CEOs().Init();
  SetDiamond(100.0);
  CEOs().RandomHire(false);  // Vic, free
  // Capturing starts after the free hire, so the message found below comes from the failed one.
  eng::log::Capture log;
  CEOs().RandomHire(false);  // only Carl is left, and he cannot be drawn
  EXPECT_EQ(Diamond(), 100.0);
  EXPECT_EQ(CEOs().HireCount(), 1);
  EXPECT_EQ(Level(2), 0);
  EXPECT_TRUE(log.containsPart("RandomHire"));

  CEOs().GetInfo(2)->SetLv(1);  // all hired: nothing to do, nothing logged
  eng::log::Capture quiet;
  CEOs().RandomHire(false);
  CEOs().RandomHire(true);
  EXPECT_EQ(Diamond(), 100.0);
  EXPECT_EQ(CEOs().HireCount(), 1);
  EXPECT_EQ(quiet.count(eng::log::Level::Error), 0u);
}

TEST_F(CEOTest, AFixedHireIsFreeAndUncounted) {
  LoadFourCEOs();
  CEOs().Init();
  SetDiamond(5.0);
  eng::seedRandom(3);
  CEOs().RandomHire(true);
  EXPECT_EQ(Diamond(), 5.0);
  EXPECT_EQ(CEOs().HireCount(), 0);
  // The draw may pick different people, so the test counts how many reached level 1 instead of
  // naming one.
  EXPECT_EQ(std::count_if(CEOs().infoList.begin(), CEOs().infoList.end(), [](auto& i) { return i.Lv() == 1; }), 1);
  // Without diamonds for the price a paid hire does nothing.
  CEOs().SetHireCount(1);
  // With a count of 1 the price is 20, and 5 diamonds do not cover it.
  CEOs().RandomHire(false);
  EXPECT_EQ(CEOs().HireCount(), 1);
}

TEST_F(CEOTest, UpgradesCostTwoMoreEachLevel) {
  LoadFourCEOs();
  CEOs().Init();
  CEOInfo& vic = *CEOs().GetInfo(1);
  vic.SetLv(1);
  // Exactly the price of the four upgrades from level 1 to 5: 10 + 12 + 14 + 16 = 52.
  SetDiamond(52.0);
  std::vector<double> costs;
  while (!vic.IsMax()) {
    // The price depends on the current level, so it is read before the upgrade changes it.
    costs.push_back(vic.GetCost());
    ASSERT_TRUE(vic.CanUpgrade());
    vic.Upgrade(false);
  }
  EXPECT_EQ(costs, (std::vector<double>{10, 12, 14, 16}));
  EXPECT_EQ(vic.Lv(), 5);
  EXPECT_EQ(Diamond(), 0.0);
  MsgRecorder upgrades({SendType::CEOUpgrade});
  vic.Upgrade(false);  // 18 diamonds it does not have
  EXPECT_EQ(vic.Lv(), 5);
  EXPECT_TRUE(upgrades.all().empty());
  vic.Upgrade(true);  // free ignores the top level: the windows check IsMax
  EXPECT_EQ(vic.Lv(), 6);
}

TEST_F(CEOTest, SkillsSumPerTypeAndRefreshOnEveryUpgrade) {
  LoadFourCEOs();
  // Saved levels must exist before Init, which reads them back and sums the skills from them.
  LocalSave::SetInt("CEOLv_1", 2);
  LocalSave::SetInt("CEOLv_2", 3);
  LocalSave::SetInt("HireCEOCount", 2);
  CEOs().Init();
  EXPECT_EQ(CEOs().HireCount(), 2);
  // Vic at level 2 and Sue at level 3 share this skill: (2 + 3) × 0.1 = 0.5. AwayTime comes from
  // Sue alone, 3 × 2 = 6, and a factor is 1 plus the sum.
  EXPECT_FLOAT_EQ(CEOs().GetTypeAddition(CEOSkillType::Profits), 0.5f);
  EXPECT_FLOAT_EQ(CEOs().GetTypeAddition(CEOSkillType::AwayTime), 6.0f);
  EXPECT_FLOAT_EQ(CEOs().GetTypeFactor(CEOSkillType::Profits), 1.5f);
  // Three free levels bring Carl from 0 to 3, so the sum is 3 × −0.3 = −0.9 and the factor 0.1.
  CEOs().GetInfo(3)->Upgrade(true);
  CEOs().GetInfo(3)->Upgrade(true);
  CEOs().GetInfo(3)->Upgrade(true);
  EXPECT_FLOAT_EQ(CEOs().GetTypeAddition(CEOSkillType::FloorTime), -0.9f);
  EXPECT_NEAR(CEOs().GetTypeFactor(CEOSkillType::FloorTime), 0.1f, 1e-6f);
  // Skills beyond −100 % stop at a factor of 0: a price or a time never turns negative.
  CEOs().GetInfo(3)->Upgrade(true);
  // The fourth level makes the sum −1.2, for which 1 + sum would be −0.2.
  EXPECT_FLOAT_EQ(CEOs().GetTypeAddition(CEOSkillType::FloorTime), -1.2f);
  EXPECT_EQ(CEOs().GetTypeFactor(CEOSkillType::FloorTime), 0.0f);
}

TEST_F(CEOTest, SkillCellsThatAreNotIdsAreSkippedWithALog) {
  LoadCEOs("1\tVic\t1,x,,99,3\t10\t10\tceo_01\t-\t0\tHead Office\n"
           "2\tSue\t\t30\t12\tceo_02\t-\t0\tPurchasing\n"
           "3\tCarl\t2\t5\t12\tceo_03\t-\t0\tConstruction\n");
  // The cells are parsed during Init, so capturing has to start before it.
  eng::log::Capture log;
  CEOs().Init();
  ASSERT_EQ(CEOs().infoList.size(), 3u);
  std::vector<int> skills;
  for (const RefCEOSkill* skill : CEOs().GetInfo(1)->skillList) skills.push_back(skill->Index);
  // The valid ids keep their order in the cell; x is no number and 99 has no row in the skill
  // table.
  EXPECT_EQ(skills, (std::vector<int>{1, 3}));
  EXPECT_TRUE(CEOs().GetInfo(2)->skillList.empty());
  EXPECT_EQ(CEOs().GetInfo(3)->skillList.size(), 1u);
  EXPECT_TRUE(log.containsPart("value:x"));
  EXPECT_TRUE(log.containsPart("RefCEOSkill key:99"));
  EXPECT_GE(log.count(eng::log::Level::Error), 3u);
}

TEST_F(CEOTest, ActionsOnOfferDependOnDiamonds) {
  LoadFourCEOs();
  CEOs().Init();
  EXPECT_TRUE(CEOs().HasCEOLock());
  EXPECT_TRUE(CEOs().CanUnlockOrUpgrade());  // the free first hire
  CEOs().RandomHire(false);
  EXPECT_FALSE(CEOs().CanUnlockOrUpgrade());  // hiring costs 20, Vic's level 10
  // Enough for Vic's upgrade at 10 but not for a hire at 20, so one affordable action is
  // sufficient.
  SetDiamond(10.0);
  EXPECT_TRUE(CEOs().CanUnlockOrUpgrade());
  // Carl has to be raised as well: weight 0 keeps him out of the draw, but at level 0 he still
  // counts as locked.
  for (CEOInfo& info : CEOs().infoList) info.SetLv(1);
  EXPECT_FALSE(CEOs().HasCEOLock());
}

TEST_F(CEOTest, HiringByBuildingPaysItsPriceWithoutCounting) {
  LoadCEOs("1\tVic\t1\t10\t10\tceo_01\t-\t2\tHead Office\n");
  CEOs().Init();
  SetDiamond(100.0);
  CEOs().HireCEO(*CEOs().GetInfo(1));
  // 40 diamonds are taken although no hire has been counted yet, so the free first hire does not
  // apply on this path.
  EXPECT_EQ(Diamond(), 60.0);
  EXPECT_EQ(Level(1), 1);
  EXPECT_EQ(CEOs().HireCount(), 0);
}

} // namespace
