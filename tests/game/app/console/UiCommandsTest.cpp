/*
 * Sends a table of window, press, tap and drag commands through one running game and compares the
 * exact answer to each. The rows build on each other: the first two open the banner that the next
 * ones press and close, so their order matters. The test joins the rows into one script, then
 * finds each command's echo in the output and cuts out the text up to the next echo.
 */
#include "CommandsFixture.h"

namespace {

struct Case {
  const char* line;
  const char* output;  // null: a step of the set-up, not checked
};

// The banner of a bought boost: its text lies under its own close button, which takes the press.
const Case kCases[] = {
    {"add diamond 100", nullptr},
    {"shop buy 101", nullptr},
    {"windows", "MsgTipWindow\nTopDataWindow\nMainWindow\n"},
    {"press MsgTipWindow Root/imgBG/txtTitle",
     "press refused: MsgTipWindow/Root/imgBG/txtTitle is covered by Win_MsgTipWindow/Root/btnClose\n"},
    {"press MsgTipWindow Root/btnClose", "pressed MsgTipWindow/Root/btnClose\n"},
    {"wait 1", ""},
    {"windows", "TopDataWindow\nMainWindow\n"},
    {"press MsgTipWindow Root/btnClose", "press refused: MsgTipWindow is not open\n"},
    {"press ShopWindow Root/Scroll", "press refused: ShopWindow is not open\n"},
    {"press factory Lock/btnUpgrade", "pressed factory/Lock/btnUpgrade\n"},
    {"press floor 1 btnUpgrade", "press refused: floor 1/btnUpgrade is not interactable\n"},
    {"press floor 2 btnUpgrade", "press refused: floor 2 is not open\n"},
    {"press floor 11 btnUpgrade", "press refused: factory 1 has no floor 11\n"},
    {"press floor one btnUpgrade", "floor must be a whole number, not \"one\"\n"},
    {"press floor 1", "press floor <n> <child path>\n"},
    {"press factory Lock/btnNothing", "press refused: the factory has no Lock/btnNothing\n"},
    {"press factory TimeLock/BuildingPermitPending/btnSkip",
     "press refused: factory/TimeLock/BuildingPermitPending/btnSkip is hidden\n"},
    {"tap 360 x", "a point is two numbers of pixels from the top-left corner, not \"360 x\"\n"},
    {"drag 0 0 10 10 0", "a drag lasts more than 0 and at most 60 seconds, not \"0\"\n"},
    {"drag 0 0 10 10 1e9", "a drag lasts more than 0 and at most 60 seconds, not \"1e9\"\n"},
};

TEST_F(UiCommandsTest, ThePointerCommandsPressWhatAFingerWouldAndRefuseWhatIsCoveredOrClosed) {
  std::string script;
  for (const Case& c : kCases) script += std::string(c.line) + "\n";
  const std::string out = Run(script);
  // The position only moves forward, because some commands occur twice, such as windows, and each
  // row must find its own echo.
  std::size_t at = 0;
  for (const Case& c : kCases) {
    const std::string echo = std::string("> ") + c.line + "\n";
    at = out.find(echo, at);
    ASSERT_NE(at, std::string::npos) << c.line;
    at += echo.size();
    // The search starts on the newline that ends the echo, so a silent command such as wait 1
    // gives an empty answer. After the last row find returns npos; npos + 1 wraps to 0, and the
    // length below becomes so large that substr takes the rest of the output.
    const std::size_t next = out.find("\n> ", at - 1);
    if (c.output) {
      EXPECT_EQ(out.substr(at, next + 1 - at), c.output) << c.line;
    }
  }
}

} // namespace
