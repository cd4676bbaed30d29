/*
 * Checks that eng::FileLock gives a lock file to one holder at a time, within a process and across
 * a fork, that a moved lock stays held, and that the lock is free again once its holder is
 * destroyed. A lock file in a folder that does not exist gives the Unavailable state and a
 * message.
 */
#include "engine/store/FileLock.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

TEST(FileLock, OneHolderAtATimeInThisProcessOrAnother) {
  std::string pattern = (fs::temp_directory_path() / "scoopworks-lock-XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const fs::path file = fs::path(pattern) / "save.db.lock";
  {
    eng::FileLock first(file);
    ASSERT_EQ(first.state(), eng::FileLock::State::Held);
    EXPECT_EQ(eng::FileLock(file).state(), eng::FileLock::State::HeldElsewhere);
    const pid_t child = fork();
    // The child answers through its exit code and leaves by _exit, so no destructor runs on its
    // inherited copy of the lock.
    if (child == 0) _exit(eng::FileLock(file).state() == eng::FileLock::State::HeldElsewhere ? 0 : 1);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "another process is refused too";
    const eng::FileLock moved(std::move(first));
    EXPECT_EQ(eng::FileLock(file).state(), eng::FileLock::State::HeldElsewhere) << "a moved lock is still held";
  }
  EXPECT_EQ(eng::FileLock(file).state(), eng::FileLock::State::Held) << "released with its holder";

  const eng::FileLock nowhere(fs::path(pattern) / "missing" / "save.db.lock");
  EXPECT_EQ(nowhere.state(), eng::FileLock::State::Unavailable);
  EXPECT_NE(nowhere.problem().find("missing"), std::string::npos);
  fs::remove_all(pattern);
}

} // namespace
