#include "game/app/CommandLine.h"

#include <gtest/gtest.h>

TEST(CommandLineTest, ReadsEveryOption) {
  const ParseResult r = ParseCommandLine({"--headless", "--frames", "120", "--seconds", "2.5", "--realtime",
                                          "--seed", "42", "--data-dir", "/tmp/x", "--assets", "a"});
  ASSERT_EQ(r.error, "");
  EXPECT_TRUE(r.options.headless);
  EXPECT_TRUE(r.options.realtime);
  EXPECT_EQ(r.options.frames, 120u);
  EXPECT_EQ(r.options.seconds, 2.5);
  EXPECT_EQ(r.options.seed, 42u);
  EXPECT_EQ(r.options.dataDir, "/tmp/x");
  EXPECT_EQ(r.options.assets, "a");
}

TEST(CommandLineTest, ReadsTheDeveloperCommandSources) {
  const ParseResult r = ParseCommandLine({"--headless", "--console", "--script", "s.txt"});
  ASSERT_EQ(r.error, "");
  EXPECT_TRUE(r.options.console);
  EXPECT_EQ(r.options.script, "s.txt");
  EXPECT_EQ(ParseCommandLine({"--script"}).error, "--script needs a value (FILE)");
}

TEST(CommandLineTest, BadInputGivesOneLine) {
  struct Case {
    std::vector<std::string> args;
    std::string error;
  };
  const std::vector<Case> cases = {
      {{"--fly"}, "unknown option: --fly"},
      {{"--frames"}, "--frames needs a value (N)"},
      {{"--frames", "-3"}, "bad value for --frames: \"-3\""},
      {{"--frames", "12x"}, "bad value for --frames: \"12x\""},
      {{"--seconds", "nan"}, "bad value for --seconds: \"nan\""},
      {{"--seconds", "-1"}, "bad value for --seconds: \"-1\""},
      {{"--data-dir", ""}, "bad value for --data-dir: \"\""},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseCommandLine(c.args).error, c.error);
}

TEST(CommandLineTest, UsageListsTheOptions) {
  const std::string usage = UsageText();
  for (const char* name : {"--help", "--headless", "--frames N", "--data-dir DIR"})
    EXPECT_NE(usage.find(name), std::string::npos) << name;
}

TEST(CommandLineTest, AdvertisementProfileAndEventCount) {
  struct Case {
    std::vector<std::string> args;
    std::string ads;
    std::optional<std::uint64_t> events;
    std::string error;
  };
  const std::vector<Case> cases = {
      {{"--ads", "flaky", "--headless"}, "flaky", std::nullopt, ""},
      {{"--events"}, "", 20u, ""},
      {{"--events", "5"}, "", 5u, ""},
      {{"--events", "--ads", "never"}, "never", 20u, ""},
      {{"--ads", "sometimes"}, "sometimes", std::nullopt, "bad value for --ads: \"sometimes\""},
  };
  for (const Case& c : cases) {
    const ParseResult r = ParseCommandLine(c.args);
    EXPECT_EQ(r.error, c.error);
    if (!c.error.empty()) continue;
    EXPECT_EQ(r.options.ads, c.ads);
    EXPECT_EQ(r.options.events, c.events);
  }
}
