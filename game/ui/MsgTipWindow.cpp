/*
 * Runs both banners from one template: Show stores the text and opens the window, and onUpdate
 * adds up frame time until closeTime. Then the animator gets its trigger and a routine waits for
 * the animation before closing the window. A tap on the close button only moves the clock to its
 * end, so both ways of closing share one path.
 */
#include "game/ui/MsgTipWindow.h"

#include "game/core/Util.h"
#include "game/data/RefLanguage.h"
#include "game/features/MsgTip.h"

#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"

template <class T>
void MsgTipBanner<T>::Show(const std::string& text, const LangText* line) {
  T* window = T::Instance();
  if (!window) return;
  // A null line clears the stored one; otherwise a language change would replace a ready-made text
  // with the previous tip.
  window->line = line ? std::optional<LangText>(*line) : std::nullopt;
  if (window->txtTitle) window->txtTitle->setText(text);
  WindowMgr::Instance().OpenWindow<T>();
}

template <class T>
void MsgTipBanner<T>::RefreshTexts() {
  if (line && txtTitle) txtTitle->setText(RefLanguage::GetValueParam(*line));
}

template <class T>
const std::string& MsgTipBanner<T>::Title() const {
  static const std::string none;
  return txtTitle ? txtTitle->text() : none;
}

template <class T>
void MsgTipBanner<T>::InitCtrl() {
  const eng::GameObject* root = &this->gameObject();
  txtTitle = Util::GetChildControl<eng::ui::Text>(root, "Root/imgBG/txtTitle");
  imgBG = Util::GetChildControl<eng::anim::Animator>(root, "Root/imgBG");
  btnClose = Util::GetChildControl<eng::ui::Button>(root, "Root/btnClose");
}

template <class T>
void MsgTipBanner<T>::OnPreOpen() {
  curTime = 0.0f;
}

// Undoes a close left over from the last showing: a trigger still set could play the closing
// animation again, and a routine still waiting would close the new tip early.
template <class T>
void MsgTipBanner<T>::OnOpen() {
  if (imgBG) {
    imgBG->resetTrigger("Close");
    imgBG->rewind();
  }
  if (closeRoutine) this->stopRoutine(closeRoutine);
  closeRoutine = {};
}

template <class T>
void MsgTipBanner<T>::InitMsg() {
  if (btnClose) btnClose->onClick.add(eng::ui::Delegate<void()>::bind(this, &MsgTipBanner::OnCloseClick));
}

template <class T>
void MsgTipBanner<T>::ClearMsg() {
  if (btnClose) btnClose->onClick.remove(eng::ui::Delegate<void()>::bind(this, &MsgTipBanner::OnCloseClick));
}

template <class T>
void MsgTipBanner<T>::onUpdate() {
  // While the routine waits the clock stands still, so the trigger fires once per closing.
  if (Closing()) return;
  curTime += eng::Time::delta();
  if (curTime < closeTime) return;
  curTime = 0.0f;
  if (imgBG) imgBG->setTrigger("Close");
  closeRoutine = this->startRoutine(CloseAfterAnim());
}

template <class T>
eng::Routine MsgTipBanner<T>::CloseAfterAnim() {
  co_await eng::WaitSeconds{CLOSE_ANIM_TIME};
  // Emptied before CloseWindow, so Closing() already reads false and the next OnOpen finds no old
  // handle to stop.
  closeRoutine = {};
  this->CloseWindow();
}

template <class T>
void MsgTipBanner<T>::OnCloseClick() {
  if (!Closing()) curTime = closeTime;
}

// The template's members are defined in this source file, so each banner type has to be
// instantiated here for other sources to link against it.
template class MsgTipBanner<MsgTipWindow>;
template class MsgTipBanner<VexaMsgTipWindow>;

void MsgTipWindow::ShowTip(std::string_view format, std::initializer_list<eng::text::Arg> args) {
  MsgTip::ShowTip(format, args);
}

void MsgTipWindow::ShowRefusal(std::string_view subject, Refusal refusal) {
  // Both parts in the player's language; the joining format has its row too, Chinese runs them together.
  MsgTip::ShowLine(
      {"{0} {1}", {LangText::Arg::Key(std::string(subject)), LangText::Arg::Key(std::string(RefusalText(refusal)))}});
}

void VexaMsgTipWindow::ShowTip(std::string_view format, std::initializer_list<eng::text::Arg> args) {
  const LangText line = LangText::Of(format, args);
  // Passing the address of a local is fine here, as Show copies the line before it returns.
  Show(RefLanguage::GetValueParam(line), &line);
}

void VexaMsgTipWindow::ShowNoAdTip() { ShowTip("No Ad Ready!"); }
