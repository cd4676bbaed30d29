/*
 * Runs the table manager's start-up, single-table and waiting loads against temporary table files,
 * then judges them by the captured log, the row caches and the shared pendings counter. The loads
 * are engine routines, so a test either steps frames until the handle is done or checks that it is
 * still waiting. A log capture has to be created before the load it watches, because the
 * assertions read the lines written during that load.
 */
#include "DataFixture.h"

#include "game/core/Send.h"

#include "engine/core/Time.h"
#include "engine/scene/Scene.h"

#include <string>
#include <vector>

namespace {

class RefDataMgrTest : public DataTest {
protected:
  // The main scene is reset on both sides of a test, so scene state neither comes in from an
  // earlier test nor reaches a later one. The base class is set up first and torn down last.
  void SetUp() override {
    DataTest::SetUp();
    eng::Scene::resetMain();
  }
  void TearDown() override {
    eng::Scene::resetMain();
    DataTest::TearDown();
  }
  // Frames until the routine has ended; how many it took.
  static int FramesUntilDone(const eng::RoutineHandle& routine) {
    // A routine that finished inside its starting call gives 0. The limit of 100 turns a routine
    // that never ends into a returned 100 instead of a hang.
    int frames = 0;
    for (; !routine.done() && frames < 100; ++frames) {
      // Time moves before the routines do, so that a step sees the new frame.
      eng::Time::beginFrame(1.0f / 60.0f);
      eng::routines().step();
    }
    return frames;
  }
  // Matches on the prefix alone, whatever the level, and keeps the order of the log, so comparing
  // with an expected list checks the sequence as well.
  static std::vector<std::string> InfoLines(const eng::log::Capture& log, std::string_view prefix) {
    std::vector<std::string> lines;
    for (const eng::log::Line& line : log.lines())
      if (line.text.starts_with(prefix)) lines.push_back(line.text);
    return lines;
  }
};

TEST_F(RefDataMgrTest, InitLoadsTheSixteenTablesInOrderAndGoesOnPastMissingOnes) {
  TempAssets assets;
  // A table's first line is a description, its second names the columns and its rows begin on the
  // third.
  assets.WriteTable("floor", "FloorID Factory …\nFloorID\tFactory\tGrindRate\tUnlockTime\tFactoryType\tProductID\t"
                             "ProductType\tTipModel\n1\t1\t1\t0\tIceCreamMachine\t1\tIceCream\t1\n"
                             "2\t1\t1\t0\tIceCreamMachine\t1\tIceCream\t1\n");
  // This table ends its lines with a carriage return and line feed; the later check for exactly
  // "B" shows that no carriage return stays in the last cell.
  assets.WriteTable("units", "suffixes\r\nUnitsID\tPart\r\n0\tK\r\n1\tM\r\n2\tB\r\n");
  assets.WriteTable("tipnews", "news\nIndex\tTitle\tDesc\n1\tHello\tWorld\n");
  // Present but not part of start-up: stays unloaded.
  assets.WriteTable("language", "texts\nKey\tCN\nHello\t你好\n");
  assets.WriteTable("sign", "days\nDay\tRewardType\tRewardNum\n1\tCoin\t5\n");

  eng::log::Capture log;
  struct Recorder {
    std::vector<float> values;
    void OnProgress(MsgArgs& args) { values.push_back(std::any_cast<float>(args.at(0))); }
  } recorder;
  // The callback holds the address of recorder, so it has to be unregistered before recorder goes
  // out of scope.
  const BroadcastCallBack onProgress(&recorder, &Recorder::OnProgress);
  const std::vector<float>& progress = recorder.values;
  Send::RegisterMsg(SendType::LoadingProgress, onProgress);
  const eng::RoutineHandle init = CoDelegator::Coroutine(RefDataMgr::Instance().Init());
  // Every resource arrives at once, so the set is loaded within the frame the routine starts in, and the
  // start-up reports no progress.
  EXPECT_EQ(FramesUntilDone(init), 0);
  Send::UnregisterMsg(SendType::LoadingProgress, onProgress);
  EXPECT_TRUE(progress.empty());

  // Only floor, units and tipnews have files, with 2, 3 and 1 rows; the other thirteen still log
  // an end line with 0. Comparing the whole list also fixes the order.
  const std::vector<std::string> expected = {
      "LoadTable:<floor> end !!! cnt:2",       "LoadTable:<product> end !!! cnt:0",
      "LoadTable:<units> end !!! cnt:3",       "LoadTable:<world> end !!! cnt:0",
      "LoadTable:<map> end !!! cnt:0",         "LoadTable:<ceo> end !!! cnt:0",
      "LoadTable:<ceoskill> end !!! cnt:0",    "LoadTable:<boost> end !!! cnt:0",
      "LoadTable:<shop> end !!! cnt:0",        "LoadTable:<mission> end !!! cnt:0",
      "LoadTable:<spin> end !!! cnt:0",        "LoadTable:<upgrade> end !!! cnt:0",
      "LoadTable:<achievement> end !!! cnt:0", "LoadTable:<tipgift> end !!! cnt:0",
      "LoadTable:<tipguide> end !!! cnt:0",    "LoadTable:<tipnews> end !!! cnt:1",
  };
  EXPECT_EQ(InfoLines(log, "LoadTable:"), expected);
  // Taking front() or back() of an empty vector is undefined, so the test stops here if nothing
  // was logged.
  ASSERT_FALSE(log.lines().empty());
  EXPECT_EQ(log.lines().front().text, "RefDataMgr Init Start!!!");
  EXPECT_EQ(log.lines().back().text, "RefDataMgr Init End!!!");
  EXPECT_TRUE(log.contains(eng::log::Level::Error, "Failed Load_RefData from refdata/product"));
  EXPECT_TRUE(log.contains(eng::log::Level::Error, "Failed Load_RefData from refdata/tipguide"));
  // The thirteen failed loads must give back their share of the counter too, since a table routine
  // waits for as long as it is above zero.
  EXPECT_EQ(RefDataMgr::pendings, 0);
  EXPECT_EQ(RefUnits::GetRef(2)->Part, "B");
  EXPECT_TRUE(RefLanguage::cacheMap.empty());
  EXPECT_TRUE(RefSign::cacheMap.empty());
  EXPECT_EQ(RefLanguage::GetValue("Hello"), "Hello");
}

TEST_F(RefDataMgrTest, AFloorTableWithABadRowKeepsTheOthers) {
  TempAssets assets;
  assets.WriteTable("floor", "d\nFloorID\tFactory\tGrindRate\tUnlockTime\tFactoryType\tProductID\tProductType\tTipModel\n"
                             "1\t1\t1\t0\tIceCreamMachine\t1\tIceCream\t1\n"
                             "2\t1\t1\t0\tSoftServe\t1\tIceCream\t1\n"
                             "3\t1\t1\t0\tIceCreamMachine\t1\tIceCream\t1\n");
  eng::log::Capture log;
  FramesUntilDone(CoDelegator::Coroutine(RefDataMgr::Instance().Init()));
  EXPECT_TRUE(log.contains("floor表第4行解析错误 字段填写错误或是枚举不存在或是存在空行"));
  EXPECT_TRUE(log.contains("LoadTable:<floor> end !!! cnt:2"));
  EXPECT_TRUE(log.contains("RefDataMgr Init End!!!"));
}

TEST_F(RefDataMgrTest, LoadGenericLoadsOneTableWithoutWaiting) {
  TempAssets assets;
  assets.WriteTable("task", "tasks\nTaskId\tTaskType\tCondition\n1\tSignInDay\t7\n");
  eng::log::Capture log;
  // No frame is stepped in this test: the row has to be in the cache when the call returns.
  RefDataMgr::LoadGeneric(RefTask::cacheMap);
  EXPECT_TRUE(log.contains("LoadTable:<task> start ..."));
  EXPECT_TRUE(log.contains("LoadTable:<task> end !!! cnt:1"));
  EXPECT_EQ(RefTask::GetRef(1)->TaskType, TaskType::SignInDay);
  EXPECT_EQ(RefDataMgr::pendings, 0);
}

TEST_F(RefDataMgrTest, ATableRoutineWaitsWhileAnyLoadOfTheManagerIsPending) {
  TempAssets assets;
  assets.WriteTable("product", "levels\nLv\tSpeed\n1\t0.55\n");
  eng::Time::reset();
  RefDataMgr::pendings = 1;  // another table's load has not finished
  const eng::RoutineHandle load = CoDelegator::Coroutine(RefDataMgr::Co_LoadGeneric(RefProduct::cacheMap));
  EXPECT_EQ(RefProduct::cacheMap.size(), 1u);  // its own table is in at once
  const auto frame = [] {
    eng::Time::beginFrame(1.0f / 60.0f);
    eng::routines().step();
  };
  frame();
  frame();
  EXPECT_FALSE(load.done());
  RefDataMgr::pendings = 0;
  // Two frames with the counter at 1 leave the routine waiting; the first frame after it drops to
  // 0 ends it.
  frame();
  EXPECT_TRUE(load.done());
}

} // namespace
