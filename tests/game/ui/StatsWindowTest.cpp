// The statistics window opened by name, as the settings window opens it: one row per statistic with the
// manager's text, kept up to date while it is open, and closed by its button.
#include "game/features/StatsMgr.h"
#include "game/model/CurrencyMgr.h"
#include "game/model/FactoryMgr.h"
#include "game/ui/StatsWindow.h"

#include "HudFixture.h"

namespace {

class StatsWindowTest : public HudTest {
protected:
  void SetUp() override {
    HudTest::SetUp();
    OpenFirstFloor();
    Start();
    WindowMgr::Instance().OpenWindow("StatsWindow");
    Run(0.5f);
  }
  static std::string Row(int n, const char* part) {
    return TextOf("StatsWindow", "Root/BG/List/row (" + std::to_string(n) + ")/" + part);
  }
};

TEST_F(StatsWindowTest, EveryStatisticHasItsRowAndTheRowsFollowTheGame) {
  ASSERT_TRUE(WindowMgr::Instance().IsOpen("StatsWindow"));
  const std::vector<StatsMgr::Line> lines = StatsMgr::Instance().Lines();
  ASSERT_EQ(lines.size(), 8u);
  for (int n = 1; n <= 8; ++n) {
    EXPECT_EQ(Row(n, "txtName"), lines[n - 1].name);
    EXPECT_EQ(Row(n, "txtValue"), lines[n - 1].value);
  }
  EXPECT_FALSE(Shown("StatsWindow", "Root/BG/List/row"));  // the hidden row the others are copied from

  // Cash earned and a floor bought show at once; so do the ice creams the open floor makes meanwhile.
  CurrencyMgr::Instance().AddCoin(8000);
  ASSERT_TRUE(FactoryMgr::Instance().GetCurrentFactory()->GetFloorInfoFromID(2)->TryUnlock(false, false));
  Run(3.0f);
  EXPECT_EQ(Row(1, "txtValue"), Short(StatsMgr::Instance().CashEarned()));
  EXPECT_EQ(Row(2, "txtValue"), Short(StatsMgr::Instance().IceCreamsMade()));
  EXPECT_GT(StatsMgr::Instance().IceCreamsMade(), 0.0);
  EXPECT_EQ(Row(3, "txtValue"), "1");

  // The new floor's window opened over the statistics; once it is closed, so are they.
  EXPECT_EQ(Press("NewFloorWindow", "Root/btnOK"), "pressed NewFloorWindow/Root/btnOK");
  Run(0.5f);
  if (WindowMgr::Instance().IsOpen("SimAdWindow")) {
    Run(6.0f);
    EXPECT_EQ(Press("SimAdWindow", "Root/btnClose"), "pressed SimAdWindow/Root/btnClose");
    Run(0.5f);
  }
  EXPECT_EQ(Press("StatsWindow", "Root/BG/btnClose"), "pressed StatsWindow/Root/BG/btnClose");
  Run(0.5f);
  EXPECT_FALSE(WindowMgr::Instance().IsOpen("StatsWindow"));
}

} // namespace
