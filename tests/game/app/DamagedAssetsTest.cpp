// The whole program on a copy of the shipped assets with one table or template damaged: cut short, bytes
// flipped, values of the wrong kind, rows or children missing. The game starts, or refuses in one line; it
// never crashes or hangs.
#include "ProgramFixture.h"

#include "game/data/RefDataMgr.h"

#include "engine/core/Random.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>

namespace {

namespace fs = std::filesystem;

enum class Damage { Truncated, FlippedBytes, WrongKinds, MissingParts };

const char* NameOf(Damage damage) {
  switch (damage) {
  case Damage::Truncated: return "truncated";
  case Damage::FlippedBytes: return "flipped bytes";
  case Damage::WrongKinds: return "wrong kinds";
  case Damage::MissingParts: return "missing rows or children";
  }
  return "?";
}

std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

void WriteFile(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

// Every number of the document turned into text and every list of numbers into one text; every other
// object's children dropped.
void DamageJson(nlohmann::json& node, Damage damage, int& count) {
  if (node.is_object()) {
    if (damage == Damage::MissingParts && node.contains("children") && count++ % 2 == 0) node.erase("children");
    for (auto& [key, value] : node.items()) {
      if (damage == Damage::WrongKinds && value.is_number()) value = "x" + value.dump();
      else if (damage == Damage::WrongKinds && value.is_array() && !value.empty() && value.front().is_number())
        value = value.dump();
      else DamageJson(value, damage, count);
    }
  } else if (node.is_array()) {
    for (auto& item : node) DamageJson(item, damage, count);
  }
}

std::string Damaged(const std::string& bytes, bool table, Damage damage, eng::Random& random) {
  switch (damage) {
  case Damage::Truncated: return bytes.substr(0, static_cast<std::size_t>(random.range(0, static_cast<int>(bytes.size()))));
  case Damage::FlippedBytes: {
    std::string flipped = bytes;
    for (int i = 0; i < 8 && !flipped.empty(); ++i)
      flipped[static_cast<std::size_t>(random.range(0, static_cast<int>(flipped.size())))] ^=
          static_cast<char>(1 << random.range(0, 8));
    return flipped;
  }
  case Damage::WrongKinds:
  case Damage::MissingParts: break;
  }
  if (!table) {
    nlohmann::json doc = nlohmann::json::parse(bytes);
    int count = 0;
    DamageJson(doc, damage, count);
    return doc.dump(1);
  }
  // Tables: the comment, field and first rows stay; below them every other row goes, or every number cell of
  // every other row becomes text.
  std::vector<std::string> lines = Lines(bytes);
  std::vector<std::string> kept;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i < 3 || i % 2 == 0) {
      kept.push_back(lines[i]);
      continue;
    }
    if (damage == Damage::MissingParts) continue;
    std::string row;
    std::istringstream cells(lines[i]);
    for (std::string cell; std::getline(cells, cell, '\t');) {
      const bool number = !cell.empty() && cell.find_first_not_of("0123456789.-") == std::string::npos;
      row += (row.empty() ? "" : "\t") + (number ? "many" : cell);
    }
    kept.push_back(row);
  }
  return Joined(kept);
}

// The table caches outlive a run in the process (a game loads them once): each run, and the tests after
// these, start from empty ones.
class DamagedAssetsTest : public ProgramTest {
protected:
  void TearDown() override {
    RefDataMgr::ClearAllTables();
    ProgramTest::TearDown();
  }
};

TEST_F(DamagedAssetsTest, ADamagedTableOrTemplateNeverCrashesOrHangsTheGame) {
  const fs::path assets = root / "assets";
  fs::copy(SCOOPWORKS_SOURCE_ASSETS, assets, fs::copy_options::recursive);
  std::vector<std::string> files;
  for (const auto& entry : fs::directory_iterator(assets / "refdata"))
    if (entry.path().extension() == ".tsv") files.push_back("refdata/" + entry.path().filename().string());
  std::sort(files.begin(), files.end());
  for (const char* name : {"ui/Win_MainWindow.json", "ui/Win_MsgTipWindow.json", "Prefab/Floor/Floor_IceCreamMachine.json",
                           "Prefab/Factory/Factory_1_1.json"})
    files.push_back(name);

  eng::Random random(18);
  int started = 0, refused = 0;
  for (std::size_t i = 0; i < files.size(); ++i) {
    const bool table = files[i].ends_with(".tsv");
    // Each table with one kind of damage in turn, each template with every kind.
    std::vector<Damage> damages;
    if (table) damages.push_back(static_cast<Damage>(i % 4));
    else damages = {Damage::Truncated, Damage::FlippedBytes, Damage::WrongKinds, Damage::MissingParts};
    const fs::path file = assets / files[i];
    const std::string good = ReadFile(file);
    for (const Damage damage : damages) {
      SCOPED_TRACE(files[i] + ", " + NameOf(damage));
      WriteFile(file, Damaged(good, table, damage, random));
      const fs::path data = root / "data";
      fs::remove_all(data);
      log.clear();
      RefDataMgr::ClearAllTables();
      const int code = Run({"--headless", "--assets", assets.string(), "--data-dir", data.string(), "--console",
                            "--seconds", "60"},
                           "wallet\nwait 2\nwallet\n");
      const std::vector<std::string> said = Lines(err.str() + out.str());
      if (code == 0) {
        ++started;
        EXPECT_EQ(said.size(), 2u) << Joined(said);
        for (const std::string& line : said) EXPECT_TRUE(line.starts_with("cash ")) << line;
      } else {
        ++refused;
        EXPECT_EQ(said.size(), 1u) << "one clear line: " << Joined(said);
      }
      if (table && damage == Damage::WrongKinds) {
        EXPECT_GT(log.count(eng::log::Level::Error), 0u) << "the table reader names the bad cells";
      }
      WriteFile(file, good);
    }
  }
  EXPECT_GT(started, 0);
}

} // namespace
