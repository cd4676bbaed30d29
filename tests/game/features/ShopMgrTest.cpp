/*
 * Buys items from a small shop table and checks the charge, the grant, the tip and the messages
 * together. A purchase runs either through Buy on the item, which answers with a bool, or through
 * TryUnLockItem, whose manager version takes an id and reports failures in the log. Time warps
 * read the current income and boosts go through BoostMgr, so the economy and the boosts are
 * initialised before the shop. Refused purchases are checked for leaving the wallet as it was.
 */
#include "game/features/ShopMgr.h"

#include "game/core/ToolMgr.h"
#include "game/model/BoostMgr.h"

#include "FeatureFixture.h"

namespace {

class ShopTest : public FeatureTest {
protected:
  void SetUp() override {
    FeatureTest::SetUp();
    LoadStandardGame();
    Load<RefBoost>(Table("Index\tBoostType\tMultiple\tTime\tIconStr",
                         "1\tBoost_x2\t2\t3600\tboost_x2\n2\tBoost_x4\t4\t1800\tboost_x4\n"));
    // The Param of a diamond item is its price, and the Value is seconds for a time warp or a
    // boost row for a boost. Item 102 names row 99, which does not exist.
    Load<RefShop>(Table("ItemId\tUnLockType\tItemType\tParam\tValue\tDesc",
                        "1\tDiamond\tTimeWarp\t15\t1800\t30 min\n"
                        "101\tDiamond\tBoost\t25\t1\t1 h\n"
                        "102\tDiamond\tBoost\t5\t99\tbroken\n"
                        "201\tTask\tTimeWarp\t7\t60\ttask\n"
                        "202\tAD\tTimeWarp\t0\t60\tad\n"));
    InitEconomy();
    BoostMgr::Instance().Init();
    ShopMgr::Instance().Init();
  }
  static ShopItemInfo& Item(int id) { return *ShopMgr::Instance().GetItemInfo(id); }
};

TEST_F(ShopTest, ATimeWarpPaysSecondsOfTheIncome) {
  struct Case {
    double income, diamonds;
    double cash;
  };
  // 1800 seconds at an income of 10 pay 18000. The second case holds exactly the price of 15,
  // which is enough, and without income it is still charged and pays 0.
  for (const Case c : {Case{10.0, 20.0, 18000.0}, Case{0.0, 15.0, 0.0}}) {
    Wallet().SetDiamond(c.diamonds);
    Wallet().SetGold(0.0);
    Factories().FactorysPerSecondIncome = c.income;
    tips.clear();
    MsgRecorder messages({SendType::UnLockItemSuccess});
    EXPECT_TRUE(Item(1).Buy());
    EXPECT_EQ(Wallet().Diamond(), c.diamonds - 15.0);
    EXPECT_EQ(Wallet().Gold(), c.cash);
    ASSERT_EQ(tips.size(), 1u);
    EXPECT_EQ(tips[0], "Get " + ToolMgr::Instance().ACNum(c.cash, false, 3) + " Cash!");
    EXPECT_EQ(messages.all().size(), 1u);
    EXPECT_EQ(Item(1).itemState, ShopItemState::Lock);  // a consumable: nothing is stored
  }
}

TEST_F(ShopTest, TooFewDiamondsChargeNothing) {
  // 14 is one short of item 1 at 15, and item 101 costs 25.
  Wallet().SetDiamond(14.0);
  Factories().FactorysPerSecondIncome = 10.0;
  MsgRecorder messages({SendType::UnLockItemSuccess, SendType::DiamondChange, SendType::GoldChange});
  EXPECT_FALSE(Item(1).Buy());
  EXPECT_FALSE(Item(101).Buy());
  EXPECT_EQ(tips, (std::vector<std::string>{"Not much diamonds", "Not much diamonds"}));
  EXPECT_EQ(Wallet().Diamond(), 14.0);
  EXPECT_EQ(Wallet().Gold(), 0.0);
  EXPECT_TRUE(messages.all().empty());
}

TEST_F(ShopTest, EachBoostPurchaseAddsOneAndStartsIt) {
  Wallet().SetDiamond(50.0);
  EXPECT_TRUE(Item(101).Buy());
  EXPECT_TRUE(Item(101).Buy());
  EXPECT_EQ(Wallet().Diamond(), 0.0);  // exactly the price twice
  EXPECT_EQ(BoostMgr::Instance().GetInfo(1)->BoostBackpack(), 0);  // each one used at once
  // Two purchases of the same boost lengthen it and do not multiply it: the factor stays 2 while
  // the time left becomes 2 × 3600 = 7200 seconds.
  EXPECT_EQ(BoostMgr::Instance().GetTotalMul(), 2.0f);
  EXPECT_EQ(BoostMgr::Instance().GetTimer(BoostType::Boost_x2)->TotalTime() - eng::WallClock::nowMillis() / 1000,
            7200);
  EXPECT_EQ(tips, (std::vector<std::string>{"Get 1 h Boost!", "Get 1 h Boost!"}));
}

TEST_F(ShopTest, ABoostItemWithoutABoostRowIsNotBoughtAndTakesNothing) {
  Wallet().SetDiamond(10.0);
  EXPECT_EQ(Item(102).BuyRefusal(), Refusal::NothingToGrant);  // it could be paid: the row is the reason
  EXPECT_FALSE(Item(102).Buy());
  EXPECT_EQ(Wallet().Diamond(), 10.0);
  EXPECT_TRUE(tips.empty());
  // The purchase by message has no answer to give; it still stops before charging.
  eng::log::Capture log;
  ShopMgr::Instance().TryUnLockItem(102);
  EXPECT_TRUE(log.contains(eng::log::Level::Error, "BoostInfo is null!"));
  EXPECT_EQ(Wallet().Diamond(), 10.0);
}

TEST_F(ShopTest, TaskAndAdvertisementPricesCannotBePaid) {
  eng::log::Capture log;
  EXPECT_FALSE(Item(201).CanUnLock());
  EXPECT_FALSE(Item(202).CanUnLock());
  EXPECT_TRUE(log.contains(eng::log::Level::Error, "taskinfo is null:7"));
  EXPECT_TRUE(log.contains(eng::log::Level::Error, "not define type:AD"));
  EXPECT_FALSE(Item(201).Buy());
  EXPECT_TRUE(tips.empty());  // no diamond price, no tip
}

TEST_F(ShopTest, ThePurchaseByMessageAndTheLookUps) {
  Wallet().SetDiamond(15.0);
  EXPECT_EQ(Item(1).TryUnLockItem(), UnLockItemResult::Success);
  EXPECT_EQ(Wallet().Diamond(), 0.0);
  // The first purchase used up all 15 diamonds, so the same call now fails.
  EXPECT_EQ(Item(1).TryUnLockItem(), UnLockItemResult::Fail);
  eng::log::Capture log;
  ShopMgr::Instance().TryUnLockItem(999);
  EXPECT_TRUE(log.contains(eng::log::Level::Error, "iteminfo is null:999"));
  ShopMgr::Instance().TryUnLockItem(1);
  EXPECT_TRUE(log.contains(eng::log::Level::Error, "Condition is Fail:1"));
  EXPECT_EQ(ShopMgr::Instance().GetTypeList(ItemType::Boost).size(), 2u);
  // Items 1, 201 and 202: the list goes by item type, whether or not the price can be paid.
  EXPECT_EQ(ShopMgr::Instance().GetTypeList(ItemType::TimeWarp).size(), 3u);
  // The look-up by id goes through the same lists, so without the boost list item 101 is gone as
  // well, and a missing type gives an empty list.
  ShopMgr::Instance().itemInfoDic.erase(ItemType::Boost);
  EXPECT_TRUE(ShopMgr::Instance().GetTypeList(ItemType::Boost).empty());
  EXPECT_EQ(ShopMgr::Instance().GetItemInfo(101), nullptr);
}

} // namespace
