#include "game/ui/MsgTipWindow.h"

#include "game/features/MsgTip.h"
#include "game/ui/UiDriver.h"

#include "WindowFixture.h"

namespace {

class MsgTipWindowTest : public WindowTest {
protected:
  void SetUp() override {
    WindowTest::SetUp();
    MsgTip::SetSink(&MsgTipWindow::ShowText);
  }
  void TearDown() override {
    MsgTip::SetSink(nullptr);
    WindowTest::TearDown();
  }
  static bool Shown() { return WindowMgr::Instance().IsOpen("MsgTipWindow"); }
};

TEST_F(MsgTipWindowTest, TheBannerShowsTheTipAndClosesItself) {
  MsgTip::ShowTip("Please wait, AD not ready");
  ASSERT_TRUE(Shown());
  MsgTipWindow* banner = MsgTipWindow::Instance();
  EXPECT_EQ(banner->Title(), "Please wait, AD not ready");
  Seconds(1.0f);
  // A second tip within the banner's time changes only the text; it closes 1.5 s after it opened.
  MsgTipWindow::ShowTip("Get {0} Cash!", {"5K"});
  EXPECT_EQ(banner->Title(), "Get 5K Cash!");
  EXPECT_EQ(MsgTip::Last(), "Get 5K Cash!");
  Seconds(0.55f);
  EXPECT_TRUE(banner->Closing());
  EXPECT_TRUE(Shown());
  Seconds(0.5f);
  EXPECT_FALSE(Shown());
  EXPECT_FALSE(banner->gameObject().activeSelf());
}

TEST_F(MsgTipWindowTest, ItsCloseButtonStartsTheClosingAtOnce) {
  MsgTip::ShowTip("Not much diamonds");
  Seconds(0.2f);
  EXPECT_EQ(UiDriver::PressWindowChild("MsgTipWindow", "Root/btnClose").line, "pressed MsgTipWindow/Root/btnClose");
  Seconds(0.1f);
  EXPECT_TRUE(MsgTipWindow::Instance()->Closing());
  Seconds(0.5f);
  EXPECT_FALSE(Shown());
  // The next tip opens it afresh, for its full time.
  MsgTip::ShowTip("Not much diamonds");
  Seconds(1.4f);
  EXPECT_FALSE(MsgTipWindow::Instance()->Closing());
}

TEST_F(MsgTipWindowTest, TheBannerLetsTouchesThroughBesideIt) {
  MsgTip::ShowTip("Not much diamonds");
  EXPECT_EQ(UiDriver::TouchTargetAt({360.0f, 1000.0f}), "the scene");
}

} // namespace
