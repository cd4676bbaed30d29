// Shared pieces of the data-table tests: fresh caches and singletons per test, tables from inline text,
// and a throw-away asset root holding a few table files.
#pragma once

#include "game/core/Singleton.h"
#include "game/data/D2TableMgr.h"
#include "game/data/RefDataMgr.h"

#include "engine/core/Assets.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include <unistd.h>

class DataTest : public ::testing::Test {
protected:
  void SetUp() override { Reset(); }
  void TearDown() override { Reset(); }
  static void Reset() {
    RefDataMgr::ClearAllTables();
    RefDataMgr::pendings = 0;
    ISingleton::ResetAll();
  }

  // Free text line, the field line, then the rows.
  static std::string Table(std::string_view fields, std::string_view rows) {
    return "free text\n" + std::string(fields) + "\n" + std::string(rows);
  }

  // Loads text into Row's cache as the loader does at start-up.
  template <class Row>
  static void Load(std::string_view text) {
    const ParsedTable parsed = D2TableMgr::LoadTableByText(D2TableMgr::TableName<Row>(), text, 2, 3);
    D2TableMgr::LoadByTable(Row::cacheMap, parsed);
  }
};

// An asset root in a temporary folder for one test; the old root comes back when it goes.
class TempAssets {
public:
  TempAssets() : previous_(eng::assets::root()) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The process id keeps test runs of several checkouts at the same time apart.
    dir_ = std::filesystem::temp_directory_path() / ("scoopworks_" + std::string(info->test_suite_name()) + "_" +
                                                     info->name() + "_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_ / "refdata");
    eng::assets::setRoot(dir_);
  }
  ~TempAssets() {
    eng::assets::setRoot(previous_);
    std::filesystem::remove_all(dir_);
  }
  TempAssets(const TempAssets&) = delete;
  TempAssets& operator=(const TempAssets&) = delete;

  void Write(std::string_view relativePath, std::string_view text) const {
    const std::filesystem::path file = dir_ / relativePath;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
  }
  void WriteTable(std::string_view name, std::string_view text) const {
    Write("refdata/" + std::string(name) + ".tsv", text);
  }
  const std::filesystem::path& Dir() const { return dir_; }

private:
  std::filesystem::path previous_;
  std::filesystem::path dir_;
};
