/*
 * Checks how a locale string becomes a Language, how the environment supplies that string, and
 * that a haptic is both logged and recorded. The environment and the haptic record belong to the
 * whole process, so the tests that touch them put them back or clear them.
 */
#include "engine/device/Device.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using eng::device::Language;

TEST(DeviceTest, LanguageFollowsTheLocale) {
  const std::vector<std::pair<const char*, Language>> cases{
      {"en_US.UTF-8", Language::English},
      {"en_GB", Language::English},
      {"zh_CN.UTF-8", Language::ChineseSimplified},
      {"zh_SG", Language::ChineseSimplified},
      {"zh-Hans", Language::ChineseSimplified},
      {"zh_TW.UTF-8", Language::ChineseTraditional},
      {"zh_HK.Big5", Language::ChineseTraditional},
      {"zh", Language::Chinese},
      {"de_DE@euro", Language::Other},
      {"C", Language::Unknown},
      {"POSIX", Language::Unknown},
      {"C.UTF-8", Language::Unknown},
      {"", Language::Unknown},
  };
  // Region or script decides between the two Chinese forms, so a bare "zh" stays plain Chinese,
  // while "C" and "POSIX" name no language at all.
  for (const auto& [locale, expected] : cases) EXPECT_EQ(eng::device::languageFromLocale(locale), expected) << locale;
}

TEST(DeviceTest, LanguageReadsTheEnvironment) {
  const char* saved[3];
  const char* names[3] = {"LC_ALL", "LC_MESSAGES", "LANG"};
  for (int i = 0; i < 3; ++i) saved[i] = std::getenv(names[i]);
  std::string keep[3];
  // A later setenv or unsetenv may invalidate what getenv returned, so the text is copied first;
  // afterwards saved only tells whether the variable was set.
  for (int i = 0; i < 3; ++i) keep[i] = saved[i] ? saved[i] : "";
  ::unsetenv("LC_ALL");
  ::unsetenv("LC_MESSAGES");
  ::setenv("LANG", "zh_CN.UTF-8", 1);
  EXPECT_EQ(eng::device::language(), Language::ChineseSimplified);
  ::setenv("LC_ALL", "en_US.UTF-8", 1);
  // LANG still says zh_CN here, so English shows that LC_ALL wins.
  EXPECT_EQ(eng::device::language(), Language::English);
  for (int i = 0; i < 3; ++i) {
    if (saved[i]) ::setenv(names[i], keep[i].c_str(), 1);
    else ::unsetenv(names[i]);
  }
  EXPECT_EQ(eng::device::languageName(Language::ChineseSimplified), "ChineseSimplified");
}

TEST(DeviceTest, HapticsAreLoggedAndRecorded) {
  eng::device::clearHaptics();
  eng::log::Capture log;
  eng::device::haptic(eng::device::Haptic::Light);
  EXPECT_EQ(eng::device::hapticsPlayed(), std::vector<eng::device::Haptic>{eng::device::Haptic::Light});
  EXPECT_TRUE(log.contains("haptic Light"));
  eng::device::clearHaptics();
}

} // namespace
