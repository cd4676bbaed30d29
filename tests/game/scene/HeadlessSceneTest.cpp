// Headless runs sell through the same scene: the console's wait earns, the status line counts the scene.
#include "engine/app/LineInput.h"

#include "ViewsFixture.h"

#include <sstream>

namespace {

TEST_F(ViewsTest, TheConsolesWaitEarnsThroughTheViews) {
  Start();
  std::istringstream script("unlock 1\nwait 60\nstatus\n");
  std::ostringstream out;
  EXPECT_EQ(RunCommands(*app, kFrame, eng::linesOf(script), out, true), 0);
  EXPECT_GE(CurrentFactory().Coin(), 500.0) << out.str();  // 10 a second, less the products still turning
  EXPECT_NE(out.str().find("scene: "), std::string::npos) << out.str();
}

} // namespace
