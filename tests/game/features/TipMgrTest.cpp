#include "game/features/TipMgr.h"

#include "FeatureFixture.h"

#include "engine/core/Random.h"

namespace {

class TipTest : public FeatureTest {
protected:
  void SetUp() override {
    FeatureTest::SetUp();
    LoadStandardGame();
    InitEconomy();
  }
  static TipMgr& Tips() { return TipMgr::Instance(); }
  static void LoadGifts(const std::string& rows) { Load<RefTipGift>(Table("Index\tTipGiftType\tDesc", rows)); }
  static void LoadGuides(const std::string& rows) {
    Load<RefTipGuide>(Table("Index\tTipGuideType\tIconStr\tDesc\tTipGuildShowType\tTime", rows));
  }
  static void LoadNews() { Load<RefTipNews>(Table("Index\tTitle\tDesc", "1\tHello\tNews text\n")); }
  // Frames of play for the tips only.
  static void Play(double seconds, float frame = 0.25f) {
    for (int i = 0; i < static_cast<int>(seconds / frame + 0.5); ++i) {
      eng::Time::beginFrame(frame);
      TipMgr::Instance().Update();
    }
  }
  static std::vector<TipInfo*> Shown(const MsgRecorder& messages) {
    std::vector<TipInfo*> tips;
    for (const auto& m : messages.of(SendType::ShowTip)) tips.push_back(std::any_cast<TipInfo*>(m.args.at(0)));
    return tips;
  }
};

TEST_F(TipTest, TheFirstCashGiftComesAfter130SecondsThenHalfOfTheCycles) {
  LoadGifts("1\tCash\tA gift\n");
  Tips().Init();
  MsgRecorder messages({SendType::ShowTip});
  Play(129.75);
  EXPECT_TRUE(Shown(messages).empty());
  Play(0.25);
  ASSERT_EQ(Shown(messages).size(), 1u);
  EXPECT_EQ(Shown(messages)[0]->tipType, TipType::Gift);
  EXPECT_FALSE(Tips().tipGift.firstGift);
  // Each later 120-second cycle offers a gift with probability 0.5: over 40 cycles about 20. Every icon is
  // closed at once, so the group never fills up.
  Shown(messages)[0]->Recycle();
  int offered = 0;
  for (int cycle = 0; cycle < 40; ++cycle) {
    messages.clear();
    Play(120.0);
    if (Shown(messages).empty()) continue;
    ++offered;
    Shown(messages)[0]->Recycle();
  }
  EXPECT_GT(offered, 10);
  EXPECT_LT(offered, 30);
}

TEST_F(TipTest, TwoGiftIconsOutStopBothTimersAndRestartThem) {
  LoadGifts("1\tCash\tA gift\n2\tGoldProduct\tA chest\n");
  Tips().Init();
  MsgRecorder messages({SendType::ShowTip});
  Play(130.0);  // the first cash gift
  Play(50.0);   // the chest at 180 s: two icons out
  ASSERT_EQ(Shown(messages).size(), 2u);
  EXPECT_EQ(Tips().tipGift.curShowCount, 2);
  EXPECT_EQ(Tips().tipGift.curTime, 0.0f);
  EXPECT_EQ(Tips().tipGift.curGoldTime, 0.0f);
  Play(600.0);
  EXPECT_EQ(Shown(messages).size(), 2u);
  Shown(messages)[1]->Recycle();  // the chest window closes: the slot is free, timers run again
  EXPECT_EQ(Tips().tipGift.curShowCount, 1);
  Play(180.0);
  EXPECT_EQ(Shown(messages).size(), 3u);
}

TEST_F(TipTest, GiftsAreWorthTheIncome) {
  LoadGifts("1\tCash\tA gift\n2\tGoldProduct\tA chest\n");
  Tips().Init();
  const auto& gift = *static_cast<TipGiftInfo*>(Tips().tipGift.infoList[0].get());
  const auto& chest = *static_cast<TipGiftInfo*>(Tips().tipGift.infoList[1].get());
  EXPECT_EQ(gift.GetRewardCount(), 0.0);
  Factories().FactorysPerSecondIncome = 100.0;
  for (int i = 0; i < 50; ++i) {
    const double cash = gift.GetRewardCount() / (100.0 * static_cast<double>(0.3f));
    const double chestValue = chest.GetRewardCount() / 300.0;
    EXPECT_GE(cash, 10.0 - 1e-9);
    EXPECT_LE(cash, 29.0 + 1e-9);
    EXPECT_NEAR(cash, std::round(cash), 1e-9);
    EXPECT_GE(chestValue, 10.0);
    EXPECT_LE(chestValue, 29.0);
  }
  EXPECT_EQ(gift.GetIconStr(true, 1), "chest_16");
  EXPECT_EQ(chest.GetIconStr(true, 1), "chest_16");  // no map row for factory 1 in this game
}

TEST_F(TipTest, GuidesCountDownOfferOneAtATimeAndNeverTheSameTwiceInARow) {
  LoadGuides("1\tMission\tm\tMissions\tSigle\t10\n"
             "2\tShop\ts\tThe shop\tSigle\t10\n"
             "3\tFarm\tf\tFarm\tSigle\t10\n");
  Tips().Init();
  ASSERT_EQ(Tips().tipGuide.infoList.size(), 2u);  // no farm guide
  MsgRecorder messages({SendType::ShowTip});
  Play(119.75);
  EXPECT_TRUE(Shown(messages).empty());
  Play(0.25);
  ASSERT_EQ(Shown(messages).size(), 1u);
  auto* first = static_cast<TipGuideInfo*>(Shown(messages)[0]);
  EXPECT_FALSE(first->canUse);
  EXPECT_EQ(first->GetIconStr(true, 1), "tip!03");
  // The player opens it and closes its window: its countdown restarts, and it is not shown again.
  first->Click();
  first->Recycle();
  EXPECT_EQ(Tips().tipGuide.curShowCount, 0);
  EXPECT_EQ(LocalSave::GetInt(TipInfo::GetSaveKey("TIP_GUIDE_KEY", first->refTipGuide->Index), 0), 1);
  EXPECT_FALSE(LocalSave::GetBool(TipInfo::GetSaveKey("SHOW_TIP_GUIDE_KEY", first->refTipGuide->Index), true));
  Play(120.0);
  ASSERT_EQ(Shown(messages).size(), 2u);
  EXPECT_NE(Shown(messages)[1], first);
}

TEST_F(TipTest, AResearchGuideNeedsResearchToBuy) {
  LoadGuides("1\tResearch\tr\tResearch\tSigle\t5\n");
  Tips().Init();
  MsgRecorder messages({SendType::ShowTip});
  Play(600.0);  // no research table: nothing can be bought
  EXPECT_TRUE(Shown(messages).empty());
  EXPECT_TRUE(Tips().tipGuide.infoList[0]->canUse);
}

TEST_F(TipTest, GuidesComeBackOnceAfterEveryGuideWasDismissed) {
  LoadGuides("1\tMission\tm\tMissions\tSigle\t1\n2\tShop\ts\tThe shop\tSigle\t1\n");
  Tips().Init();
  auto& a = *static_cast<TipGuideInfo*>(Tips().tipGuide.infoList[0].get());
  auto& b = *static_cast<TipGuideInfo*>(Tips().tipGuide.infoList[1].get());
  a.Click();  // first opening: b is still offered, so nothing resets
  EXPECT_FALSE(a.IsShow());
  b.Click();  // second dismissed guide, but only a ShowCount of 1 sends the reset
  EXPECT_TRUE(a.IsShow());
  EXPECT_TRUE(b.IsShow());
  a.Click();
  b.Click();  // both opened twice now: no more resets
  EXPECT_FALSE(a.IsShow());
  EXPECT_FALSE(b.IsShow());
  EXPECT_FALSE(Tips().tipGuide.IsCanShow());
}

TEST_F(TipTest, NoNewsIsEverShown) {
  LoadNews();
  LoadGifts("");
  Tips().Init();
  MsgRecorder messages({SendType::ShowTip});
  Play(3600.0);
  EXPECT_TRUE(Shown(messages).empty());
  EXPECT_EQ(Tips().tipNews.maxShowCount, 1);
}

} // namespace
