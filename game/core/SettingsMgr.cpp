/*
 * Keeps the player's settings in memory, in the save store and in the systems that act on them.
 * Init reads the stored values, replaces those it cannot use and then pushes the results out; each
 * setter updates its member, stores it and pushes it on where another system needs it. Volumes and
 * scales are held as whole percents and become factors only when handed over. A value held for the
 * run lies over the stored one and is never written to the store.
 */
#include "game/core/SettingsMgr.h"

#include "game/core/LocalSave.h"
#include "game/core/SaveKeys.h"
#include "game/core/SoundMgr.h"

#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

namespace {

// Rounds to the nearest percent, so 0.756 becomes 76, and limits the result to 0 to 100. The
// finite test comes first because clamp lets NaN through and lround has no defined result for it;
// infinity gives 0 as well, not 100.
int ToPercent(float volume) {
  if (!std::isfinite(volume)) return 0;
  return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * 100.0f));
}

bool IsFrameCap(int fps) { return std::ranges::find(SettingsMgr::kFrameCaps, fps) != std::end(SettingsMgr::kFrameCaps); }
bool IsRenderScale(int percent) {
  return std::ranges::find(SettingsMgr::kRenderScales, percent) != std::end(SettingsMgr::kRenderScales);
}

} // namespace

// All three sound values must be read before ApplySound, which sends both volumes and the mute
// together. Nothing is applied until every setting has been read and checked.
void SettingsMgr::Init() {
  m_OpenVirate = LocalSave::GetBool(SaveKeys::OpenVirate, true);
  m_openMusic = LocalSave::GetBool(SaveKeys::OpenMusic, true);
  m_effectsPercent = LocalSave::GetInt(SaveKeys::EffectsVolume, 100, 0, 100);
  m_musicPercent = LocalSave::GetInt(SaveKeys::MusicVolume, 80, 0, 100);
  m_muted = LocalSave::GetBool(SaveKeys::Muted, false);
  const std::string notation = LocalSave::GetString(SaveKeys::Notation, NotationName(Notation::Suffix));
  // An unknown name leaves m_notation as it was, which is Suffix on a new instance.
  if (const auto known = NotationFromName(notation)) m_notation = *known;
  else LocalSave::LogDamaged(SaveKeys::Notation, notation, "not suffix, scientific or engineering");
  m_interfaceScale = LocalSave::GetInt(SaveKeys::InterfaceScale, 100, kMinInterfaceScale, kMaxInterfaceScale);
  m_reducedMotion = LocalSave::GetBool(SaveKeys::ReducedMotion, false);
  // Read without a range because the allowed values are a set: 45 lies between 30 and 60 and must
  // still be refused.
  m_frameCap = LocalSave::GetInt(SaveKeys::FrameCap, 0);
  if (!IsFrameCap(m_frameCap)) {
    LocalSave::LogDamaged(SaveKeys::FrameCap, std::to_string(m_frameCap), "not 30, 60 or 0 (the display's rate)");
    m_frameCap = 0;
  }
  m_renderScale = LocalSave::GetInt(SaveKeys::RenderScale, kDefaultRenderScale);
  if (!IsRenderScale(m_renderScale)) {
    LocalSave::LogDamaged(SaveKeys::RenderScale, std::to_string(m_renderScale), "not 100, 75 or 50 percent");
    m_renderScale = kDefaultRenderScale;
  }
  ApplySound();
  ToolMgr::Instance().SetNotation(m_notation);
  eng::ui::setInterfaceScale(static_cast<float>(m_interfaceScale) / 100.0f);
  ApplyFrameCap();
  ApplyRenderScale();
}

void SettingsMgr::SetOpenMusic(bool value) {
  m_openMusic = value;
  LocalSave::SetBool(SaveKeys::OpenMusic, value);
}

void SettingsMgr::SetOpenVirate(bool value) {
  m_OpenVirate = value;
  LocalSave::SetBool(SaveKeys::OpenVirate, value);
}

