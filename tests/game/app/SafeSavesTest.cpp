// Safe saves through the whole program: the backups made at each start, the newest good one taking the
// place of a damaged save, and export and import from the console.
#include "ProgramFixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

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
  std::ofstream(data() / "save.db", std::ios::binary | std::ios::trunc) << "scribbled over";

  ASSERT_EQ(Play("status\n"), 0);
  EXPECT_TRUE(log.containsPart("is damaged"));
  EXPECT_TRUE(log.containsPart("Loaded the newest good backup, " + (data() / "backups").string()));
  EXPECT_TRUE(Has(out.str(), "cash 1.23K diamonds")) << out.str();
}

TEST_F(SafeSavesTest, TheConsoleExportsAndImportsTheSaveAndRefusesADamagedText) {
  const fs::path file = root / "mine.txt";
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
  std::ofstream(file, std::ios::trunc) << text.substr(0, 30) << (text[30] == 'A' ? 'B' : 'A') << text.substr(31);
  ASSERT_EQ(Play("add cash 10000\nimport " + file.string() + "\nstatus\n"), 0);
  EXPECT_TRUE(Has(out.str(), file.string() + " holds a damaged save (the checksum does not match); nothing changed\n"));
  EXPECT_TRUE(Has(out.str(), "cash 11.23K diamonds")) << out.str();
}

} // namespace
