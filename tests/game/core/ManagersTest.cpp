/*
 * Checks the managers that keep their state in the save: play time and the clock, the settings,
 * and the level counter. A typical test calls Init, changes something, drops the singletons with
 * ISingleton::ResetAll and calls Init on a new instance, which then has only the save to read
 * from. The wall clock, interface scale, frame rate and scene scale belong to the engine and
 * outlive that reset, so tests that change them put them back. Damaged entries are written
 * straight to the store, past the setters.
 */
#include "game/core/LevelMgr.h"
#include "game/core/LocalSave.h"
#include "game/core/ObjectPool.h"
#include "game/core/Send.h"
#include "game/core/SettingsMgr.h"
#include "game/core/TimeMgr.h"
#include "game/core/ToolMgr.h"

#include "engine/core/Assets.h"
#include "engine/device/Device.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiSystem.h"
#include "engine/store/KeyValueStore.h"

#include "../app/GameFixture.h"

#include <limits>

namespace {

using ManagersTest = FreshGameTest;

TEST_F(ManagersTest, PlayMinutesCountOnlyWhileEarningAndDropTheExcess) {
  TimeMgr& clock = TimeMgr::Instance();
  clock.Init();
  eng::Time::beginFrame(0.25f);
  // With nothing earned the frame doesn't count, so countTime stays at 0.
  EXPECT_FALSE(clock.Update(0.0));
  EXPECT_EQ(clock.countTime, 0.0f);

  int minutes = 0;
  for (int i = 0; i < 242; ++i) {  // 60.5 s of frames
    eng::Time::beginFrame(0.25f);
    // Update returns true on the frame that completes a minute, so the sum counts finished
    // minutes.
    minutes += clock.Update(5.0);
  }
  EXPECT_EQ(minutes, 1);
  EXPECT_EQ(clock.CountMinute(), 1);
  // 240 frames of 0.25 s make up the minute, and the last two leave 0.5 s.
  EXPECT_FLOAT_EQ(clock.countTime, 0.5f);  // the next minute started from 0, not from 0.5
  EXPECT_EQ(LocalSave::GetInt("CountMinute", 0), 1);
}

TEST_F(ManagersTest, TimeStampsAreUnixSecondsOrMilliseconds) {
  eng::WallClock::simulate(1700000000499);
  EXPECT_EQ(TimeMgr::GetTimeStamp(false), 1700000000499);
  // 1700000000.499 s is below the half, so it rounds down.
  EXPECT_EQ(TimeMgr::GetTimeStamp(true), 1700000000);
  eng::WallClock::advance(0.001);  // a tie goes to the even second
  EXPECT_EQ(TimeMgr::GetTimeStamp(true), 1700000000);
  eng::WallClock::advance(1.0);
  // The clock now stands at 1700000001.5 s, midway between two seconds, and 1700000002 is the even
  // one.
  EXPECT_EQ(TimeMgr::GetTimeStamp(true), 1700000002);
  eng::WallClock::useRealTime();
}

// Stored times are judged against the latest time the game has seen, which the save keeps: a clock set
// back after play still accepts the times written before it.
TEST_F(ManagersTest, StoredTimesAreJudgedByTheLatestTimeTheGameHasSeen) {
  const std::int64_t later = 1'800'000'000;
  eng::WallClock::simulate(later * 1000);
  TimeMgr::Instance().Init();
  EXPECT_EQ(LocalSave::GetTime("LatestTimeSeen"), later);
  eng::WallClock::advance(3600.0);
  // The SaveGame message makes TimeMgr write its mark; the hour added above reaches the save
  // through it.
  Send::SendMsg(SendType::SaveGame);
  EXPECT_EQ(LocalSave::GetTime("LatestTimeSeen"), later + 3600);

  eng::WallClock::set((later - 3 * TimeMgr::ONE_YEAR) * 1000);  // the player's clock goes back three years
  struct Case {
    std::int64_t time;
    bool plausible;
  };
  // Zero is accepted although it lies below EARLIEST_TIME. Otherwise both limits are inclusive:
  // EARLIEST_TIME below, and one year past the latest time seen, later + 3600, above. One second
  // beyond either is refused, and the largest 64-bit value must be refused without the sum
  // overflowing.
  for (const Case c : {Case{0, true}, Case{TimeMgr::EARLIEST_TIME - 1, false}, Case{TimeMgr::EARLIEST_TIME, true},
                       Case{later + 3600 + TimeMgr::ONE_YEAR, true}, Case{later + 3601 + TimeMgr::ONE_YEAR, false},
                       Case{-1, false}, Case{std::numeric_limits<std::int64_t>::max(), false}}) {
    EXPECT_EQ(TimeMgr::IsPlausibleTime(c.time), c.plausible) << c.time;
  }

  // A damaged mark is said once and replaced by now; now is then the latest time seen.
  ISingleton::ResetAll();
  // The reset above dropped the TimeMgr that knew the latest time, so Init has to read this text.
  LocalSave::SetString("LatestTimeSeen", "-Infinity");
  eng::log::Capture capture;
  TimeMgr::Instance().Init();
  EXPECT_TRUE(capture.containsPart("\"LatestTimeSeen\" holds a damaged value \"-Infinity\""));
  EXPECT_EQ(LocalSave::GetTime("LatestTimeSeen"), later - 3 * TimeMgr::ONE_YEAR);
  EXPECT_EQ(capture.count(eng::log::Level::Error), 1u);
  eng::WallClock::useRealTime();
}

TEST_F(ManagersTest, SettingsDefaultToOnAndPersist) {
  SettingsMgr& settings = SettingsMgr::Instance();
  settings.Init();
  EXPECT_TRUE(settings.OpenMusic());
  EXPECT_TRUE(settings.OpenVirate());
  settings.SetOpenVirate(false);
  // Drops the manager but not the save, so the value read next can only come from storage. The
  // instance is fetched anew after it.
  ISingleton::ResetAll();
  SettingsMgr::Instance().Init();
  EXPECT_FALSE(SettingsMgr::Instance().OpenVirate());
  // The default of -1 tells a stored 0 from a missing entry.
  EXPECT_EQ(LocalSave::GetInt("OpenVirate", -1), 0);
}

TEST_F(ManagersTest, EverySettingIsAppliedAtOnceAndSurvivesARestart) {
  SettingsMgr& settings = SettingsMgr::Instance();
  settings.Init();
  EXPECT_EQ(settings.GetNotation(), Notation::Suffix);
  EXPECT_EQ(settings.InterfaceScale(), 100);
  EXPECT_EQ(settings.FrameCap(), 0);
  settings.SetEffectsVolume(0.3f);
  settings.SetMusicVolume(0.55f);
  settings.SetMuted(true);
  settings.SetNotation(Notation::Engineering);
  settings.SetInterfaceScale(130);
  settings.SetReducedMotion(true);
  settings.SetFrameCap(30);
  settings.SetRenderScale(50);
  // The first block of checks reads the values where they take effect, in ToolMgr and the engine,
  // before any restart.
  EXPECT_EQ(ToolMgr::Instance().ACNum(1.5e6), "1.5e6");
  EXPECT_FLOAT_EQ(eng::ui::interfaceScale(), 1.3f);
  EXPECT_EQ(eng::device::targetFrameRate(), 30);
  EXPECT_FLOAT_EQ(eng::render::sceneScale(), 0.5f);

  ISingleton::ResetAll();
  // The engine still holds the values set above. Putting them back to their defaults means the
  // checks below pass only if Init applies the stored settings again.
  eng::ui::setInterfaceScale(1.0f);
  eng::device::setTargetFrameRate(0);
  eng::render::setSceneScale(1.0f);
  SettingsMgr& again = SettingsMgr::Instance();
  again.Init();
  EXPECT_FLOAT_EQ(again.EffectsVolume(), 0.3f);
  EXPECT_FLOAT_EQ(again.MusicVolume(), 0.55f);
  EXPECT_TRUE(again.Muted());
  EXPECT_EQ(again.GetNotation(), Notation::Engineering);
  EXPECT_EQ(ToolMgr::Instance().ACNum(1.5e6), "1.5e6");
  EXPECT_EQ(again.InterfaceScale(), 130);
  EXPECT_FLOAT_EQ(eng::ui::interfaceScale(), 1.3f);
  EXPECT_TRUE(again.ReducedMotion());
  EXPECT_EQ(again.FrameCap(), 30);
  EXPECT_EQ(eng::device::targetFrameRate(), 30);
  EXPECT_EQ(again.RenderScale(), 50);
  EXPECT_FLOAT_EQ(eng::render::sceneScale(), 0.5f);
  // A run's own scale holds over the stored one, which stays as it was.
  again.HoldRenderScaleForRun(40);
  EXPECT_FLOAT_EQ(eng::render::sceneScale(), 0.4f);
  EXPECT_EQ(again.RenderScale(), 50);
  // Back to the defaults, so that the engine state changed here doesn't reach later tests.
  again.SetNotation(Notation::Suffix);
  again.SetInterfaceScale(100);
  again.SetFrameCap(0);
  again.SetRenderScale(100);
  ISingleton::ResetAll();
  // Set directly too, because the scale held for the run takes precedence over the stored one.
  eng::render::setSceneScale(1.0f);
}

TEST_F(ManagersTest, DamagedSettingsLogAndTakeTheirDefaults) {
  // Each entry is wrong in its own way: a volume above the top, an unknown notation name, and
  // scale and cap numbers that aren't accepted. That makes five errors, one for each entry.
  eng::store().setInt("EffectsVolume", 250);
  eng::store().setText("Notation", "roman");
  eng::store().setInt("InterfaceScale", 20);
  eng::store().setInt("FrameCap", 45);
  eng::store().setInt("RenderScale", 33);
  eng::log::Capture capture;
  SettingsMgr& settings = SettingsMgr::Instance();
  settings.Init();
  EXPECT_FLOAT_EQ(settings.EffectsVolume(), 1.0f);
  EXPECT_EQ(settings.GetNotation(), Notation::Suffix);
  EXPECT_EQ(settings.InterfaceScale(), 100);
  EXPECT_EQ(settings.FrameCap(), 0);
  EXPECT_EQ(settings.RenderScale(), 100);
  EXPECT_EQ(capture.count(eng::log::Level::Error), 5u);
  // Out-of-range requests are brought into range or refused, never stored as they came.
  settings.SetInterfaceScale(400);
  // The two kinds of setting differ: the interface scale is brought to its upper limit of 150,
  // while a frame cap of 45 is refused and the earlier 0 stays. The volume of -2 below is brought
  // up to 0.
  EXPECT_EQ(settings.InterfaceScale(), 150);
  settings.SetFrameCap(45);
  EXPECT_EQ(settings.FrameCap(), 0);
  settings.SetEffectsVolume(-2.0f);
  EXPECT_FLOAT_EQ(settings.EffectsVolume(), 0.0f);
  settings.SetInterfaceScale(100);
}

TEST_F(ManagersTest, LevelCountersWrapAboveThreeAndPlaceTheEnvironment) {
  struct Case {
    int stored;
    int level;
  };
  // Only a level above three is changed: 7 becomes 1, while 3, 0 and even -2 stay as stored.
  for (const Case c : {Case{7, 1}, Case{3, 3}, Case{0, 0}, Case{-2, -2}}) {
    ISingleton::ResetAll();
    // The pool is set up before LevelMgr::Init, which places the environment object.
    ObjectPool::Instance().Init();
    eng::store().setInt("LEVEL", c.stored);
    LevelMgr::Instance().Init();
    EXPECT_EQ(LevelMgr::Instance().Level(), c.level) << c.stored;
    // Init also writes the corrected level back. The default of 99 would show up if the entry were
    // gone.
    EXPECT_EQ(eng::store().getInt("LEVEL", 99), c.level) << c.stored;
  }
  // From here on the checks see the manager left by the last case, whose stored level was -2.
  EXPECT_EQ(LevelMgr::Instance().LogLevel(), 1);
  ASSERT_NE(LevelMgr::Instance().EnvTF, nullptr);
  EXPECT_EQ(LevelMgr::Instance().EnvTF->gameObject().name(), "Env(Clone)");
  EXPECT_EQ(LevelMgr::Instance().EnvTF->position(), eng::Vec3(0, 0, 0));
}

} // namespace
