/*
 * Drives DevConsole with single lines and whole scripts, and checks what it prints, which commands
 * run and when input ends. Each test builds its own ConsoleRig, whose frame callback adds up the
 * frames that wait asks for and whose echo command counts its calls and keeps its words. Text goes
 * in through Execute or Run, and the effects are read from the rig's counters and from Take. Once
 * quit has run, or the frame callback has returned false, no further command runs.
 */
#include "game/core/DevConsole.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

struct ConsoleRig {
  std::ostringstream out;
  std::int64_t frames = 0;
  int calls = 0;
  std::vector<std::string> seen;
  // The frame callback returns this value; false tells the console that the game has ended.
  bool gameRuns = true;
  // Stays below the members its callback uses, because members are built in the order of
  // declaration. At 0.25 s a frame, one second of wait is four frames.
  DevConsole console{out, [this](std::int64_t n) {
                       frames += n;
                       return gameRuns;
                     },
                     0.25f};

  ConsoleRig() {
    console.Add({"echo", "<word> [word]", "say the words", 1, 2, [this](DevConsole& c, const DevConsole::Args& args) {
                   ++calls;
                   seen = args;
                   c.Out() << "said\n";
                 }});
  }
  std::string Take() {
    // Emptying the buffer lets the next check see only what was printed since this call.
    std::string text = out.str();
    out.str("");
    return text;
  }
};

TEST(DevConsoleTest, BadLinesPrintOneClearLineAndRunNothing) {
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
      {"wait soon", "seconds must be a number of 0 or more, not \"soon\"\n"},
      {"wait -1", "seconds must be a number of 0 or more, not \"-1\"\n"},
      {"wait nan", "seconds must be a number of 0 or more, not \"nan\"\n"},
      {"quit now", "usage: quit\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // A refused line still returns true, because false is kept for a console that has quit.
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

TEST(DevConsoleTest, WaitRunsFramesAtTheFixedFrameTime) {
  ConsoleRig rig;
  rig.console.Execute("wait 2");
  EXPECT_EQ(rig.frames, 8);
  rig.console.Execute("wait 0.3");  // the nearest whole number of frames
  // 0.3 / 0.25 is 1.2, which rounds to one frame on top of the 8.
  EXPECT_EQ(rig.frames, 9);
}

TEST(DevConsoleTest, QuitEndsTheInputAndNothingRunsAfterIt) {
  ConsoleRig rig;
  std::istringstream script("echo one\n\nquit\necho two\n");
  rig.console.Run(script, true);
  EXPECT_TRUE(rig.console.QuitRequested());
  EXPECT_EQ(rig.calls, 1);
  // The blank line in the script leaves no prompt, and the line after quit isn't even echoed.
  EXPECT_EQ(rig.Take(), "> echo one\nsaid\n> quit\n");
  EXPECT_FALSE(rig.console.Execute("echo three"));
  EXPECT_EQ(rig.calls, 1);
}

TEST(DevConsoleTest, AGameThatQuitsDuringAWaitEndsTheCommands) {
  ConsoleRig rig;
  rig.gameRuns = false;
  std::istringstream script("wait 1\necho after\n");
  rig.console.Run(script, false);
  EXPECT_TRUE(rig.console.QuitRequested());
  EXPECT_EQ(rig.calls, 0);
}

TEST(DevConsoleTest, HelpListsEveryRowAndALaterRowReplacesOneOfTheSameName) {
  ConsoleRig rig;
  // Same name as the rig's row but another usage and help text, so the help output shows which row
  // survived.
  rig.console.Add({"echo", "<word>", "say one word", 1, 1, [](DevConsole&, const DevConsole::Args&) {}});
  rig.console.Execute("help");
  const std::string help = rig.Take();
  for (const char* row : {"help", "wait <seconds>", "save", "quit", "echo <word>"})
    EXPECT_NE(help.find(row), std::string::npos) << row;
  EXPECT_NE(help.find("say one word"), std::string::npos);
  EXPECT_EQ(help.find("say the words"), std::string::npos);
}

} // namespace
