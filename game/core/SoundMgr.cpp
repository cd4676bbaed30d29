#include "game/core/SoundMgr.h"

#include "game/core/LocalAssetMgr.h"

#include "engine/audio/Audio.h"
#include "engine/core/Time.h"

void SoundMgr::onCreate() {
  SingletonMonoBehavior<SoundMgr>::onCreate();
  if (destroyed()) return;
  eng::GameObject& music = eng::GameObject::create("musicBg", &transform());
  bgSource = &music.addComponent<eng::audio::AudioSource>();
  bgSource->loop = true;
  eng::GameObject& effects = eng::GameObject::create("soundGo", &transform());
  soundSource = &effects.addComponent<eng::audio::AudioSource>();
}

void SoundMgr::PlayMusic(std::string_view _name) {
  const eng::audio::AudioClip* clip = LocalAssetMgr::Instance().Load_Music(_name);
  if (!clip || !bgSource) return;
  bgSource->clip = clip;
  bgSource->play();
}

float SoundMgr::GetMusicLength() const { return bgSource && bgSource->clip ? bgSource->clip->length() : 0.0f; }

void SoundMgr::PlaySound(std::string_view _name) {
  const double now = eng::Time::unscaledTime();
  if (const auto it = playRecord.find(_name); it != playRecord.end() && now - it->second < playCD) return;
  playRecord[std::string(_name)] = now;
  if (const eng::audio::AudioClip* clip = LocalAssetMgr::Instance().Load_Music(_name); clip && soundSource)
    soundSource->playOneShot(clip);
}

void SoundMgr::SetMusicVol(float vol, bool close) {
  if (bgSource) bgSource->setVolume(close ? 0.0f : vol);
}

void SoundMgr::SetSoundVo(float vol, bool close) {
  if (soundSource) soundSource->setVolume(close ? 0.0f : vol);
}
