// One looping music channel and one effects channel, on the Launch object.
#pragma once

#include "game/core/SingletonMonoBehavior.h"

#include <map>
#include <string>
#include <string_view>

namespace eng::audio {
class AudioSource;
} // namespace eng::audio

class SoundMgr : public SingletonMonoBehavior<SoundMgr> {
public:
  void PlayMusic(std::string_view _name);
  float GetMusicLength() const;
  // Effects may overlap; the same effect again within playCD seconds is dropped.
  void PlaySound(std::string_view _name);
  void SetMusicVol(float vol, bool close);
  void SetSoundVo(float vol, bool close);

  float playCD = 0.1f;

protected:
  void onCreate() override;

private:
  eng::audio::AudioSource* soundSource = nullptr;
  eng::audio::AudioSource* bgSource = nullptr;
  std::map<std::string, double, std::less<>> playRecord;
};
