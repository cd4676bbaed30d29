// The music and vibration switches, saved as booleans.
#pragma once

#include "game/core/Singleton.h"

#include <string_view>

class SettingsMgr : public Singleton<SettingsMgr> {
public:
  void Init();
  void Clear() {}
  void InitMsg() {}
  void ClearMsg() {}

  bool OpenMusic() const { return m_openMusic; }
  void SetOpenMusic(bool value);
  bool OpenVirate() const { return m_OpenVirate; }
  void SetOpenVirate(bool value);

  // Haptic feedback of the given kind, when vibration is on.
  void PlayVibrate(int hapticType);

private:
  friend class Singleton<SettingsMgr>;
  SettingsMgr() = default;
  bool m_openMusic = true;
  bool m_OpenVirate = true;
};
