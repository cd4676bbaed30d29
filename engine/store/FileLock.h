// An exclusive lock on a lock file, held while the object lives: one program at a time per save folder.
// The lock is the system's advisory file lock (flock), so it goes away with the process, even after a kill.
#pragma once

#include <filesystem>
#include <string>

namespace eng {

class FileLock {
public:
  enum class State { Held, HeldElsewhere, Unavailable };

  // Creates the file when missing and tries the lock once, without waiting.
  explicit FileLock(const std::filesystem::path& file);
  ~FileLock();
  FileLock(FileLock&& other) noexcept;
  FileLock& operator=(FileLock&&) = delete;
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  State state() const { return state_; }
  // Unavailable: why the file could not be opened or locked.
  const std::string& problem() const { return problem_; }

private:
  int fd_ = -1;
  State state_ = State::Unavailable;
  std::string problem_;
};

} // namespace eng