// The volume that plays is the rounded one: 0.756 is stored as 76 and reaches the channel as 0.76.
void SettingsMgr::SetEffectsVolume(float volume) {
  m_effectsPercent = ToPercent(volume);
  LocalSave::SetInt(SaveKeys::EffectsVolume, m_effectsPercent);
  ApplySound();
}

void SettingsMgr::SetMusicVolume(float volume) {
  m_musicPercent = ToPercent(volume);
  LocalSave::SetInt(SaveKeys::MusicVolume, m_musicPercent);
  ApplySound();
}

// The percents stay untouched, so unmuting only has to apply them again.
void SettingsMgr::SetMuted(bool muted) {
  m_muted = muted;
  LocalSave::SetBool(SaveKeys::Muted, muted);
  ApplySound();
}

void SettingsMgr::SetNotation(Notation notation) {
  m_notation = notation;
  LocalSave::SetString(SaveKeys::Notation, NotationName(notation));
  ToolMgr::Instance().SetNotation(notation);
}

void SettingsMgr::SetInterfaceScale(int percent) {
  // Clamped before it is stored, so 200 is kept as 150 and the next Init finds a value within its
  // range.
  m_interfaceScale = std::clamp(percent, kMinInterfaceScale, kMaxInterfaceScale);
  LocalSave::SetInt(SaveKeys::InterfaceScale, m_interfaceScale);
  eng::ui::setInterfaceScale(static_cast<float>(m_interfaceScale) / 100.0f);
}

void SettingsMgr::SetReducedMotion(bool reduced) {
  m_reducedMotion = reduced;
  LocalSave::SetBool(SaveKeys::ReducedMotion, reduced);
}

// A refused value changes neither the member, the store nor the running cap. An accepted one is
// stored even while a run's cap is held, but the held one stays in force.
void SettingsMgr::SetFrameCap(int fps) {
  if (!IsFrameCap(fps)) {
    eng::log::error("SetFrameCap: " + std::to_string(fps) + " is not 30, 60 or 0 (the display's rate)");
    return;
  }
  m_frameCap = fps;
  LocalSave::SetInt(SaveKeys::FrameCap, fps);
  ApplyFrameCap();
}

void SettingsMgr::HoldFrameCapForRun(int fps) {
  m_runFrameCap = fps;
  ApplyFrameCap();
}

void SettingsMgr::SetRenderScale(int percent) {
  if (!IsRenderScale(percent)) {
    eng::log::error("SetRenderScale: " + std::to_string(percent) + " is not 100, 75 or 50 percent");
    return;
  }
  m_renderScale = percent;
  LocalSave::SetInt(SaveKeys::RenderScale, percent);
  ApplyRenderScale();
}

// Any whole percent in the range will do, not just those on offer: 60 is kept, 10 becomes 25.
void SettingsMgr::HoldRenderScaleForRun(int percent) {
  m_runRenderScale = std::clamp(percent, kMinRenderScale, 100);
  ApplyRenderScale();
}

void SettingsMgr::PlayVibrate(int hapticType) {
  // A desktop has no vibration motor; the request is kept visible in the log.
  if (m_OpenVirate) eng::log::info("haptic feedback " + std::to_string(hapticType));
}

void SettingsMgr::ApplySound() const {
  SoundMgr& sound = SoundMgr::Instance();
  sound.SetSoundVo(EffectsVolume(), m_muted);
  sound.SetMusicVol(MusicVolume(), m_muted);
}

// value_or asks whether a cap is held, not whether it is nonzero: with 60 stored and 0 held, 0 is
// applied.
void SettingsMgr::ApplyFrameCap() const { eng::device::setTargetFrameRate(m_runFrameCap.value_or(m_frameCap)); }

void SettingsMgr::ApplyRenderScale() const {
  eng::render::setSceneScale(static_cast<float>(m_runRenderScale.value_or(m_renderScale)) / 100.0f);
}
