// The short message banner ("Please wait, AD not ready", "Not much diamonds"): every failure tip of the
// game goes through it. It opens with its banner animation, closes itself 1.5 s after opening (the
// banner's "Close" trigger, then 0.5 s), and a second tip while it shows only changes the text. A tip of the
// language table is shown again in the new language on a language change; a text made already stays.
// VexaMsgTipWindow is its twin with a template of its own.
#pragma once

#include "game/core/LangText.h"
#include "game/model/Refusal.h"
#include "game/ui/BaseWindow.h"

#include "engine/scene/Routine.h"
#include "engine/text/Format.h"

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace eng::anim {
class Animator;
} // namespace eng::anim
namespace eng::ui {
class Button;
class Text;
} // namespace eng::ui

template <class T>
class MsgTipBanner : public BaseWindowWrapper<T> {
public:
  static constexpr float CLOSE_TIME = 1.5f;
  static constexpr float CLOSE_ANIM_TIME = 0.5f;

  MsgTipBanner() = default;
  MsgTipBanner(const MsgTipBanner& other) : BaseWindowWrapper<T>(other) {}

  // Shows text in the banner and opens it; nothing when the template is missing. line is what text was
  // made from (null for a text made already).
  static void Show(const std::string& text, const LangText* line);

  const std::string& Title() const;
  bool Closing() const { return closeRoutine && !closeRoutine.done(); }

protected:
  void InitCtrl() override;
  void OnPreOpen() override;
  void OnOpen() override;
  void InitMsg() override;
  void ClearMsg() override;
  void onUpdate() override;
  void RefreshTexts() override;

private:
  void OnCloseClick();
  eng::Routine CloseAfterAnim();

  eng::ui::Text* txtTitle = nullptr;
  std::optional<LangText> line;  // the tip shown, when it is a line of the language table
  eng::anim::Animator* imgBG = nullptr;
  eng::ui::Button* btnClose = nullptr;
  float curTime = 0.0f;
  float closeTime = CLOSE_TIME;
  eng::RoutineHandle closeRoutine;
};

class MsgTipWindow final : public MsgTipBanner<MsgTipWindow> {
public:
  using MsgTipBanner::MsgTipBanner;
  // The composite format of format with args, shown in the banner (through MsgTip, which keeps the last
  // tip for the console).
  static void ShowTip(std::string_view format, std::initializer_list<eng::text::Arg> args = {});
  // Why the model refuses what the player asked for, after its subject: "This mission is not complete".
  static void ShowRefusal(std::string_view subject, Refusal refusal);
};

class VexaMsgTipWindow final : public MsgTipBanner<VexaMsgTipWindow> {
public:
  using MsgTipBanner::MsgTipBanner;
  static void ShowTip(std::string_view format, std::initializer_list<eng::text::Arg> args = {});
  static void ShowNoAdTip();  // "No Ad Ready!"
};
