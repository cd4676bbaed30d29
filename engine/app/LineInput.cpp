/*
 * Hands out text one line per call, from a stream or from a file descriptor. The descriptor path
 * gathers raw bytes in a buffer, cuts lines from it and polls for more only when no complete line
 * is left. The stop check runs again on each pass of that loop.
 */
#include "engine/app/LineInput.h"

#include <cerrno>
#include <istream>
#include <memory>
#include <utility>

#include <poll.h>
#include <unistd.h>

namespace eng {
namespace {

// Long enough to cost nothing while idle, short enough that a signal is answered at once to a person.
constexpr int kPollMillis = 50;

struct DescriptorLines {
  int fd;
  std::function<bool()> stop;
  std::string pending;  // read but not yet handed out
  bool ended = false;

  std::optional<std::string> next() {
    for (;;) {
      // Checked before the buffer, so a stop also holds back lines already read.
      if (stop && stop()) return std::nullopt;
      if (const std::size_t end = pending.find('\n'); end != std::string::npos) {
        std::string line = pending.substr(0, end);
        pending.erase(0, end + 1);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        return line;
      }
      if (ended) {
        if (pending.empty()) return std::nullopt;
        // A last line without a newline is handed out once; the emptied buffer makes the next call
        // report the end.
        return std::exchange(pending, std::string());
      }
      pollfd watch{fd, POLLIN, 0};
      const int ready = ::poll(&watch, 1, kPollMillis);
      // A signal that interrupts the poll is no end of input: the loop goes round and asks stop()
      // again.
      if (ready < 0 && errno != EINTR) ended = true;
      if (ready <= 0) continue;
      char buffer[4096];
      const ssize_t got = ::read(fd, buffer, sizeof buffer);
      if (got > 0) pending.append(buffer, static_cast<std::size_t>(got));
      else if (got == 0 || errno != EINTR) ended = true;
    }
  }
};

} // namespace

LineSource linesOf(std::istream& in) {
  // The stream is held by reference and must outlive the returned source.
  return [&in]() -> std::optional<std::string> {
    std::string line;
    if (!std::getline(in, line)) return std::nullopt;
    return line;
  };
}

LineSource linesOfDescriptor(int fd, std::function<bool()> stop) {
  // Copies of a std::function share this one reader, so buffered text is neither lost nor handed
  // out twice.
  auto lines = std::make_shared<DescriptorLines>(DescriptorLines{fd, std::move(stop)});
  return [lines] { return lines->next(); };
}

} // namespace eng
