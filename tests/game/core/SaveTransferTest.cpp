/*
 * Takes a save out to text and back in again, against a real store in a temporary folder. An
 * export writes the open store out at once, while an import only reads and holds the text; the
 * store changes when ReplaceSaveWithImport runs, which keeps the replaced save as a backup. The
 * outcome lines are compared as English text, so a changed wording fails here too. The open store
 * and the clipboard functions are shared by the whole process, so the fixture resets both after
 * each test.
 */
#include "game/core/SaveTransfer.h"

#include "game/core/SaveText.h"

#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/SaveBackups.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr std::int64_t kNow = 1'800'000'000'000;

// A save of a few keys of each kind, committed, in a fresh folder.
class SaveTransferTest : public ::testing::Test {
protected:
  void SetUp() override {
    // mkdtemp overwrites the X's in place, so the pattern must be a writable string, and it holds
    // the real folder name afterwards.
    std::string pattern = (fs::temp_directory_path() / "scoopworks-transfer-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder = pattern;
    eng::KeyValueStore& save = eng::openStore(folder / "save.db");
    save.setText("Gold", "123456.75");
    save.setInt("FloorLv_1_1", 42);
    save.setFloat("Volume", 0.25f);
    save.setText("StatIceCreamsMade", "9001");  // any key at all travels with the save
    save.commit();
  }
  void TearDown() override {
    // Drops the functions a test installed, because they capture a local of that test by reference
    // and must not be called after it ends.
    SaveTransfer::SetClipboard({}, {});
    // The store has save.db open in the folder, so it is closed before the folder is deleted.
    eng::closeStore();
    fs::remove_all(folder);
  }

  static std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  // The store as the player goes on playing after the export.
  static void PlayOn() {
    // Changes one key and adds another, so that a later comparison catches both a value that was
    // not restored and a key that was left over.
    eng::store().setText("Gold", "1");
    eng::store().setInt("Later", 7);
    eng::store().commit();
  }

  fs::path folder;
  eng::log::Capture log;
};

TEST_F(SaveTransferTest, AnExportImportedLaterGivesBackTheStoreAndKeepsTheSaveItReplaced) {
  const std::vector<eng::KeyValueStore::Entry> exported = eng::store().entries();
  // The "out" folder does not exist yet, so the export also has to create it.
  const fs::path file = folder / "out" / "mine.txt";
  const SaveTransfer::Outcome written = SaveTransfer::ExportToFile(file);
  EXPECT_TRUE(written.ok);
  EXPECT_EQ(written.line.English(), "Exported the save to " + file.string());
  PlayOn();
  // The state the backup must hold, while "exported" is the state the store must return to.
  const std::vector<eng::KeyValueStore::Entry> played = eng::store().entries();

  const SaveTransfer::Outcome outcome = SaveTransfer::ImportFromFile(file);
  EXPECT_TRUE(outcome.ok) << outcome.line.English();
  EXPECT_EQ(eng::store().entries(), played) << "nothing changes until the end of the frame";
  ASSERT_TRUE(SaveTransfer::ImportWaiting());
  const std::string loaded = SaveTransfer::ReplaceSaveWithImport(kNow);
  EXPECT_FALSE(SaveTransfer::ImportWaiting());
  EXPECT_EQ(eng::store().entries(), exported);

  const auto backup = eng::newestGoodBackup(eng::folderFor(folder / "save.db"));
  ASSERT_TRUE(backup);
  EXPECT_EQ(loaded, "Loaded the save from " + file.string() + "; the save before it is kept as " + backup->string());
  // The backup is opened as a store of its own to show that it is a complete save. Then save.db is
  // read again from disk, which proves that the import was written and not just held in memory.
  eng::closeStore();
  EXPECT_EQ(eng::openStore(*backup).entries(), played);
  eng::closeStore();
  EXPECT_EQ(eng::openStore(folder / "save.db").entries(), exported) << "in the file too";
}

TEST_F(SaveTransferTest, ADamagedNewerOrForeignTextIsRefusedAndChangesNothing) {
  const std::string text = SaveText::Write(eng::store().entries());
  std::string damaged = text;
  // An 'A' becomes 'B' and any other character becomes 'A', so the text differs whatever stood
  // there, at the same length.
  damaged[text.size() / 2] = damaged[text.size() / 2] == 'A' ? 'B' : 'A';
  struct Case {
    std::string text;
    std::string message;
  };
  // Each message starts with the file name because the check joins it to the folder as a path.
  // Changing a character leaves a checksum that no longer matches, while cutting 40 characters off
  // the end loses the checksum itself.
  const Case cases[] = {
      {damaged, "t.txt holds a damaged save (the checksum does not match); nothing changed"},
      {text.substr(0, text.size() - 40), "t.txt holds a damaged save (no checksum); nothing changed"},
      {"scoopworks-save:9:Zm9v:00000000",
       "t.txt holds a save of a newer version of Scoopworks (save text version 9; this version reads up to 1); "
       "nothing changed"},
      {"hello", "t.txt holds no Scoopworks save; nothing changed"},
  };
  // The store moves on after the text was made, so an import that slipped through would show as a
  // difference.
  PlayOn();
  const std::vector<eng::KeyValueStore::Entry> before = eng::store().entries();
  for (const Case& c : cases) {
    std::ofstream(folder / "t.txt", std::ios::binary | std::ios::trunc) << c.text;
    const SaveTransfer::Outcome outcome = SaveTransfer::ImportFromFile(folder / "t.txt");
    EXPECT_FALSE(outcome.ok);
    EXPECT_EQ(outcome.line.English(), (folder / c.message).string());
    EXPECT_FALSE(SaveTransfer::ImportWaiting());
  }
  EXPECT_EQ(SaveTransfer::ImportFromFile(folder / "none.txt").line.English(),
            "Could not read " + (folder / "none.txt").string() + "; nothing changed");
  EXPECT_EQ(eng::store().entries(), before);
  // A refused import must not get as far as making a backup.
  EXPECT_FALSE(fs::exists(eng::folderFor(folder / "save.db")));
}

TEST_F(SaveTransferTest, TheButtonsGoThroughTheClipboardOrElseTheNewestExportFile) {
  std::string clipboard;
  // Stands in for the system clipboard: the first function keeps the text and reports success, the
  // second returns what is kept.
  SaveTransfer::SetClipboard(
      [&](const std::string& text) {
        clipboard = text;
        return true;
      },
      [&] { return clipboard; });
  const SaveTransfer::Outcome exported = SaveTransfer::ExportSave();
  EXPECT_TRUE(exported.ok);
  EXPECT_TRUE(exported.line.English().starts_with("Exported the save to " + (folder / "exports").string() + "/scoopworks-save-"));
  EXPECT_TRUE(exported.line.English().ends_with(".txt and the clipboard")) << exported.line.English();
  // One export was made, so the first entry of the folder is that file.
  const fs::path file = fs::directory_iterator(folder / "exports")->path();
  EXPECT_EQ(Read(file), clipboard + "\n");

  // Three imports step down the order of sources: a save on the clipboard wins, other text there
  // falls back to the export folder, and without that folder there is nothing to load.
  EXPECT_EQ(SaveTransfer::ImportSave().line.English(), "Loading the save from the clipboard; the current save is kept as a backup");
  clipboard = "a shopping list";
  EXPECT_TRUE(SaveTransfer::ImportSave().line.English().starts_with("Loading the save from " + (folder / "exports").string()));
  fs::remove_all(folder / "exports");
  EXPECT_EQ(SaveTransfer::ImportSave().line.English(), "No save to import: copy an exported save text, or put its file in " +
                                                    (folder / "exports").string() + "; nothing changed");
  // Uses up an import still waiting from the calls above, so that it does not carry over into the
  // next test.
  SaveTransfer::ReplaceSaveWithImport(kNow);
}

} // namespace
