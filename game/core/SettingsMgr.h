// The player's settings, each saved in the store the moment it changes and applied at once: the sound
// volumes and mute, the notation of amounts, the interface scale, reduced motion and the frame-rate cap;
// also the music and vibration switches. The language is kept by the language table's own setting.
#pragma once

#include "game/core/Singleton.h"
#include "game/core/ToolMgr.h"

#include <optional>
#include <string_view>

class SettingsMgr : public Singleton<SettingsMgr> {
public:
  static constexpr int kMinInterfaceScale = 80;  // percent
  static constexpr int kMaxInterfaceScale = 150;
  static constexpr int kInterfaceScaleStep = 10;
  static constexpr float kVolumeStep = 0.1f;
  // The frame-rate caps on offer, in frames per second; 0 is the display's own rate.
  static constexpr int kFrameCaps[] = {30, 60, 0};
  // The factory's render scales on offer, in percent of the window's width and height; the interface
  // stays at full size. Below 100 the factory is drawn smaller and stretched, for slow graphics.
  static constexpr int kRenderScales[] = {100, 75, 50};
  static constexpr int kDefaultRenderScale = 100;
  static constexpr int kMinRenderScale = 25;  // for a run's own scale

  // Reads every setting (a damaged one logs and takes its default) and applies them.
  void Init();
  void Clear() {}
  void InitMsg() {}
  void ClearMsg() {}

  bool OpenMusic() const { return m_openMusic; }
  void SetOpenMusic(bool value);
  bool OpenVirate() const { return m_OpenVirate; }
  void SetOpenVirate(bool value);

  // Volumes from 0 to 1, kept to whole percents; mute silences both channels and keeps the volumes.
  float EffectsVolume() const { return static_cast<float>(m_effectsPercent) / 100.0f; }
  void SetEffectsVolume(float volume);
  float MusicVolume() const { return static_cast<float>(m_musicPercent) / 100.0f; }
  void SetMusicVolume(float volume);
  bool Muted() const { return m_muted; }
  void SetMuted(bool muted);

  Notation GetNotation() const { return m_notation; }
  void SetNotation(Notation notation);

  // Percent of the interface's own size, kMinInterfaceScale to kMaxInterfaceScale.
  int InterfaceScale() const { return m_interfaceScale; }
  void SetInterfaceScale(int percent);

  // No camera smoothing, no wheel turn and no bursting coins: the views show results at once.
  bool ReducedMotion() const { return m_reducedMotion; }
  void SetReducedMotion(bool reduced);

  // One of kFrameCaps. A cap given on the command line holds for the run instead (the stored one is
  // still shown and kept).
  int FrameCap() const { return m_frameCap; }
  void SetFrameCap(int fps);
  void HoldFrameCapForRun(int fps);

  // One of kRenderScales; a scale given on the command line (kMinRenderScale to 100) holds for the run
  // instead, the stored one still shown and kept.
  int RenderScale() const { return m_renderScale; }
  void SetRenderScale(int percent);
  void HoldRenderScaleForRun(int percent);
  // Pop-ups and bursts only show what was earned and decide nothing: a run that nobody watches (the simulate
  // mode) leaves them out. Never stored.
  bool EffectsShown() const { return m_effectsShown; }
  void ShowEffectsForRun(bool shown) { m_effectsShown = shown; }

  // Haptic feedback of the given kind, when vibration is on.
  void PlayVibrate(int hapticType);

private:
  friend class Singleton<SettingsMgr>;
  SettingsMgr() = default;
  void ApplySound() const;
  void ApplyFrameCap() const;
  void ApplyRenderScale() const;

  bool m_openMusic = true;
  bool m_OpenVirate = true;
  int m_effectsPercent = 100;
  int m_musicPercent = 80;
  bool m_muted = false;
  Notation m_notation = Notation::Suffix;
  int m_interfaceScale = 100;
  bool m_reducedMotion = false;
  int m_frameCap = 0;
  std::optional<int> m_runFrameCap;
  int m_renderScale = kDefaultRenderScale;
  std::optional<int> m_runRenderScale;
  bool m_effectsShown = true;
};
