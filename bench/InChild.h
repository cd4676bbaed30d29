// Runs one benchmark case in a child process, so that each case starts from a fresh process (its own
// window, GL context and peak memory), and hands its plain result back through a pipe. A child that fails
// gives a default result.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <type_traits>

namespace bench {

template <class Run>
auto InChild(Run run) -> decltype(run()) {
  using Result = decltype(run());
  static_assert(std::is_trivially_copyable_v<Result>, "the result crosses a pipe as bytes");
  int fds[2];
  if (pipe(fds) != 0) return {};
  const pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    const Result r = run();
    if (write(fds[1], &r, sizeof r) != static_cast<ssize_t>(sizeof r)) _exit(2);
    _exit(0);
  }
  close(fds[1]);
  Result r;
  if (read(fds[0], &r, sizeof r) != static_cast<ssize_t>(sizeof r)) r = {};
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  return r;
}

} // namespace bench
