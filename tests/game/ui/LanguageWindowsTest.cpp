// The language changed with windows open: every open window shows its texts in the new language at once,
// the templates' fixed texts and those the windows format in code alike, and no window the game ships
// looks up a text the language table lacks.
#include "game/data/RefLanguage.h"

#include "engine/core/Log.h"

#include "PlayedWindowFixture.h"

#include <filesystem>

namespace {

class LanguageWindowsTest : public PlayedWindowTest {
protected:
  // The table loads before the game starts, as it does at start-up.
  void SetUp() override {
    PlayedWindowTest::SetUp();
    LoadLanguageAtStartup("en", "");
  }
  void TearDown() override {
    RefLanguage::Reset();
    PlayedWindowTest::TearDown();
  }
};

struct ShownText {
  const char* window;
  const char* path;
  const char* english;
  const char* chinese;
};

TEST_F(LanguageWindowsTest, OpenWindowsShowTheirTextsInTheNewLanguageAtOnce) {
  OpenFirstFloor();
  Start();
  // The research window covers the HUD: the next two open as their own buttons would open them.
  Press("MainWindow", "Root/Bottom/btnUpgrade");
  WindowMgr::Instance().OpenWindow("CEOWindow");
  WindowMgr::Instance().OpenWindow("SettingsWindow");
  Run(0.5f);
  // A fixed text, a row formatted in code with its amount, a table text and a setting's value, each in a
  // different window, all open together.
  const ShownText texts[] = {
      {"MainWindow", "Root/Bottom/btnShop/Label", "Shop", "商店"},
      {"UpgradeWindow", "Root/BG/Header/Text", "Research", "研究"},
      {"UpgradeWindow", "Root/BG/Common/panel/upgrades/upgrade (1)/BG/txtName", "Premium Recipes", "高级配方"},
      {"UpgradeWindow", "Root/BG/Common/panel/upgrades/upgrade (1)/BG/txtLv", "LV 0", "等级 0"},
      {"CEOWindow", "Root/BG/hire/Text", "Hire a CEO at random", "随机聘用一位总裁"},
      {"CEOWindow", "Root/BG/hire/btnHire/txtCount", "Free", "免费"},
      {"SettingsWindow", "Root/BG/Mute/btnValue/Text", "Off", "关"},
  };
  for (const char* window : {"MainWindow", "UpgradeWindow", "CEOWindow", "SettingsWindow"})
    ASSERT_TRUE(IsOpen(window)) << window;
  for (const ShownText& text : texts) EXPECT_EQ(TextOf(text.window, text.path), text.english) << text.path;
  SwitchLanguage(SystemLanguage::ChineseSimplified);
  for (const ShownText& text : texts) EXPECT_EQ(TextOf(text.window, text.path), text.chinese) << text.path;
  SwitchLanguage(SystemLanguage::English);
  for (const ShownText& text : texts) EXPECT_EQ(TextOf(text.window, text.path), text.english) << text.path;
}

TEST_F(LanguageWindowsTest, NoWindowLooksUpATextTheTableLacks) {
  OpenFirstFloor();
  Start();
  eng::log::Capture log;
  // Every window template the game ships, opened on its own, then every one of them again in English.
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(SCOOPWORKS_SOURCE_ASSETS) / "ui"))
    if (const std::string stem = entry.path().stem().string(); stem.starts_with("Win_")) names.push_back(stem.substr(4));
  ASSERT_GT(names.size(), 20u);
  for (const SystemLanguage language : {SystemLanguage::ChineseSimplified, SystemLanguage::English}) {
    SwitchLanguage(language);
    for (const std::string& name : names) {
      WindowMgr::Instance().OpenWindow(name);
      Run(0.4f);
      if (name != "MainWindow" && name != "TopDataWindow") WindowMgr::Instance().CloseWindow(name);
      Run(0.4f);
    }
  }
  for (const eng::log::Line& line : log.lines()) EXPECT_EQ(line.text.find("error RefLanguage key:"), std::string::npos) << line.text;
}

} // namespace
