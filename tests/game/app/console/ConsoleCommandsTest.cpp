/*
 * Drives the whole game through console lines and checks both the text printed and the state left
 * behind. The first test runs a table of commands as one script in one game, so its rows depend on
 * their order: a few successful steps between the refusals set up the state the next rows need.
 * The second compares the short and exact forms of the status report, and the third interrupts a
 * console that is waiting for input. Apart from that last test, which supplies its own line
 * source, the commands go through the fixture's Run, which also checks that the run returns 0.
 */
#include "game/app/console/ConsoleCommands.h"

#include "game/model/BoostMgr.h"
#include "game/model/CEOMgr.h"
#include "game/model/UpgradeMgr.h"

#include "CommandsFixture.h"

#include <csignal>

#include <unistd.h>

namespace {

using ConsoleCommandsTest = CommandsTest;

// One console line and exactly what it must print, final line break included. An empty output is
// checked too and means silence, as for "wait 61".
struct Case {
  const char* line;
  const char* output;  // null: a step of the set-up, not checked
};

// Bad and extreme arguments and the refusals of every area, in one fresh game. Each prints exactly one
// line and changes nothing.
const Case kCases[] = {
    {"upgrade x", "floor must be a whole number, not \"x\"\n"},
    {"upgrade 99999999999", "floor must be a whole number, not \"99999999999\"\n"},
    {"upgrade 11", "no floor 11 in factory 1\n"},
    {"skip 1 gold", "pay a skip with diamond or ad, not \"gold\"\n"},
    {"add gold 5", "add cash or diamond, not \"gold\"\n"},
    {"add cash -5", "amount must be a number of 0 or more, not \"-5\"\n"},
    {"add cash 1e999", "amount must be a number of 0 or more, not \"1e999\"\n"},
    {"status --fast", "status, or status --exact, not \"--fast\"\n"},
    {"wait soon", "seconds must be a number of 0 or more, not \"soon\"\n"},
    {"wait -1", "seconds must be a number of 0 or more, not \"-1\"\n"},
    {"wait nan", "seconds must be a number of 0 or more, not \"nan\"\n"},
    // Beyond ten years the frame count and the wall clock would overflow.
    {"wait 1e12", "seconds must be at most ten years (315360000), not \"1e12\"; nothing changed\n"},
    {"wait 1e18", "seconds must be at most ten years (315360000), not \"1e18\"; nothing changed\n"},
    {"away 1e18", "seconds must be at most ten years (315360000), not \"1e18\"; nothing changed\n"},
    {"away -1e20", "seconds must be at most ten years (315360000), not \"-1e20\"; nothing changed\n"},
    {"away soon", "seconds must be a number, not \"soon\"\n"},
    {"events -1", "count must be 0 or more, not \"-1\"\n"},
    {"tip open 0 twice", "tip open <icon>|chest [ad], not \"twice\"\n"},
    {"tip open 5", "no tip icon 5\n"},
    {"next", "no next factory open to move to\n"},
    {"prev", "no previous factory in this world\n"},
    // Floors.
    {"upgrade 1", "floor 1 is not open\n"},
    {"prestige 1", "floor 1 is not open\n"},
    {"skip 1 diamond", "floor 1 has no build timer running\n"},
    {"unlock 2", "floor 2 needs more cash: costs 8K, has 0\n"},
    {"unlock 1", "floor 1 Unlock level 1 gain 20 cost 120 income/s 10, cash 0 diamonds 0\n"},
    {"unlock 1", "floor 1 is already open\n"},
    {"skip 1 ad", "floor 1 is already open\n"},
    {"upgrade 1", "floor 1 needs more cash: costs 120, has 0\n"},
    {"prestige 1", "floor 1 is not at its highest level yet\n"},
    {"add cash 3408000", nullptr},
    {"unlock 2", nullptr},
    {"unlock 3", nullptr},
    {"unlock 4", "floor 4 WaitCutDown unlock 3.2M build 1 min left 60 s skip 10, cash 0 diamonds 0\n"},
    // The floor shows its build panel while the timer runs, not the purchase button.
    {"unlock 4", "floor 4 is being built: wait, or skip it\n"},
    {"skip 4 diamond", "floor 4 needs more diamonds: costs 10 diamonds, has 0\n"},
    {"unlock 5", "floor 5 needs more cash: costs 44M, has 0\n"},
    {"wait 61", ""},
    {"skip 4 diamond", "floor 4 is ready to open\n"},
    {"skip 4 ad", "floor 4 is ready to open\n"},
    {"unlock 4", "floor 4 needs more cash: costs 3.2M, has 0\n"},
    // Research, CEOs and boost items.
    {"research", "usage: research list | buy <index>\n"},
    {"research buy", "usage: research list | research buy <index>\n"},
    {"research buy x", "research index must be a whole number, not \"x\"\n"},
    {"ceo fire", "usage: ceo list | ceo hire | ceo upgrade <index>\n"},
    {"boost spin", "usage: boost | boost list | boost use <index> | boost give <index> <count>\n"},
    {"boost give 1 x", "count must be a whole number, not \"x\"\n"},
    {"research buy 99", "no research 99\n"},
    {"research buy 31", "research 31 belongs to another world: world 101\n"},
    {"research buy 1", "research 1 needs more cash: costs 661, has 0\n"},
    {"research buy 21", "research 21 needs more diamonds: costs 20 diamonds, has 0\n"},
    {"ceo upgrade 77", "no CEO 77\n"},
    {"ceo upgrade 1", "ceo 1 is not hired\n"},
    {"ceo hire", "hired ceo 1 Vanilla Vic level 1 Profits upgrade 10 diamonds, cash 0 diamonds 0\n"},
    {"ceo hire", "ceo hire needs more diamonds: costs 20 diamonds, has 0\n"},
    {"ceo upgrade 1", "ceo 1 needs more diamonds: costs 10 diamonds, has 0\n"},
    {"boost use 1", "boost 1 has none in stock: boost give adds some\n"},
    {"boost use 42", "no boost item 42\n"},
    {"boost give 1 0", "count must be 1 or more, not \"0\"\n"},
    // Missions, achievements and the shop.
    {"mission claim 1", "mission 1 is not complete\n"},
    {"mission claim 7", "no mission slot 7\n"},
    {"achievement claim 101", "achievement 101 is not complete\n"},
    {"shop buy 999", "no shop item 999\n"},
    {"shop buy 4", "item 4 needs more diamonds: costs 505 diamonds, has 0\n"},
};

// The one sum of cash added is exactly what the set-up spends: 8K for floor 2, 200K for floor 3
// and 3.2M to start floor 4 make 3408000. Cash is therefore back at 0 for the refusals that
// follow, and a changed price or an extra purchase in the table would alter their "has 0" texts.
TEST_F(ConsoleCommandsTest, BadArgumentsAndRefusalsPrintOneLineAndChangeNothing) {
  std::string script;
  for (const Case& c : kCases) script += std::string(c.line) + "\n";
  // Reports the final state for the checks below, and its echo marks where the output of the
  // table's last row ends.
  script += "status --exact\n";
  const std::string out = Run(script);

  // The output of each line runs from its echo to the next one.
  std::size_t at = 0;
  // The search position only moves forward, so a command that occurs several times, such as
  // "unlock 4", is matched to its own turn. The line break in the echo keeps "upgrade 1" from
  // matching "upgrade 11".
  for (const Case& c : kCases) {
    const std::string echo = std::string("> ") + c.line + "\n";
    at = out.find(echo, at);
    ASSERT_NE(at, std::string::npos) << c.line;
    at += echo.size();
    // The search starts on the line break that ends the echo, so a silent command is handled as
    // well: the next echo is then found at at - 1, and the length next + 1 - at is 0. With one
    // line of output, the length covers that line and its line break.
    const std::size_t next = out.find("\n> ", at - 1);
    if (c.output) {
      EXPECT_EQ(out.substr(at, next + 1 - at), c.output) << c.line;
    }
  }
  // Floors 1 to 3 at level 1 and the +5 % of the one CEO hired.
  EXPECT_TRUE(Has(out, "cash 0 diamonds 0 factory 1 world 100 income/s 1165.5 boost off autocollect off"));
  // Floor 4 has finished its 60 s build during the wait of 61 s but is not open, as opening it was
  // refused for lack of cash. It therefore adds nothing to the income above, which is 1110 x 1.05
  // = 1165.5.
  EXPECT_TRUE(Has(out, "floor 4 CompleteCutDown unlock 3200000 build 1 min ready to open"));
  // The models are asked directly, since a refusal could print the right line and still change
  // something. One CEO at level 1 means the second hire and the upgrade did nothing, an empty
  // backpack that giving 0 items added none, and a zero bonus that no such research was bought.
  EXPECT_EQ(CEOMgr::Instance().HireCount(), 1);
  EXPECT_EQ(CEOMgr::Instance().GetInfo(1)->Lv(), 1);
  EXPECT_EQ(BoostMgr::Instance().GetInfo(1)->BoostBackpack(), 0);
  EXPECT_EQ(UpgradeMgr::Instance().GetProfit(ProfitType::ProductPrice), 0.0f);
}

TEST_F(ConsoleCommandsTest, StatusAsksEveryAreaOnceShortOrExact) {
  // Captures from here on, so errors logged while the fixture started the game are not counted.
  eng::log::Capture log;
  const std::string out = Run("add cash 1234567.5\nstatus\nstatus --exact\nhelp\n");
  EXPECT_EQ(log.count(eng::log::Level::Error), 0u);  // every command registered once
  const std::size_t exact = out.find("> status --exact");
  ASSERT_NE(exact, std::string::npos);
  // Cut at the echo of the second status: the first half holds the short report, the second the
  // exact one and the help text.
  const std::string shortForm = out.substr(0, exact), raw = out.substr(exact);
  for (const std::string& part : {shortForm, raw}) {
    EXPECT_NE(part.find("factory 1 buffer 0 income/s 0\n"), std::string::npos);
    EXPECT_NE(part.find("research bonuses: none\n"), std::string::npos);
    EXPECT_NE(part.find("time away: pays x0.1 of the income for up to 300 s\n"), std::string::npos);
  }
  EXPECT_TRUE(Has(shortForm, "cash 1.23M diamonds 0 factory 1 world 100 income/s 0 boost off autocollect off"));
  EXPECT_TRUE(Has(shortForm, "floor 3 Lock unlock 200K build 0 min"));
  // The added 1234567.5 is rounded to a whole number in the exact form, while the short form cuts
  // it to 1.23M.
  EXPECT_TRUE(Has(raw, "cash 1234568 diamonds 0 factory 1 world 100 income/s 0 boost off autocollect off"));
  EXPECT_TRUE(Has(raw, "floor 3 Lock unlock 200000 build 0 min"));
  // Each name is looked for at the start of a line and may be followed by more text, so the
  // wording of the help can change without breaking this.
  for (const char* command : {"status [--exact]", "collect", "research", "boost [list", "missions", "shop", "spin",
                              "tips", "ads", "events", "wait", "away", "save", "quit"})
    EXPECT_NE(out.find("\n" + std::string(command)), std::string::npos) << command;
}

// A console waiting for its next line on an open, silent input: the signal ends it at once, through
// the quit path that saves, instead of after a line that may never come.
TEST_F(ConsoleCommandsTest, ASignalWhileWaitingForInputQuitsAtOnceAndSaves) {
  // The writing end stays open until the test is over. Closing it earlier would give the console
  // an end of input, and it could then stop without the signal.
  int pipeEnds[2];
  ASSERT_EQ(::pipe(pipeEnds), 0);
  const std::string line = "add cash 5\n";
  // The line is small enough for the pipe's buffer, so this write does not block although nobody
  // is reading yet.
  ASSERT_EQ(::write(pipeEnds[1], line.data(), line.size()), static_cast<ssize_t>(line.size()));
  eng::App::installSignalHandlers();
  // The signal check is handed to the line source, so that a wait for input can end when a signal
  // is pending.
  const eng::LineSource input = eng::linesOfDescriptor(pipeEnds[0], eng::App::signalPending);
  int asked = 0;
  // Counts the requests and raises the signal just before the second one is passed on. raise
  // returns after the handler has run, so the signal is already pending when input() begins to
  // wait, and the test needs no second thread or timing.
  const eng::LineSource lines = [&] {
    if (++asked == 2) std::raise(SIGTERM);  // arrives while the console waits for its second line
    return input();
  };
  std::ostringstream out;
  EXPECT_EQ(RunCommands(app, kFrame, lines, out, false), 0);
  // One request for the command and one that the signal ended; a third would mean that the console
  // went on after it.
  EXPECT_EQ(asked, 2);
  EXPECT_TRUE(app.quit());
  EXPECT_FALSE(eng::App::signalPending());  // the quit has answered it
  // The 5 cash were never saved by a command, so finding them in the save shows that the quit
  // wrote them.
  EXPECT_EQ(LocalSave::GetString("Gold", ""), "5");
  // Handlers belong to the whole process: without this, a later interrupt would set the game's
  // flag instead of ending the test program.
  std::signal(SIGTERM, SIG_DFL);
  std::signal(SIGINT, SIG_DFL);
  ::close(pipeEnds[0]);
  ::close(pipeEnds[1]);
}

} // namespace
