// Headless runs at any frame step play the same game: the same purchases, the same earnings and the same
// answers; only where the ice creams are on their way differs (the scene's own line).
#include "ProgramFixture.h"

#include <gtest/gtest.h>

namespace {

// Three floors opened and levelled, two minutes of play, a collect, two more minutes.
constexpr const char* kPlay =
    "add cash 300000\nunlock 1\nunlock 2\nunlock 3\nupgrade 1\nupgrade 2\nwait 120\ncollect\nwait 120\nstatus\n";

std::string WithoutSceneLine(const std::string& text) {
  std::string kept;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t end = std::min(text.find('\n', at), text.size());
    if (text.compare(at, 7, "scene: ") != 0) kept += text.substr(at, end + 1 - at);
    at = end + 1;
  }
  return kept;
}

TEST_F(ProgramTest, EveryFrameStepPlaysTheSameGame) {
  ASSERT_EQ(Run({"--headless", "--seed", "5", "--console"}, kPlay), 0) << err.str();
  const std::string sixtieth = out.str();
  EXPECT_NE(sixtieth.find("collected "), std::string::npos) << sixtieth;
  EXPECT_NE(sixtieth.find("scene: "), std::string::npos) << sixtieth;
  // The longest step is the simulate mode's: 1/3 s as the clocks hold it.
  for (const char* step : {"0.25", "0.333333343"}) {
    ASSERT_EQ(Run({"--headless", "--step", step, "--seed", "5", "--console"}, kPlay), 0) << err.str();
    EXPECT_EQ(WithoutSceneLine(out.str()), WithoutSceneLine(sixtieth)) << "at a step of " << step << " s";
  }
}

} // namespace
