// Shared pieces of the modifier tests: fresh tables, singletons and save per test, a simulated wall clock,
// and a recorder of bus messages.
#pragma once

#include "game/core/LocalSave.h"
#include "game/core/Send.h"

#include "engine/core/Time.h"

#include "../data/DataFixture.h"

#include <vector>

class ModelTest : public DataTest {
protected:
  static constexpr std::int64_t kStartSeconds = 1'700'000'000;

  void SetUp() override {
    DataTest::SetUp();
    LocalSave::DeleteAll();
    eng::Time::reset();
    eng::WallClock::simulate(kStartSeconds * 1000);
  }
  void TearDown() override {
    LocalSave::DeleteAll();
    eng::WallClock::useRealTime();
    DataTest::TearDown();
  }

  // One frame of play of the given length.
  static void Frame(float seconds) { eng::Time::beginFrame(seconds); }
  static std::int64_t Now() { return eng::WallClock::nowMillis() / 1000; }
  // A restart: every manager forgotten, the save and the tables kept.
  static void Restart() { ISingleton::ResetAllForTests(); }
};

// Keeps the arguments of every message of one kind sent while it lives.
class KindRecorder {
public:
  explicit KindRecorder(SendType type) : type_(type) { Send::RegisterMsg(type_, Callback()); }
  ~KindRecorder() { Send::UnregisterMsg(type_, Callback()); }
  KindRecorder(const KindRecorder&) = delete;
  KindRecorder& operator=(const KindRecorder&) = delete;

  void On(MsgArgs& args) { calls.push_back(args); }
  std::vector<MsgArgs> calls;

private:
  BroadcastCallBack Callback() { return BroadcastCallBack(this, &KindRecorder::On); }
  SendType type_;
};
