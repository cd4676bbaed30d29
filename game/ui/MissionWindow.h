// The mission list: one row per mission slot with its text, progress and diamond reward. Collecting slides
// the row's card out to the right and the slot's next mission in from the left; the window ignores its
// close button while a card slides out.
//
//   MissionView     one row on a copy of the hidden row template
//   MissionWindow   the rows of MissionMgr's slots, kept in step with their progress
#pragma once

#include "game/core/MsgSubscriptions.h"
#include "game/core/Send.h"
#include "game/ui/BaseWindow.h"
#include "game/ui/UiListeners.h"

#include "engine/tween/Tween.h"

#include <memory>
#include <vector>

namespace eng {
class GameObject;
} // namespace eng
namespace eng::ui {
class Button;
class Image;
class Text;
class UiTransform;
} // namespace eng::ui

class MissionInfo;
class MissionWindow;

class MissionView {
public:
  static constexpr float offsetBgX = 750.0f;  // how far the card slides: the width of the screen
  static constexpr float SLIDE_TIME = 0.5f;

  MissionView(MissionWindow& window, eng::GameObject& itemGO);
  MissionView(const MissionView&) = delete;
  MissionView& operator=(const MissionView&) = delete;

  // Shows the slot (hidden while it is empty); after a collection the card slides in from the left.
  void SetData(MissionInfo& info);
  void Refresh();
  // The row of slot index slides its card out; when it is gone the window lists the slots again.
  void CheckComplete(int index);
  void ClearData();

  eng::GameObject& ItemGO() const { return *itemGO; }
  MissionInfo* Info() const { return missionInfo; }
  bool Sliding() const { return tweener.active(); }

private:
  // Pays the mission (diamonds fly from the button to the counter) unless a slide runs; a mission short of
  // its target is refused with the model's reason.
  void OnCompleteClick();
  void Slide(float fromX, float toX, bool slidingOut);

  static const ClickListener<MissionView> kListeners[];

  MissionWindow* window;
  eng::GameObject* itemGO;
  eng::ui::UiTransform* bg = nullptr;
  eng::ui::Text* txtDesc = nullptr;
  eng::ui::Image* imgFill = nullptr;
  eng::ui::Text* txtReward = nullptr;
  eng::GameObject* imgBtnLock = nullptr;
  eng::ui::Button* btnComplete = nullptr;
  MissionInfo* missionInfo = nullptr;
  eng::tw::Tween tweener;
  bool refreshX = false;  // the next SetData slides the card in
};

class MissionWindow final : public BaseWindowWrapper<MissionWindow> {
public:
  MissionWindow() = default;
  MissionWindow(const MissionWindow& other) : BaseWindowWrapper(other) {}

  // One row per slot, reusing the rows made before; nothing while a card slides out.
  void RefreshList();
  void SlideOutDone();

  bool InAnim() const { return inAnim; }
  const std::vector<std::unique_ptr<MissionView>>& ViewList() const { return viewList; }

protected:
  void InitCtrl() override;
  void OnPreOpen() override { RefreshList(); }
  void RefreshTexts() override;
  void InitMsg() override;
  void ClearMsg() override;

private:
  void OnCloseClick();
  void OnMissionValueChange(MsgArgs& args);
  void OnMissionComplete(MsgArgs& args);  // [0] int: the slot collected

  static const ClickListener<MissionWindow> kListeners[];
  MsgSubscriptions m_msgs;

  bool inAnim = false;
  eng::ui::Button* btnClose = nullptr;
  eng::GameObject* missionTemplate = nullptr;
  std::vector<std::unique_ptr<MissionView>> viewList;
};
