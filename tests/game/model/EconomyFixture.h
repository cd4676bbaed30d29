// Shared pieces of the economy tests: small inline tables, a fresh store and fresh managers per test, a
// simulated wall clock, frames of exact length, and a recorder of bus messages.
#pragma once

#include "game/core/LocalSave.h"
#include "game/core/SaveKeys.h"
#include "game/core/Send.h"
#include "game/model/CurrencyMgr.h"
#include "game/model/FactoryMgr.h"
#include "game/model/Analytics.h"

#include "engine/core/Time.h"

#include "../data/DataFixture.h"

#include <array>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

// Every message of the listed kinds, in the order they were sent, with their arguments.
class MsgRecorder {
public:
  struct Msg {
    SendType type;
    MsgArgs args;
  };
  explicit MsgRecorder(std::initializer_list<SendType> kinds) : kinds_(kinds) {
    for (std::size_t i = 0; i < kinds_.size(); ++i) Send::RegisterMsg(kinds_[i], Callback(i));
  }
  ~MsgRecorder() {
    for (std::size_t i = 0; i < kinds_.size(); ++i) Send::UnregisterMsg(kinds_[i], Callback(i));
  }
  MsgRecorder(const MsgRecorder&) = delete;
  MsgRecorder& operator=(const MsgRecorder&) = delete;

  const std::vector<Msg>& all() const { return msgs_; }
  std::vector<Msg> of(SendType type) const {
    std::vector<Msg> found;
    for (const Msg& m : msgs_)
      if (m.type == type) found.push_back(m);
    return found;
  }
  std::vector<SendType> types() const {
    std::vector<SendType> found;
    for (const Msg& m : msgs_) found.push_back(m.type);
    return found;
  }
  void clear() { msgs_.clear(); }

private:
  // One handler object per kind, so that each knows the kind it records.
  struct Slot {
    MsgRecorder* owner;
    SendType type;
    void On(MsgArgs& args) { owner->msgs_.push_back({type, args}); }
  };
  BroadcastCallBack Callback(std::size_t i) {
    if (slots_.size() < kinds_.size()) {
      slots_.reserve(kinds_.size());
      for (SendType t : kinds_) slots_.push_back({this, t});
    }
    return BroadcastCallBack(&slots_[i], &Slot::On);
  }

  std::vector<SendType> kinds_;
  std::vector<Slot> slots_;
  std::vector<Msg> msgs_;
};

// The analytics events the model reports, as the façade would receive them.
struct AnalyticsRecorder final : AnalyticsSink {
  void DesignEvent(std::string_view eventName) override { design.emplace_back(eventName); }
  void GameProductionEvent(int worldId, int floorId) override { production.emplace_back(worldId, floorId); }
  std::vector<std::string> design;
  std::vector<std::pair<int, int>> production;  // world, floor
};

class EconomyTest : public DataTest {
protected:
  static constexpr std::int64_t kStartMillis = 1'800'000'000'000;  // a fixed wall-clock start

  void SetUp() override {
    DataTest::SetUp();
    LocalSave::DeleteAll();
    eng::Time::reset();
    eng::WallClock::simulate(kStartMillis);
    Analytics::Install(&analytics);
  }
  void TearDown() override {
    Analytics::Install(nullptr);
    LocalSave::DeleteAll();
    eng::Time::reset();
    eng::WallClock::useRealTime();
    DataTest::TearDown();
  }

  // Floor rows "FloorID Factory GrindRate UnlockTime" with the machine columns filled in.
  static std::string FloorRows(std::initializer_list<std::array<int, 4>> rows) {
    std::string text;
    for (const auto& r : rows)
      text += std::to_string(r[0]) + "\t" + std::to_string(r[1]) + "\t" + std::to_string(r[2]) + "\t" +
              std::to_string(r[3]) + "\tIceCreamMachine\t" + std::to_string(r[0]) + "\tIceCream\t1\n";
    return text;
  }
  static void LoadFloors(const std::string& rows) {
    Load<RefFloor>(Table("FloorID\tFactory\tGrindRate\tUnlockTime\tFactoryType\tProductID\tProductType\tTipModel",
                         rows));
  }
  // Speed 1 at every level unless given: one product every 2 s.
  static void LoadSpeeds(const std::string& rows = "") {
    std::string text = rows;
    if (text.empty())
      for (int lv = 1; lv <= 25; ++lv) text += std::to_string(lv) + "\t1\n";
    Load<RefProduct>(Table("Lv\tSpeed", text));
  }
  static void LoadWorlds(const std::string& rows) {
    Load<RefWorld>(Table("Index\tWorldID\tMapName\tStartFactory\tEndFactory", rows));
  }

  // The standard little game: world 100 holds factories 1 and 2, world 101 holds factory 3.
  // Factory 1: floors 1-10, grind rates 1, 2, 3 …; floors 1-3 build at once, floor 4 takes 10 minutes,
  // the others 1 minute. Factory 2: floors 11-12, floor 11 builds in 2 minutes. Factory 3: floors 21-22.
  static void LoadStandardGame() {
    LoadFloors(FloorRows({{1, 1, 1, 0}, {2, 1, 2, 0}, {3, 1, 3, 0}, {4, 1, 4, 10}, {5, 1, 5, 1}, {6, 1, 6, 1},
                          {7, 1, 7, 1}, {8, 1, 8, 1}, {9, 1, 9, 1}, {10, 1, 10, 1}, {11, 2, 10, 2}, {12, 2, 1, 1},
                          {21, 3, 1, 0}, {22, 3, 1, 0}}));
    LoadSpeeds();
    LoadWorlds("100\t1\tFirst\t1\t2\n101\t2\tSecond\t3\t3\n");
  }

  // A floor at a level, as a loaded save would have it.
  static void OpenFloor(int floorId, int factory, int level = 1) {
    LocalSave::SetInt(SaveKeys::FloorKey("FLOOR_LEVEL", floorId, factory), level);
  }

  static void InitEconomy() {
    CurrencyMgr::Instance().Init();
    FactoryMgr::Instance().Init();
  }

  AnalyticsRecorder analytics;

  static FactoryMgr& Factories() { return FactoryMgr::Instance(); }
  static CurrencyMgr& Wallet() { return CurrencyMgr::Instance(); }
  static FactoryInfo& Factory(int id) { return *FactoryMgr::Instance().GetFacotryInfoFromID(id); }
  static FloorInfo& Floor(int floorId) {
    for (const auto& factory : FactoryMgr::Instance().FactoryDic())
      if (FloorInfo* floor = factory->GetFloorInfoFromID(floorId)) return *floor;
    throw std::runtime_error("no floor " + std::to_string(floorId));
  }

  // Frames of game time through the factory manager; the wall clock moves with them.
  static void RunFrames(int frames, float seconds = 0.25f) {
    for (int i = 0; i < frames; ++i) {
      eng::Time::beginFrame(seconds);
      eng::WallClock::advance(seconds);
      FactoryMgr::Instance().Update();
    }
  }
  static void RunSeconds(double seconds, float frame = 0.25f) {
    RunFrames(static_cast<int>(seconds / frame + 0.5), frame);
  }
};

// The standard little game loaded, nothing built from it yet.
class StandardGameTest : public EconomyTest {
protected:
  void SetUp() override {
    EconomyTest::SetUp();
    LoadStandardGame();
  }
};
