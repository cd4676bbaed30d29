/*
 * Checks that MsgSubscriptions registers a list of handlers on the Send bus and takes them back,
 * by Clear or when its owner is destroyed. View lists its handlers in Open, and Bystander
 * registers by itself to show that others on the bus are left alone. The handlers write to a
 * shared trace, which gives the order of the calls, while Handlers counts what is still
 * registered.
 */
#include "game/core/MsgSubscriptions.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A view with two handlers of one kind and one of another, listed once, as managers and windows list theirs.
struct View {
  std::vector<std::string>* trace;
  MsgSubscriptions msgs;
  void First(MsgArgs&) { trace->push_back("first"); }
  void Second(MsgArgs&) { trace->push_back("second"); }
  void Other(MsgArgs&) { trace->push_back("other"); }
  void Open() {
    msgs.Listen(this, {
        {SendType::ShowTip, &View::First},
        {SendType::ShowTip, &View::Second},
        {SendType::LangChange, &View::Other},
    });
  }
};

struct Bystander {
  std::vector<std::string>* trace;
  void Handle(MsgArgs&) { trace->push_back("bystander"); }
  // Builds a new callback on each call. Unregistering with a second one works because callbacks
  // are matched by object and method.
  BroadcastCallBack Callback() { return BroadcastCallBack(this, &Bystander::Handle); }
};

class MsgSubscriptionsTest : public ::testing::Test {
protected:
  // Drops the bus, so handlers left by a failed test can't reach the next one.
  void TearDown() override { ISingleton::ResetAll(); }
  static std::size_t Handlers() {
    return Send::Instance().HandlerCount(SendType::ShowTip) + Send::Instance().HandlerCount(SendType::LangChange);
  }
  std::vector<std::string> trace;
};

TEST_F(MsgSubscriptionsTest, HandlersRunInListOrderAndClearTakesThemAllBack) {
  View view{&trace};
  Bystander bystander{&trace};
  view.Open();
  Send::RegisterMsg(SendType::ShowTip, bystander.Callback());
  view.Open();  // listed again: no second call, and the bystander stays after the view's handlers
  Send::SendMsg(SendType::ShowTip);
  EXPECT_EQ(trace, (std::vector<std::string>{"first", "second", "bystander"}));
  // The view's own three entries; listing them twice didn't double them, and the bystander isn't
  // among them.
  EXPECT_EQ(view.msgs.Count(), 3u);

  view.msgs.Clear();
  trace.clear();
  Send::SendMsg(SendType::ShowTip);
  Send::SendMsg(SendType::LangChange);
  EXPECT_EQ(trace, (std::vector<std::string>{"bystander"}));
  Send::UnregisterMsg(SendType::ShowTip, bystander.Callback());
  EXPECT_EQ(Handlers(), 0u);
}

TEST_F(MsgSubscriptionsTest, AViewThatGoesAwayLeavesNoHandlerOnTheBus) {
  std::unique_ptr<View> view(new View{&trace});
  view->Open();
  EXPECT_EQ(Handlers(), 3u);
  // No Clear is called here: destroying the view destroys its msgs member, which must take the
  // handlers back before they point at a dead object.
  view.reset();
  Send::SendMsg(SendType::ShowTip);
  Send::SendMsg(SendType::LangChange);
  EXPECT_TRUE(trace.empty());
  EXPECT_EQ(Handlers(), 0u);
}

TEST_F(MsgSubscriptionsTest, AnOwnerThatOutlivesTheBusListensOnTheNextOne) {
  View view{&trace};
  view.Open();
  ISingleton::ResetAll();
  EXPECT_FALSE(Send::HasInstance());
  // The view still remembers its entries from the old bus. They must not count as registered
  // already, or nothing would listen on the new one.
  view.Open();
  Send::SendMsg(SendType::LangChange);
  EXPECT_EQ(trace, (std::vector<std::string>{"other"}));
  view.msgs.Clear();
  EXPECT_EQ(Handlers(), 0u);
}

} // namespace
