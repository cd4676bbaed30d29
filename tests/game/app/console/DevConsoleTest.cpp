/*
 * Drives a console through a rig whose frame callback only adds up the frames it is asked for, so
 * a wait of years costs nothing and needs no game. Each test builds its own rig, sends it single
 * lines through Execute or a whole stream through Run, and then compares the printed text, the
 * number of echo calls and the frame total. Take empties the output as it reads it, so a check
 * sees only what was printed since the last one.
 */
#include "game/app/console/DevConsole.h"

#include "game/app/console/ConsoleAreas.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// A console over a stand-in game that counts the frames it is asked for, with the run's own commands.
struct ConsoleRig {
  std::ostringstream out;
  std::int64_t frames = 0;
  int calls = 0;
  std::vector<std::string> seen;
  bool gameRuns = true;
  // Members are built in the order they are declared, so out, frames and gameRuns must stay above
  // the console that uses them. A frame of 0.25 s makes four frames a second: wait 2 asks for 8.
  DevConsole console{out, [this](std::int64_t n) {
                       frames += n;
                       return gameRuns;
                     },
                     0.25f};

  ConsoleRig() {
    AddSystemCommands(console);
    console.Add({"echo", "<word> [word]", "say the words", 1, 2, [this](DevConsole& c, const DevConsole::Args& args) {
                   ++calls;
                   seen = args;
                   c.Out() << "said\n";
                 }});
  }
  std::string Take() {
    std::string text = out.str();
    out.str("");
    return text;
  }
};

TEST(DevConsoleTest, UnknownAndMisusedCommandsPrintOneClearLineAndRunNothing) {
  ConsoleRig rig;
  struct Case {
    const char* line;
    const char* output;
  };
  const Case cases[] = {
      {"", ""},
      {"   # only a comment", ""},
      {"bogus 1", "unknown command: bogus (help lists the commands)\n"},
      {"echo", "usage: echo <word> [word]\n"},
      {"echo a b c", "usage: echo <word> [word]\n"},
      {"quit now", "usage: quit\n"},
  };
  // One rig serves all the cases, so the two counts after the loop cover every line together.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_TRUE(rig.console.Execute(c.line));
    EXPECT_EQ(rig.Take(), c.output);
  }
  EXPECT_EQ(rig.calls, 0);
  EXPECT_EQ(rig.frames, 0);
}

TEST(DevConsoleTest, CommandsTakeTheirWordsAndCommentsEndTheLine) {
  ConsoleRig rig;
  EXPECT_TRUE(rig.console.Execute("  echo  hello   there # and not this"));
  EXPECT_EQ(rig.seen, (std::vector<std::string>{"hello", "there"}));
  EXPECT_EQ(rig.Take(), "said\n");
}

TEST(DevConsoleTest, WaitRunsFramesAtTheFixedFrameTimeUpToTenYears) {
  ConsoleRig rig;
  rig.console.Execute("wait 2");
  EXPECT_EQ(rig.frames, 8);
  // 0.3 / 0.25 is 1.2 frames, which rounds to 1 and takes the total from 8 to 9.
  rig.console.Execute("wait 0.3");  // the nearest whole number of frames
  EXPECT_EQ(rig.frames, 9);
  rig.console.Execute("wait 315360000");
  EXPECT_EQ(rig.frames, 9 + 4LL * 315360000);
  EXPECT_EQ(rig.Take(), "");
}

TEST(DevConsoleTest, QuitEndsTheInputAndNothingRunsAfterIt) {
  ConsoleRig rig;
  // The blank line leaves no trace in the expected text, and the line after quit is neither echoed
  // nor run.
  std::istringstream script("echo one\n\nquit\necho two\n");
  rig.console.Run(eng::linesOf(script), true);
  EXPECT_TRUE(rig.console.QuitRequested());
  EXPECT_EQ(rig.calls, 1);
  EXPECT_EQ(rig.Take(), "> echo one\nsaid\n> quit\n");
  EXPECT_FALSE(rig.console.Execute("echo three"));
  EXPECT_EQ(rig.calls, 1);
}

TEST(DevConsoleTest, AGameThatQuitsDuringAWaitEndsTheCommands) {
  ConsoleRig rig;
  rig.gameRuns = false;
  std::istringstream script("wait 1\necho after\n");
  rig.console.Run(eng::linesOf(script), false);
  EXPECT_TRUE(rig.console.QuitRequested());
  EXPECT_EQ(rig.calls, 0);
}

TEST(DevConsoleTest, HelpListsEveryRowAndASecondRowOfANameIsLeftOut) {
  ConsoleRig rig;
  eng::log::Capture log;
  rig.console.Add({"echo", "<word>", "say one word", 1, 1, [](DevConsole&, const DevConsole::Args&) {}});
  EXPECT_TRUE(log.containsPart("\"echo\" is registered twice"));
  rig.console.Execute("help");
  const std::string help = rig.Take();
  for (const char* row : {"help", "wait <seconds>", "away <seconds>", "save", "quit", "echo <word> [word]"})
    EXPECT_NE(help.find(row), std::string::npos) << row;
  EXPECT_NE(help.find("say the words"), std::string::npos);
  EXPECT_EQ(help.find("say one word"), std::string::npos);
}

} // namespace
