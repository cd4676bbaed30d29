/*
 * Tests of the command line at two levels: ParseCommandLine on its own, and whole runs of the
 * program through the ProgramTest fixture. Parsing returns the options together with an error text
 * that is empty on success. Whole runs are judged by their exit status, 2 for input the program
 * refuses and 0 for a run that finishes, and by what they print or log. Several tests are tables
 * that hold each input beside its expected result.
 */
#include "game/app/CommandLine.h"

#include "ProgramFixture.h"

#include <gtest/gtest.h>

#include <fstream>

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

// Commands count their frames in the headless step; a window's frames stay 1/60 s.
TEST(CommandLineTest, TheFrameStepOfEachMode) {
  const auto step = [](std::vector<std::string> args) { return FrameStep(ParseCommandLine(args).options); };
  EXPECT_FLOAT_EQ(step({"--headless"}), 1.0f / 60.0f);
  EXPECT_FLOAT_EQ(step({"--headless", "--step", "0.25"}), 0.25f);
  EXPECT_FLOAT_EQ(step({"simulate"}), eng::Time::kMaxDelta);
  EXPECT_FLOAT_EQ(step({"simulate", "--step", "0.1"}), 0.1f);
  // Without --headless or a command, --step is accepted but has no effect on the frame.
  EXPECT_FLOAT_EQ(step({"--step", "0.25"}), 1.0f / 60.0f);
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
  // A number must be read whole and lie in range: -3 must not wrap round to a huge unsigned count,
  // 12x must not pass as 12, and nan has to be caught although nan < 0 is false. The step also has
  // an upper limit, since 0.25 is accepted above and 0.5 is refused here.
  const std::vector<Case> cases = {
      {{"--fly"}, "unknown option: --fly"},
      {{"--frames"}, "--frames needs a value (N)"},
      {{"--frames", "-3"}, "bad value for --frames: \"-3\""},
      {{"--frames", "12x"}, "bad value for --frames: \"12x\""},
      {{"--seconds", "nan"}, "bad value for --seconds: \"nan\""},
      {{"--seconds", "-1"}, "bad value for --seconds: \"-1\""},
      {{"--data-dir", ""}, "bad value for --data-dir: \"\""},
      {{"--step", "0"}, "bad value for --step: \"0\""},
      {{"--step", "0.5"}, "bad value for --step: \"0.5\""},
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
  // The number after --events is optional and defaults to 20. In the fourth row the next word is
  // another option, so it is not taken as the count. Without --events the field stays empty.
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
    // After an error the options are not compared, so the last row's ads value is never checked.
    if (!c.error.empty()) continue;
    EXPECT_EQ(r.options.ads, c.ads);
    EXPECT_EQ(r.options.events, c.events);
  }
}

// What the program does with each command line, as a player meets it: the exit status, the line it says,
// and the player's own save left alone by every run that fails.
TEST_F(ProgramTest, EachCommandLineEndsWithItsStatusAndItsOneLine) {
  std::filesystem::create_directories(root / "script-folder");
  std::filesystem::create_directories(root / "no-assets");
  std::filesystem::create_directories(root / "data");
  // One whole event and one cut off in the middle, so the reader has exactly one line to skip and
  // the run still ends with status 0.
  std::ofstream(root / "data/events.jsonl") << R"({"t":1800000000000,"kind":"design","name":"first"})"
                                             << "\n{\"t\":18000\n";
  struct Case {
    std::vector<std::string> args;  // "@name" is the file or folder of that name in the test's folder
    int status;
    std::string said;    // a fragment of what the run printed on err, out or in its log ("@" as above)
  };
  // The refused runs name no data folder, so one that opened a save before checking its input
  // would be caught by the check on the player's folder below. The runs that succeed are kept
  // inside the test's folder by --data-dir.
  const std::vector<Case> cases = {
      {{"--headless", "--frames", "0"}, 2, "scoopworks: bad value for --frames: \"0\""},
      {{"--headless", "--seconds", "0"}, 2, "scoopworks: bad value for --seconds: \"0\""},
      {{"--headless", "--script", "@script-folder"}, 2,
       "scoopworks: the script @script-folder is a folder, not a file of commands"},
      {{"--headless", "--script", "@missing.txt"}, 2, "scoopworks: cannot read the script @missing.txt"},
      {{"--headless", "--realtime", "--assets", "@no-assets"}, 2,
       "scoopworks: the asset folder @no-assets holds no game data: refdata/floor.tsv and 15 more are missing"},
      {{"--events", "--data-dir", "@data"}, 0, "skipped 1 line that is not an event"},
      {{"--headless", "--lang", "fr", "--frames", "2", "--data-dir", "@run"}, 0,
       "--lang fr is not a language of the game (en, zh); the texts stay in English"},
      {{"--headless", "--frames", "3", "--frame-stats", "--data-dir", "@run"}, 0, "frames 3, frame time p50 "},
  };
  // Replaces each "@name" with its path under root. A name ends at a space, a comma or the end of
  // the text, so "@missing.txt" keeps its dot and "@no-assets holds" yields no-assets. Each search
  // starts again from the front, so root's own path must hold no "@".
  const auto expand = [&](std::string text) {
    for (std::size_t at; (at = text.find('@')) != std::string::npos;) {
      const std::size_t end = text.find_first_of(" ,", at);
      const std::string name = text.substr(at + 1, end == std::string::npos ? end : end - at - 1);
      text.replace(at, name.size() + 1, (root / name).string());
    }
    return text;
  };
  for (const Case& c : cases) {
    std::vector<std::string> args;
    for (const std::string& arg : c.args) args.push_back(expand(arg));
    SCOPED_TRACE(::testing::PrintToString(args));
    // Cleared so that a line logged by an earlier case cannot satisfy this one.
    log.clear();
    EXPECT_EQ(Run(args), c.status);
    std::string said = err.str() + out.str();
    for (const eng::log::Line& line : log.lines()) said += line.text + "\n";
    EXPECT_NE(said.find(expand(c.said)), std::string::npos) << said;
    EXPECT_FALSE(std::filesystem::exists(PlayerFolder())) << "the player's folder was touched";
  }
}

TEST_F(ProgramTest, FramesBoundARunOfDeveloperCommands) {
  // The wait is longer than the 40 frames allowed, so --frames has to end the run, and cutting the
  // command short still counts as success.
  EXPECT_EQ(Run({"--headless", "--console", "--frames", "40", "--data-dir", (root / "run").string()}, "wait 100\n"), 0);
  EXPECT_EQ(eng::Time::frameCount(), 40u);
}
