/*
 * Checks the message banner from a tip's request to its closing. The fixture makes
 * MsgTipWindow::Show the sink of MsgTip, so a tip shown through either class ends up in the same
 * window, whose title the tests read. Time moves only through Seconds, which lets the tests look
 * at the banner before, during and after its closing animation. The language test keeps the banner
 * open and switches RefLanguage under it, then resets that shared state.
 */
#include "game/ui/MsgTipWindow.h"

#include "game/data/D2TableMgr.h"
#include "game/data/RefLanguage.h"
#include "game/features/MsgTip.h"
#include "game/ui/UiDriver.h"

#include "WindowFixture.h"

#include <functional>

namespace {

class MsgTipWindowTest : public WindowTest {
protected:
  void SetUp() override {
    WindowTest::SetUp();
    MsgTip::SetSink(&MsgTipWindow::Show);
  }
  void TearDown() override {
    // The sink is static, so it is taken out before the window fixture goes; a later tip would
    // otherwise still be sent to the window.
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
  // 1.0 s and 0.55 s make 1.55 s since the opening, just past the 1.5 s limit. The closing
  // animation has begun, but the window still counts as open until it ends.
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
  // 1.4 s is just short of the full 1.5 s, so a timer left over from the first showing would be
  // noticed here.
  Seconds(1.4f);
  EXPECT_FALSE(MsgTipWindow::Instance()->Closing());
}

// A tip of the language table follows a language change while the banner shows, its arguments that are
// texts of the table too; a text made already stays as it is.
TEST_F(MsgTipWindowTest, AnOpenBannerShowsItsTipAgainInTheNewLanguage) {
  // The row for "{0} {1}" has no space in Chinese, so the refusal's two parts are joined directly
  // there, though English puts a space between them.
  const std::string_view table = "texts\nKey\tCN\nNot much diamonds\t钻石不够\n{0} {1}\t{0}{1}\n"
                                 "This mission\t这个任务\nis not complete\t尚未完成\nGet {0} Boost!\t获得{0}加速！\n"
                                 "1 h\t1小时\n";
  D2TableMgr::LoadByTable(RefLanguage::cacheMap, D2TableMgr::LoadTableByText("language", table, 2, 3));
  RefLanguage::CurLang(SystemLanguage::English);
  const struct {
    std::function<void()> show;
    const char* english;
    const char* chinese;
  } cases[] = {
      {[] { MsgTip::ShowTip("Not much diamonds"); }, "Not much diamonds", "钻石不够"},
      {[] { MsgTipWindow::ShowRefusal("This mission", Refusal::NotComplete); }, "This mission is not complete",
       "这个任务尚未完成"},
      {[] { MsgTip::ShowLine({"Get {0} Boost!", {LangText::Arg::Key("1 h")}}); }, "Get 1 h Boost!",
       "获得1小时加速！"},
      {[] { MsgTip::ShowText("Not much diamonds in {0}"); }, "Not much diamonds in {0}", "Not much diamonds in {0}"},
  };
  // No time passes in this loop, so the banner stays open and each case replaces the tip before
  // it. The last case keeps its "{0}" as written, because ShowText neither looks up nor formats
  // its text.
  for (const auto& c : cases) {
    c.show();
    MsgTipWindow* banner = MsgTipWindow::Instance();
    EXPECT_EQ(banner->Title(), c.english);
    RefLanguage::CurLang(SystemLanguage::ChineseSimplified);
    EXPECT_EQ(banner->Title(), c.chinese);
    RefLanguage::CurLang(SystemLanguage::English);
    EXPECT_EQ(banner->Title(), c.english);
  }
  RefLanguage::Reset();
}

TEST_F(MsgTipWindowTest, TheBannerLetsTouchesThroughBesideIt) {
  MsgTip::ShowTip("Not much diamonds");
  // A point beside the banner must reach the scene, so the window may not have a full-screen
  // element that catches touches.
  EXPECT_EQ(UiDriver::TouchTargetAt({360.0f, 1000.0f}), "the scene");
}

} // namespace
