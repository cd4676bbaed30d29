/*
 * Plays the background tune and the sound effects through two audio sources made as children of
 * this object. Bus messages lead either straight to PlaySound or, for floor actions, to Cue, which
 * collects them until onLateUpdate plays one. onUpdate waits for the audio output and the decoded
 * tune, then starts the music once. Both play methods return early while there is no output.
 */
#include "game/core/SoundMgr.h"

#include "game/core/LocalAssetMgr.h"

#include "engine/audio/Audio.h"
#include "engine/core/Time.h"

void SoundMgr::onCreate() {
  SingletonMonoBehavior<SoundMgr>::onCreate();
  // The base destroys a second manager's object; going on would give it sources and subscriptions
  // of its own, and effects could sound twice.
  if (destroyed()) return;
  eng::GameObject& music = eng::GameObject::create("musicBg", &transform());
  bgSource = &music.addComponent<eng::audio::AudioSource>();
  bgSource->loop = true;
  eng::GameObject& effects = eng::GameObject::create("soundGo", &transform());
  soundSource = &effects.addComponent<eng::audio::AudioSource>();
  subscriptions.Listen(this, {
                                 {SendType::FactoryCoinCollect, &SoundMgr::OnFactoryCoinCollect},
                                 {SendType::FloorUpgrade, &SoundMgr::OnFloorUpgrade},
                                 {SendType::FloorUnlock, &SoundMgr::OnFloorUnlock},
                                 {SendType::RefreshFloorView, &SoundMgr::OnRefreshFloorView},
                                 {SendType::FloorPrestigeUpgrade, &SoundMgr::OnFloorPrestigeUpgrade},
                                 {SendType::ShowFlyCoin, &SoundMgr::OnShowFlyCoin},
                             });
}

// The device opens on its own thread after start-up, and the tune is decoded on another so that the first
// frames do not wait for it: it starts once both are done.
void SoundMgr::onUpdate() {
  // The order matters: without an output the clip is never prepared, and once the music has
  // started neither is asked again.
  if (musicStarted || !eng::audio::output() || !eng::audio::prepareClip(Sfx::Tune)) return;
  musicStarted = true;
  PlayMusic(Sfx::Tune);
}

void SoundMgr::onLateUpdate() {
  // Indexed by FloorCue, so the names must stay in the order of the enum.
  static constexpr std::string_view names[] = {"", Sfx::Upgrade, Sfx::FloorBought, Sfx::BuildFinished, Sfx::Prestige};
  const FloorCue cue = pendingFloorCue;
  pendingFloorCue = FloorCue::None;
  if (cue != FloorCue::None) PlaySound(names[static_cast<int>(cue)]);
}

void SoundMgr::PlayMusic(std::string_view _name) {
  if (!eng::audio::output() || !bgSource) return;
  const eng::audio::AudioClip* clip = LocalAssetMgr::Instance().Load_Music(_name);
  if (!clip) return;
  bgSource->clip = clip;
  bgSource->play();
}

float SoundMgr::GetMusicLength() const { return bgSource && bgSource->clip ? bgSource->clip->length() : 0.0f; }

void SoundMgr::PlaySound(std::string_view _name) {
  if (!eng::audio::output() || !soundSource) return;
  const double now = eng::Time::unscaledTime();
  // Only a request that passes sets the time. With playCD at 0.1, after a play at 2.00 s one at
  // 2.05 is dropped and one at 2.12 plays, as it is measured from 2.00.
  if (const auto it = playRecord.find(_name); it != playRecord.end() && now - it->second < playCD) return;
  playRecord[std::string(_name)] = now;
  if (const eng::audio::AudioClip* clip = LocalAssetMgr::Instance().Load_Music(_name)) soundSource->playOneShot(clip);
}

void SoundMgr::SetMusicVol(float vol, bool close) {
  if (bgSource) bgSource->setVolume(close ? 0.0f : vol);
}

void SoundMgr::SetSoundVo(float vol, bool close) {
  if (soundSource) soundSource->setVolume(close ? 0.0f : vol);
}

// Relies on the enum running from weakest to strongest: Upgrade, BuildFinished, then FloorBought
// leaves BuildFinished, whatever the order of arrival.
void SoundMgr::Cue(FloorCue cue) { pendingFloorCue = std::max(pendingFloorCue, cue); }

void SoundMgr::OnFactoryCoinCollect(MsgArgs&) { PlaySound(Sfx::Collect); }
void SoundMgr::OnFloorUpgrade(MsgArgs&) { Cue(FloorCue::Upgrade); }
void SoundMgr::OnFloorUnlock(MsgArgs&) { Cue(FloorCue::FloorBought); }

void SoundMgr::OnRefreshFloorView(MsgArgs& args) {
  // Argument 1 tells a finished build from a floor just paid for; if it is missing or not a bool,
  // MsgArg logs that and no cue is set.
  if (const bool* built = MsgArg<bool>(args, 1, "SoundMgr.OnRefreshFloorView"))
    Cue(*built ? FloorCue::BuildFinished : FloorCue::FloorBought);
}

void SoundMgr::OnFloorPrestigeUpgrade(MsgArgs&) { Cue(FloorCue::Prestige); }
void SoundMgr::OnShowFlyCoin(MsgArgs&) { PlaySound(Sfx::Reward); }
