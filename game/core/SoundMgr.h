// One looping music channel and one effects channel, on the Launch object: the one place that plays sound.
// The effects answer the bus messages of what the player does; the tune loops from the first frame the
// sound device is there. Without a device (headless runs, tests, no sound card) nothing is loaded or played.
#pragma once

#include "game/core/MsgSubscriptions.h"
#include "game/core/SingletonMonoBehavior.h"

#include <map>
#include <string>
#include <string_view>

namespace eng::audio {
class AudioSource;
} // namespace eng::audio

// The game's sounds, each "Sound/<name>.wav" (synthesised by tools/make_sounds.py).
namespace Sfx {
inline constexpr std::string_view Collect = "Collect";              // the factory's coins collected
inline constexpr std::string_view Upgrade = "Upgrade";              // a floor level bought
inline constexpr std::string_view FloorBought = "FloorBought";      // a new floor paid for: built or opened
inline constexpr std::string_view BuildFinished = "BuildFinished";  // a floor's build timer ran out or was skipped
inline constexpr std::string_view Prestige = "Prestige";            // a floor prestiged
inline constexpr std::string_view WindowOpen = "WindowOpen";        // a pop-up window opens
inline constexpr std::string_view WindowClose = "WindowClose";      // and closes
inline constexpr std::string_view Reward = "Reward";                // a reward flies to the counters
inline constexpr std::string_view Tune = "Tune";                    // the background loop
} // namespace Sfx

class SoundMgr : public SingletonMonoBehavior<SoundMgr> {
public:
  void PlayMusic(std::string_view _name);
  float GetMusicLength() const;
  // Effects may overlap; the same effect again within playCD seconds is dropped.
  void PlaySound(std::string_view _name);
  // The settings' volumes, 0 … 1 (clamped), applied at once also to what plays; close (mute) sets the
  // channel to 0, so unmuting passes the stored volume again.
  void SetMusicVol(float vol, bool close);
  void SetSoundVo(float vol, bool close);

  float playCD = 0.1f;

protected:
  void onCreate() override;
  void onUpdate() override;
  void onLateUpdate() override;

private:
  // One floor action sends several messages (an opening is also a level); the frame's strongest floor
  // effect alone plays, in this order of strength.
  enum class FloorCue { None, Upgrade, FloorBought, BuildFinished, Prestige };
  void Cue(FloorCue cue);

  void OnFactoryCoinCollect(MsgArgs& args);
  void OnFloorUpgrade(MsgArgs& args);
  void OnFloorUnlock(MsgArgs& args);
  void OnRefreshFloorView(MsgArgs& args);
  void OnFloorPrestigeUpgrade(MsgArgs& args);
  void OnShowFlyCoin(MsgArgs& args);

  eng::audio::AudioSource* soundSource = nullptr;
  eng::audio::AudioSource* bgSource = nullptr;
  std::map<std::string, double, std::less<>> playRecord;
  FloorCue pendingFloorCue = FloorCue::None;
  bool musicStarted = false;
  MsgSubscriptions subscriptions;
};
