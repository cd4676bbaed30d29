// Safe saves through the whole program: the backups made at each start, the newest good one taking the
// place of a damaged save, and export and import from the console.
#include "ProgramFixture.h"

#include "game/core/SaveText.h"

#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <limits>
#include <string>

namespace {

namespace fs = std::filesystem;

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Each Play is a complete run of the program on the same data folder, so a later run starts from
// the save the earlier one left. The folder lies under root and goes with it at teardown.
class SafeSavesTest : public ProgramTest {
protected:
  int Play(const std::string& commands) { return Run({"--headless", "--console", "--data-dir", data().string()}, commands); }
  fs::path data() const { return root / "data"; }
};

TEST_F(SafeSavesTest, ADamagedSaveGivesWayToTheNewestGoodBackup) {
  ASSERT_EQ(Play("unlock 1\nadd cash 1234\n"), 0);
  EXPECT_FALSE(fs::exists(data() / "backups")) << "a fresh save has nothing to keep";
  ASSERT_EQ(Play("add cash 1000\n"), 0);  // its start keeps the save of 1 234
  EXPECT_TRUE(log.containsPart("Backed up the save to " + (data() / "backups").string() + "/save-"));
  // The temporary stream closes at the end of the statement, so the damage is on disk before the
  // next run starts.
  std::ofstream(data() / "save.db", std::ios::binary | std::ios::trunc) << "scribbled over";

  ASSERT_EQ(Play("status\n"), 0);
  EXPECT_TRUE(log.containsPart("is damaged"));
  EXPECT_TRUE(log.containsPart("Loaded the newest good backup, " + (data() / "backups").string()));
  // The second run ended with 1 234 + 1 000 = 2 234, but its backup was made at its start. Falling
  // back to that backup therefore shows 1.23K, not 2.23K.
  EXPECT_TRUE(Has(out.str(), "cash 1.23K diamonds")) << out.str();
}

TEST_F(SafeSavesTest, TheConsoleExportsAndImportsTheSaveAndRefusesADamagedText) {
  const fs::path file = root / "mine.txt";
  // The 5 000 are added after the export, so the import must take them away again: 1.23K
  // afterwards, not 6.23K.
  ASSERT_EQ(Play("unlock 1\nadd cash 1234\nexport " + file.string() + "\nadd cash 5000\nimport " + file.string() +
                 "\nstatus\n"),
            0);
  EXPECT_TRUE(Has(out.str(), "Exported the save to " + file.string() + "\n"));
  EXPECT_TRUE(Has(out.str(), "Loading the save from " + file.string() + "; the current save is kept as a backup\n"
                             "playing the imported save\n"));
  EXPECT_TRUE(Has(out.str(), "cash 1.23K diamonds")) << out.str();
  EXPECT_TRUE(Has(out.str(), "floor 1 Unlock level 1")) << out.str();

  std::string text;
  std::getline(std::ifstream(file), text);
  // Swaps the character at index 30 for one that surely differs: B if it was A, otherwise A. The
  // length stays the same, so the checksum has to catch it.
  std::ofstream(file, std::ios::trunc) << text.substr(0, 30) << (text[30] == 'A' ? 'B' : 'A') << text.substr(31);
  ASSERT_EQ(Play("add cash 10000\nimport " + file.string() + "\nstatus\n"), 0);
  EXPECT_TRUE(Has(out.str(), file.string() + " holds a damaged save (the checksum does not match); nothing changed\n"));
  // This run starts from the imported 1 234 and adds 10 000. The refused import must leave those
  // 11 234 standing.
  EXPECT_TRUE(Has(out.str(), "cash 11.23K diamonds")) << out.str();
}

// Damaged exports through the console's import: texts cut short, bytes flipped or random bytes are refused in
// one line each and leave the game as it was; texts that read well but hold values of the wrong kind, numbers
// no amount can be, over-long texts or too few keys load, and the game plays on them.
TEST_F(SafeSavesTest, DamagedExportsAreRefusedOrLoadAndTheGamePlaysOn) {
  const fs::path good = root / "good.txt";
  ASSERT_EQ(Play("unlock 1\nadd cash 1234\nexport " + good.string() + "\n"), 0);
  std::ifstream in(good, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), {});
  // The undamaged text must read as good first, or the refusals below would prove nothing about
  // the damage.
  ASSERT_EQ(SaveText::Read(text).verdict, SaveText::Reading::Verdict::Good);

