#include "game/core/Send.h"
#include "game/core/SoundMgr.h"
#include "game/model/CurrencyMgr.h"
#include "game/model/FactoryMgr.h"
#include "game/ui/WindowMgr.h"

#include "engine/audio/Audio.h"

#include "../app/GameFixture.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

using Names = std::vector<std::string>;

// The game started headless with the engine's sound output captured: what it plays is read back from
// the capturing mixer.
class SoundMgrTest : public GameTest {
protected:
  void SetUp() override {
    GameTest::SetUp();
    eng::audio::capture(&played);
    StartGame();
    RunUntilMain();
  }
  void TearDown() override {
    eng::audio::capture(nullptr);
    GameTest::TearDown();
  }
  // The effects started since the last call (the tune left out).
  Names Effects() {
    Names names = played.clipNames();
    std::erase(names, std::string(Sfx::Tune));
    played.clear();
    return names;
  }
  void Frame() {
    eng::Time::beginFrame(1.0f);  // past the repeat guard of one effect
    app.step();
  }

  eng::audio::Mixer played;
};

TEST_F(SoundMgrTest, TheTuneLoopsFromTheStartAndTheScreensOwnWindowsAreSilent) {
  // The tune decodes beside the first frames; once it is ready, the next frame starts it.
  ASSERT_NE(eng::audio::loadClip(Sfx::Tune), nullptr);
  Frame();
  EXPECT_EQ(played.clipNames(), (Names{std::string(Sfx::Tune)}));
  EXPECT_GT(SoundMgr::Instance().GetMusicLength(), 10.0f);
}

// Each message of what the player does, alone or as the model sends it together, plays one effect.
TEST_F(SoundMgrTest, EachMessagePlaysItsEffectAndOneFloorActionPlaysOne) {
  using Msgs = std::vector<std::pair<SendType, MsgArgs>>;
  struct Case {
    const char* what;
    Msgs msgs;
    Names effects;
  };
  const MsgArgs floor{std::any(1), std::any(2)};
  const Case cases[] = {
      {"collect", {{SendType::FactoryCoinCollect, {}}}, {"Collect"}},
      {"level", {{SendType::FloorUpgrade, floor}}, {"Upgrade"}},
      {"ten levels at once", Msgs(10, {SendType::FloorUpgrade, floor}), {"Upgrade"}},
      {"build started", {{SendType::RefreshFloorView, {std::any(2), std::any(false)}}}, {"FloorBought"}},
      {"build over", {{SendType::RefreshFloorView, {std::any(2), std::any(true)}}}, {"BuildFinished"}},
      {"build skipped",
       {{SendType::RefreshFloorView, {std::any(2), std::any(true)}}, {SendType::FloorUpgrade, floor}},
       {"BuildFinished"}},
      {"floor opened",
       {{SendType::FloorUpgrade, floor}, {SendType::UnlockFloorSuccess, {}}, {SendType::FloorUnlock, {}}},
       {"FloorBought"}},
      {"prestige", {{SendType::FloorPrestigeUpgrade, {}}}, {"Prestige"}},
      {"reward", {{SendType::ShowFlyCoin, {}}}, {"Reward"}},
      {"a refresh without its arguments", {{SendType::RefreshFloorView, {}}}, {}},
  };
  for (const Case& c : cases) {
    for (const auto& [type, args] : c.msgs) Send::SendMsg(type, MsgArgs(args));
    Frame();
    EXPECT_EQ(Effects(), c.effects) << c.what;
  }
}

TEST_F(SoundMgrTest, PlayingTheGameSoundsItsActionsAndItsPopUps) {
  FloorInfo& first = *FactoryMgr::Instance().GetCurrentFactory()->GetFloorInfoFromID(1);
  ASSERT_TRUE(first.TryUnlock(false, false));  // the new floor's window shows its ice cream
  Frame();
  EXPECT_EQ(Effects(), (Names{"WindowOpen", "FloorBought"}));
  WindowMgr::Instance().CloseWindow("NewFloorWindow");
  Frame();
  EXPECT_EQ(Effects(), (Names{"WindowClose"}));

  CurrencyMgr::Instance().SetGold(1e6);
  ASSERT_TRUE(first.TryUpgrade());
  Frame();
  EXPECT_EQ(Effects(), (Names{"Upgrade"}));

  WindowMgr::Instance().OpenWindow("CEOWindow");
  Frame();
  WindowMgr::Instance().CloseWindow("CEOWindow");
  Frame();
  EXPECT_EQ(Effects(), (Names{"WindowOpen", "WindowClose"}));
}

// The settings' volumes reach what already plays; a muted channel is silent and comes back at its volume.
TEST_F(SoundMgrTest, VolumeAndMuteApplyToWhatPlays) {
  Send::SendMsg(SendType::FactoryCoinCollect);
  const auto loudest = [this] {
    std::vector<float> out(2 * 2048);
    played.mix(out.data(), 2048);
    return std::abs(*std::max_element(out.begin(), out.end(), [](float a, float b) { return std::abs(a) < std::abs(b); }));
  };
  SoundMgr& sound = SoundMgr::Instance();
  sound.SetMusicVol(0.5f, true);
  sound.SetSoundVo(0.8f, true);
  EXPECT_EQ(loudest(), 0.0f);
  sound.SetMusicVol(0.5f, false);
  EXPECT_GT(loudest(), 0.0f);
  sound.SetMusicVol(0.0f, false);
  sound.SetSoundVo(0.8f, false);
  EXPECT_GT(loudest(), 0.0f);  // the collect alone
}

// Without the capture the game runs as headless runs and tests do: no device, nothing loaded or played.
class HeadlessSoundTest : public GameTest {};

TEST_F(HeadlessSoundTest, NothingIsLoadedOrPlayed) {
  StartGame();
  RunUntilMain();
  FactoryMgr::Instance().GetCurrentFactory()->GetFloorInfoFromID(1)->TryUnlock(false, false);
  Send::SendMsg(SendType::FactoryCoinCollect);
  app.step();
  EXPECT_EQ(eng::audio::output(), nullptr);
  EXPECT_EQ(SoundMgr::Instance().GetMusicLength(), 0.0f);
}

} // namespace
