/*
 * Tests message dispatch with listeners that add their names to one trace, so that who was called,
 * how often and in what order reads as a list. Handlers are registered with a hub that outlives
 * the test, so the fixture owns the listeners and unregisters them after each test. The last two
 * tests need no fixture: they cover reading typed arguments and the fixed numbers of the message
 * kinds.
 */
#include "game/core/Send.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Handlers that write what happened into one shared trace.
struct Listener {
  std::vector<std::string>* trace;
  std::string name;
  // Optional; it runs after the name is recorded, so even a handler that throws appears in the
  // trace.
  std::function<void(MsgArgs&)> extra;
  void Handle(MsgArgs& args) {
    trace->push_back(name);
    if (extra) extra(args);
  }
  // Builds a new callback on each call. Unregistering with a fresh one works because callbacks
  // match by target and method.
  BroadcastCallBack Callback() { return BroadcastCallBack(this, &Listener::Handle); }
};

class SendTest : public ::testing::Test {
protected:
  // Each test uses its own kind so that handlers of other tests never run here.
  static SendType Kind(int offset) { return static_cast<SendType>(1 + offset); }
  void TearDown() override {
    // Offsets 0 to 67 cover kinds 1 to 68. The listeners are still alive here, since the fixture's
    // members are destroyed after TearDown.
    for (Listener* l : registered)
      for (int k = 0; k < 68; ++k) Send::UnregisterMsg(Kind(k), l->Callback());
  }
  // Each listener has its own allocation, so the returned reference and the pointers inside
  // callbacks stay valid when the vector grows.
  Listener& Make(std::string name) {
    listeners.push_back(std::make_unique<Listener>(Listener{&trace, std::move(name), nullptr}));
    registered.push_back(listeners.back().get());
    return *listeners.back();
  }
  std::vector<std::string> trace;
  std::vector<std::unique_ptr<Listener>> listeners;
  std::vector<Listener*> registered;
};

TEST_F(SendTest, RegisteringTwiceCallsOnceAndOneUnregisterRemovesIt) {
  Listener& a = Make("a");
  Send::RegisterMsg(Kind(0), a.Callback());
  Send::RegisterMsg(Kind(0), a.Callback());
  Send::SendMsg(Kind(0));
  EXPECT_EQ(trace, (std::vector<std::string>{"a"}));
  Send::UnregisterMsg(Kind(0), a.Callback());
  Send::SendMsg(Kind(0));
  EXPECT_EQ(trace.size(), 1u);
  EXPECT_EQ(Send::Instance().HandlerCount(Kind(0)), 0u);
}

TEST_F(SendTest, DispatchRunsOverASnapshot) {
  Listener& a = Make("a");
  Listener& b = Make("b");
  Listener& late = Make("late");
  a.extra = [&](MsgArgs&) {
    Send::UnregisterMsg(Kind(1), b.Callback());  // still called in this dispatch
    Send::RegisterMsg(Kind(1), late.Callback());  // called from the next dispatch on
  };
  Send::RegisterMsg(Kind(1), a.Callback());
  Send::RegisterMsg(Kind(1), b.Callback());
  Send::SendMsg(Kind(1));
  EXPECT_EQ(trace, (std::vector<std::string>{"a", "b"}));
  trace.clear();
  Send::SendMsg(Kind(1));
  EXPECT_EQ(trace, (std::vector<std::string>{"a", "late"}));
}

TEST_F(SendTest, NestedDispatchCompletesBeforeTheOuterGoesOn) {
  Listener& outer1 = Make("outer1");
  Listener& outer2 = Make("outer2");
  Listener& inner = Make("inner");
  // Sends another kind from inside a handler; "inner" must land between the two outer names.
  outer1.extra = [](MsgArgs&) { Send::SendMsg(Kind(3)); };
  Send::RegisterMsg(Kind(2), outer1.Callback());
  Send::RegisterMsg(Kind(2), outer2.Callback());
  Send::RegisterMsg(Kind(3), inner.Callback());
  Send::SendMsg(Kind(2));
  EXPECT_EQ(trace, (std::vector<std::string>{"outer1", "inner", "outer2"}));
}

TEST_F(SendTest, HandlersShareOneArgumentArray) {
  Listener& writer = Make("writer");
  Listener& reader = Make("reader");
  double seen = 0;
  // The writer is registered first and so runs first. If each handler got its own copy, the reader
  // would see the 1.0 that was sent and not 7.5.
  writer.extra = [](MsgArgs& args) { args[0] = 7.5; };
  reader.extra = [&](MsgArgs& args) { seen = std::any_cast<double>(args[0]); };
  Send::RegisterMsg(Kind(4), writer.Callback());
  Send::RegisterMsg(Kind(4), reader.Callback());
  Send::SendMsg(Kind(4), {1.0});
  EXPECT_EQ(seen, 7.5);
}

TEST_F(SendTest, AFailingHandlerEndsTheDispatchAndReachesTheSender) {
  Listener& bad = Make("bad");
  Listener& after = Make("after");
  bad.extra = [](MsgArgs&) { throw std::runtime_error("boom"); };
  Send::RegisterMsg(Kind(5), bad.Callback());
  Send::RegisterMsg(Kind(5), after.Callback());
  EXPECT_THROW(Send::SendMsg(Kind(5)), std::runtime_error);
  EXPECT_EQ(trace, (std::vector<std::string>{"bad"}));
  // The exception ends this dispatch but removes neither handler.
  EXPECT_EQ(Send::Instance().HandlerCount(Kind(5)), 2u);
}

TEST_F(SendTest, SameMethodOnAnotherTargetIsAnotherHandler) {
  Listener& a = Make("a");
  Listener& b = Make("b");
  Send::RegisterMsg(Kind(6), a.Callback());
  Send::RegisterMsg(Kind(6), b.Callback());
  Send::UnregisterMsg(Kind(6), a.Callback());
  Send::SendMsg(Kind(6));
  EXPECT_EQ(trace, (std::vector<std::string>{"b"}));
}

TEST(MsgArg, MissingOrMistypedArgumentsAreLoggedNotThrown) {
  eng::log::Capture log;
  // Index 0 holds an int, so asking for a double there fails by type, and index 5 lies past the
  // end. These two make the two logged errors; the valid read adds none.
  const MsgArgs args{1, std::string("x")};
  ASSERT_NE(MsgArg<int>(args, 0, "Test"), nullptr);
  EXPECT_EQ(MsgArg<double>(args, 0, "Test"), nullptr);
  EXPECT_EQ(MsgArg<int>(args, 5, "Test"), nullptr);
  EXPECT_EQ(log.count(eng::log::Level::Error), 2u);
}

// Checks numbers spread over the enumeration, so a shift of the values before them shows up here.
TEST(SendTypeNumbers, KeepTheirValues) {
  EXPECT_EQ(static_cast<int>(SendType::GoldChange), 6);
  EXPECT_EQ(static_cast<int>(SendType::SaveGame), 44);
  EXPECT_EQ(static_cast<int>(SendType::TryResetTipGuide), 68);
  EXPECT_EQ(SendTypeName(SendType::AddAchievement), "AddAchievement");
}

} // namespace
