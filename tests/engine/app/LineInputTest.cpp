#include "engine/app/LineInput.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include <unistd.h>

namespace {

class Pipe {
public:
  Pipe() { EXPECT_EQ(::pipe(ends_), 0); }
  ~Pipe() {
    ::close(ends_[0]);
    CloseWriteEnd();
  }
  int ReadEnd() const { return ends_[0]; }
  void Write(const std::string& text) const {
    EXPECT_EQ(::write(ends_[1], text.data(), text.size()), static_cast<ssize_t>(text.size()));
  }
  void CloseWriteEnd() {
    if (ends_[1] >= 0) ::close(ends_[1]);
    ends_[1] = -1;
  }

private:
  int ends_[2] = {-1, -1};
};

TEST(LineInputTest, ADescriptorGivesItsLinesThenNoneAtTheEnd) {
  Pipe pipe;
  pipe.Write("a\nb\r\n\nlast without an end");
  pipe.CloseWriteEnd();
  const eng::LineSource lines = eng::linesOfDescriptor(pipe.ReadEnd(), nullptr);
  for (const char* expected : {"a", "b", "", "last without an end"}) EXPECT_EQ(lines(), std::optional<std::string>(expected));
  EXPECT_EQ(lines(), std::nullopt);
  EXPECT_EQ(lines(), std::nullopt);
}

// With its writer still open and silent, a blocking read would wait for ever: the stop (a quit signal)
// ends the wait, and a line that arrived meanwhile is not handed out after it.
TEST(LineInputTest, AStopEndsTheWaitOnAnOpenSilentInput) {
  Pipe pipe;
  pipe.Write("first\n");
  int checks = 0;
  bool signalled = false;
  const eng::LineSource lines = eng::linesOfDescriptor(pipe.ReadEnd(), [&] { return signalled || ++checks > 3; });
  EXPECT_EQ(lines(), std::optional<std::string>("first"));
  EXPECT_EQ(lines(), std::nullopt);
  EXPECT_GT(checks, 3);
  pipe.Write("second\n");
  signalled = true;
  EXPECT_EQ(lines(), std::nullopt);
}

TEST(LineInputTest, AStreamGivesItsLines) {
  std::istringstream text("one\ntwo");
  const eng::LineSource lines = eng::linesOf(text);
  EXPECT_EQ(lines(), std::optional<std::string>("one"));
  EXPECT_EQ(lines(), std::optional<std::string>("two"));
  EXPECT_EQ(lines(), std::nullopt);
}

} // namespace
