/*
 * Checks which folder eng::defaultDataDir picks for given values of XDG_DATA_HOME and HOME, and
 * when it logs a warning. Each row of a table is applied through two scoped guards that change the
 * environment, the log is captured, and the path is compared after lexical normalisation. The
 * guards put the old values back at the end of each row, so rows do not affect one another.
 */
#include "engine/store/DataDir.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

// Sets or clears an environment variable for one scope, restoring what was there.
class ScopedEnv {
public:
  ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
    // The old text is copied before setenv runs, which may invalidate the pointer getenv returned.
    // A variable that was not set leaves old_ empty, and the destructor then unsets it instead of
    // leaving an empty value.
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      setenv(name, value->c_str(), 1);
    else
      unsetenv(name);
  }
  ~ScopedEnv() {
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(DataDir, FollowsXdgDataHomeThenHomeThenTheAccount) {
  const std::string accountHome = getpwuid(getuid())->pw_dir;
  struct Case {
    std::optional<std::string> xdgDataHome, home;
    std::string expected;
    bool warns;
  };
  const Case cases[] = {
      {"/data/xdg", "/home/player", "/data/xdg/scoopworks", false},
      {"/data/xdg/", "/home/player", "/data/xdg/scoopworks", false},
      {std::nullopt, "/home/player", "/home/player/.local/share/scoopworks", false},
      {"", "/home/player", "/home/player/.local/share/scoopworks", false},
      {"relative/dir", "/home/player", "/home/player/.local/share/scoopworks", true},
      {std::nullopt, std::nullopt, accountHome + "/.local/share/scoopworks", false},
      {"", "", accountHome + "/.local/share/scoopworks", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.xdgDataHome.value_or("(unset)") + " / " + c.home.value_or("(unset)"));
    ScopedEnv xdg("XDG_DATA_HOME", c.xdgDataHome);
    ScopedEnv home("HOME", c.home);
    eng::log::Capture log;
    EXPECT_EQ(eng::defaultDataDir().lexically_normal(), std::filesystem::path(c.expected).lexically_normal());
    EXPECT_EQ(log.count(eng::log::Level::Warning), c.warns ? 1u : 0u);
  }
}

} // namespace
