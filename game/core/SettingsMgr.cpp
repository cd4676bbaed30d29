#include "game/core/SettingsMgr.h"

#include "game/core/LocalSave.h"
#include "game/core/SaveKeys.h"

#include "engine/core/Log.h"

void SettingsMgr::Init() {
  m_OpenVirate = LocalSave::GetBool(SaveKeys::OpenVirate, true);
  m_openMusic = LocalSave::GetBool(SaveKeys::OpenMusic, true);
}

void SettingsMgr::SetOpenMusic(bool value) {
  m_openMusic = value;
  LocalSave::SetBool(SaveKeys::OpenMusic, value);
}

void SettingsMgr::SetOpenVirate(bool value) {
  m_OpenVirate = value;
  LocalSave::SetBool(SaveKeys::OpenVirate, value);
}

void SettingsMgr::PlayVibrate(int hapticType) {
  // A desktop has no vibration motor; the request is kept visible in the log.
  if (m_OpenVirate) eng::log::info("haptic feedback " + std::to_string(hapticType));
}
