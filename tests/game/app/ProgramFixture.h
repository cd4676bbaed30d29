// The whole program in this process, as main runs it, on folders of the test's own: the player's data
// folder (XDG_DATA_HOME) and the temporary folder (TMPDIR) lie under one fresh folder, so that a test sees
// what a run writes and where.
#pragma once

#include "game/app/Startup.h"

#include "engine/core/Time.h"
#include "engine/platform/Input.h"
#include "engine/ui/UiSystem.h"

#include "GameFixture.h"

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

class ProgramTest : public FreshGameTest {
protected:
  void SetUp() override {
    FreshGameTest::SetUp();
    std::string pattern = (std::filesystem::temp_directory_path() / "scoopworks-program-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    root = pattern;
    std::filesystem::create_directories(root / "home");
    std::filesystem::create_directories(root / "tmp");
    SetEnvironment("XDG_DATA_HOME", root / "home", savedDataHome);
    SetEnvironment("TMPDIR", root / "tmp", savedTemp);
  }
  void TearDown() override {
    RestoreEnvironment("XDG_DATA_HOME", savedDataHome);
    RestoreEnvironment("TMPDIR", savedTemp);
    eng::WallClock::useRealTime();
    eng::ui::resetForTests();
    eng::Input::reset();
    std::filesystem::remove_all(root);
    FreshGameTest::TearDown();
  }

  // One run of the program with these arguments and this standard input; out and err keep what it printed.
  int Run(const std::vector<std::string>& args, const std::string& input = "") {
    ISingleton::ResetAll();
    eng::Scene::resetMain();
    std::istringstream in(input);
    out.str("");
    err.str("");
    return RunProgram(args, {eng::linesOf(in), out, err});
  }

  // The player's own data folder, where a run without --data-dir keeps its save.
  std::filesystem::path PlayerFolder() const { return root / "home" / "scoopworks"; }

  std::filesystem::path root;
  std::ostringstream out, err;
  eng::log::Capture log;  // the game's own log lines stay off the test's output

private:
  static void SetEnvironment(const char* name, const std::filesystem::path& value, std::optional<std::string>& saved) {
    if (const char* previous = std::getenv(name)) saved = previous;
    ::setenv(name, value.c_str(), 1);
  }
  static void RestoreEnvironment(const char* name, const std::optional<std::string>& saved) {
    if (saved) ::setenv(name, saved->c_str(), 1);
    else ::unsetenv(name);
  }
  std::optional<std::string> savedDataHome, savedTemp;
};
