// Where line-by-line commands come from: a stream (a script file, a test's text) or a file descriptor
// such as standard input, read so that a quit signal never waits behind a blocking read.
#pragma once

#include <functional>
#include <iosfwd>
#include <optional>
#include <string>

namespace eng {

// The next line, without its end of line; none at the end of the input (or once the source stops).
using LineSource = std::function<std::optional<std::string>()>;

LineSource linesOf(std::istream& in);

// Waits for input in short polls and gives none as soon as stop() is true, even mid-line: with
// App::signalPending, Ctrl+C or SIGTERM end a console that is waiting for its next line at once.
LineSource linesOfDescriptor(int fd, std::function<bool()> stop);

} // namespace eng
