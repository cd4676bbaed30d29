// Ten levels with one press of the upgrade button against ten single presses, in the whole game on a save
// file with the game's own frame loop: the same messages and the same save, and the press reaches the file
// in one commit.
#include "game/app/Startup.h"
#include "game/core/SaveKeys.h"
#include "game/core/Send.h"
#include "game/model/FactoryMgr.h"

#include "engine/core/Random.h"
#include "engine/store/KeyValueStore.h"

#include "GameFixture.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <unistd.h>

namespace {

// Every entry of a save file, "kind value", read through a connection of its own.
std::map<std::string, std::string> Entries(const std::filesystem::path& file) {
  std::map<std::string, std::string> entries;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* rows = nullptr;
    sqlite3_prepare_v2(db, "SELECT key, kind, value FROM entries", -1, &rows, nullptr);
    while (rows && sqlite3_step(rows) == SQLITE_ROW) {
      const auto text = [&](int column) {
        return std::string(reinterpret_cast<const char*>(sqlite3_column_text(rows, column)));
      };
      entries[text(0)] = text(1) + " " + text(2);
    }
    sqlite3_finalize(rows);
  }
  sqlite3_close(db);
  return entries;
}

// The commits in the save's write-ahead log since the log last started over: the last frame of a commit
// holds the database's size after it (every other frame 0), and frames from before a restart hold other
// salts than the log's header.
int CommitsInLog(const std::filesystem::path& file) {
  std::ifstream in(file.string() + "-wal", std::ios::binary);
  const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const auto word = [&](std::size_t at) {
    return std::uint32_t{bytes[at]} << 24 | std::uint32_t{bytes[at + 1]} << 16 | std::uint32_t{bytes[at + 2]} << 8 |
           std::uint32_t{bytes[at + 3]};
  };
  if (bytes.size() < 32) return 0;
  const std::size_t frame = 24 + word(8);
  int commits = 0;
  for (std::size_t at = 32; at + frame <= bytes.size(); at += frame) {
    if (word(at + 8) != word(16) || word(at + 12) != word(20)) break;
    if (word(at + 4) != 0) ++commits;
  }
  return commits;
}

// Every message of every kind, in the order sent.
class AllMessages {
public:
  AllMessages() {
    for (int kind = 1; !SendTypeName(static_cast<SendType>(kind)).empty(); ++kind)
      slots.push_back({this, static_cast<SendType>(kind)});
    for (Slot& slot : slots) Send::RegisterMsg(slot.type, BroadcastCallBack(&slot, &Slot::On));
  }
  ~AllMessages() {
    for (Slot& slot : slots) Send::UnregisterMsg(slot.type, BroadcastCallBack(&slot, &Slot::On));
  }
  AllMessages(const AllMessages&) = delete;
  AllMessages& operator=(const AllMessages&) = delete;

  std::vector<SendType> sent;

private:
  struct Slot {
    AllMessages* owner;
    SendType type;
    void On(MsgArgs&) { owner->sent.push_back(type); }
  };
  std::vector<Slot> slots;
};

struct Played {
  std::map<std::string, std::string> save;
  std::vector<SendType> messages;
  int commitsDuringThePress = 0;
  int commitsWithTheNextFrame = 0;
};

class BuyManyTest : public FreshGameTest {
protected:
  void SetUp() override {
    FreshGameTest::SetUp();
    dir = std::filesystem::temp_directory_path() / ("scoopworks-buymany-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
  }
  void TearDown() override {
    eng::closeStore();
    eng::WallClock::useRealTime();
    // The runs seed the random streams alike; the tests after this one find them as they were.
    eng::gameRandom() = gameRandom;
    eng::cosmeticRandom() = cosmeticRandom;
    FreshGameTest::TearDown();
    std::filesystem::remove_all(dir);
  }

  // A game on a save of its own with floor 1 open at level 1 and 10 000 cash, started and played to its
  // main state; then the press on floor 1, then one more frame.
  Played Play(const std::string& name, const std::function<void(FloorInfo&)>& press) {
    const std::filesystem::path file = dir / name / "save.db";
    eng::WallClock::simulate(1'800'000'000'000);
    eng::seedRandom(7);
    eng::openStore(file);
    LocalSave::SetInt(SaveKeys::FloorKey(SaveKeys::FloorLevel, 1, 1), 1);
    LocalSave::SetMoney(SaveKeys::Gold, 10000);
    std::unique_ptr<eng::App> app = CreateGameApp(std::make_unique<eng::HeadlessPlatform>(0.25f));
    for (int i = 0; i < 100 && GameStateMgr::Instance().curState != GameState::Main; ++i) app->step();
    EXPECT_EQ(GameStateMgr::Instance().curState, GameState::Main);

    Played played;
    const int before = CommitsInLog(file);
    {
      AllMessages recorder;
      press(*FactoryMgr::Instance().GetCurrentFactory()->GetFloorInfoFromID(1));
      played.messages = recorder.sent;
    }
    played.commitsDuringThePress = CommitsInLog(file) - before;
    app->step();
    played.commitsWithTheNextFrame = CommitsInLog(file) - before;
    played.save = Entries(file);

    app.reset();
    eng::closeStore();
    ISingleton::ResetAll();
    eng::Scene::resetMain();
    return played;
  }

  std::filesystem::path dir;
  eng::Random gameRandom = eng::gameRandom();
  eng::Random cosmeticRandom = eng::cosmeticRandom();
};

TEST_F(BuyManyTest, TenLevelsWithOnePressAreTenSingleLevelsInOneCommit) {
  const Played singles = Play("singles", [](FloorInfo& floor) {
    for (int i = 0; i < 10; ++i) ASSERT_TRUE(floor.TryUpgrade());
  });
  const Played many = Play("many", [](FloorInfo& floor) { ASSERT_TRUE(floor.TryUpgradeMany(10)); });

  // Floor 1 from level 1 to 11 costs 120 × (1 + … + 10) = 6 600; each level spends, and the missions
  // count each, through the same messages in the same order.
  EXPECT_EQ(many.save.at("FLOOR_LEVEL_1_1"), "int 11");
  EXPECT_EQ(many.save.at(std::string(SaveKeys::Gold)), "text 3400");
  EXPECT_EQ(many.messages, singles.messages);
  EXPECT_EQ(std::count(many.messages.begin(), many.messages.end(), SendType::FloorUpgrade), 10);
  EXPECT_EQ(many.save, singles.save);
  // Nothing of the press reaches the file until the frame's one commit, which holds all of it.
  EXPECT_EQ(many.commitsDuringThePress, 0);
  EXPECT_EQ(many.commitsWithTheNextFrame, 1);
}

} // namespace