  // The fixed seed gives the same damaged files on each run, so a failure can be repeated.
  eng::Random random(7);
  std::vector<fs::path> refusedFiles;
  const auto write = [&](const std::string& name, const std::string& bytes) {
    const fs::path file = root / name;
    std::ofstream(file, std::ios::binary) << bytes;
    return file;
  };
  // Past the text's last character only blanks follow, which reading ignores.
  const int length = static_cast<int>(text.find_last_not_of(" \t\r\n") + 1);
  // Each round writes one text cut short of its last character and one with one to three single
  // bits flipped.
  for (int i = 0; i < 20; ++i) {
    refusedFiles.push_back(write("cut" + std::to_string(i), text.substr(0, random.range(0, length))));
    std::string flipped = text;
    for (int n = random.rangeInclusive(1, 3); n > 0; --n)
      flipped[random.range(0, length)] ^= static_cast<char>(1 << random.range(0, 8));
    // Two flips can hit the same bit and cancel out. Such a text is the good one again and would
    // load, so it is left out.
    if (flipped != text) refusedFiles.push_back(write("flipped" + std::to_string(i), flipped));
  }
  std::string noise(600, ' ');
  for (char& c : noise) c = static_cast<char>(random.range(0, 256));
  refusedFiles.push_back(write("noise", noise));
  // With the prefix in front, the noise gets past a check of the text's beginning and tests what
  // reads the rest.
  refusedFiles.push_back(write("noise-behind-the-prefix", "scoopworks-save:1:" + noise));

  std::string commands;
  for (const fs::path& file : refusedFiles) commands += "import " + file.string() + "\n";
  // All the imports go into one run, so the final status shows the cash after the whole series of
  // refusals.
  ASSERT_EQ(Play(commands + "status\n"), 0);
  std::istringstream answers(out.str());
  std::string answer;
  // Answers come in the order of the commands, one line per file; an extra or missing line would
  // shift the rest and fail the match.
  for (const fs::path& file : refusedFiles) {
    ASSERT_TRUE(std::getline(answers, answer));
    EXPECT_TRUE(answer.starts_with(file.string() + " holds ") && answer.ends_with("; nothing changed")) << answer;
  }
  ASSERT_TRUE(std::getline(answers, answer));
  EXPECT_TRUE(answer.starts_with("cash 1.23K diamonds")) << answer;

  // Texts that read well, with values no game wrote.
  using Entry = eng::KeyValueStore::Entry;
  const std::vector<Entry> entries = SaveText::Read(text).entries;
  // Applies the change to a copy of each good entry and writes the result out as a new export. The
  // text itself is then well formed, and just the values inside are odd.
  const auto changed = [&](const std::function<void(Entry&)>& change) {
    std::vector<Entry> copy = entries;
    for (Entry& entry : copy) change(entry);
    return SaveText::Write(copy);
  };
  // Sets the kind together with the text, so that an entry which held a number becomes a text
  // entry.
  const auto asText = [](Entry& e, const std::string& value) {
    e.kind = Entry::Kind::Text;
    e.text = value;
  };
  // Eight saves: kinds swapped, three odd texts in place of amounts, the smallest 32-bit integer,
  // NaN floats with over-long texts, the first half of the entries, and no entries at all.
  std::vector<std::string> loaded = {
      changed([&](Entry& e) {
        // Texts become the integer -1 and the other kinds become a word, so no entry keeps the
        // kind it was saved with.
        if (e.kind == Entry::Kind::Text) {
          e.kind = Entry::Kind::Int;
          e.bits = -1;
        } else {
          asText(e, "many");
        }
      }),
      changed([&](Entry& e) { if (e.kind == Entry::Kind::Text) asText(e, "NaN"); }),
      changed([&](Entry& e) { if (e.kind == Entry::Kind::Text) asText(e, "-1e308"); }),
      changed([&](Entry& e) { if (e.kind == Entry::Kind::Text) asText(e, "inf"); }),
      changed([&](Entry& e) { if (e.kind == Entry::Kind::Int) e.bits = std::numeric_limits<std::int32_t>::min(); }),
      changed([&](Entry& e) {
        // A float entry is set through its bit pattern, so NaN is written as the bits of a quiet
        // NaN.
        if (e.kind == Entry::Kind::Float) e.bits = 0x7fc00000;  // NaN
        if (e.kind == Entry::Kind::Text) asText(e, std::string(100000, '9'));
      }),
      SaveText::Write({entries.begin(), entries.begin() + static_cast<std::ptrdiff_t>(entries.size() / 2)}),
      SaveText::Write({}),
  };
  commands.clear();
  // Status is asked before and after a second of play, so the game must still answer once frames
  // have run on the odd values.
  for (std::size_t i = 0; i < loaded.size(); ++i)
    commands += "import " + write("odd" + std::to_string(i), loaded[i]).string() + "\nstatus\nwait 1\nstatus\n";
  ASSERT_EQ(Play(commands), 0) << err.str();
  std::istringstream played(out.str());
  std::size_t playing = 0, statuses = 0;
  for (std::string line; std::getline(played, line);) {
    if (line == "playing the imported save") ++playing;
    if (line.starts_with("cash ")) ++statuses;
  }
  // Eight imports must give eight of these lines and sixteen status lines. A refused import would
  // lower the first count, and a game that stopped answering the second.
  EXPECT_EQ(playing, loaded.size()) << out.str();
  EXPECT_EQ(statuses, 2 * loaded.size()) << out.str();
}

} // namespace
