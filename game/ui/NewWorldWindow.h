// The portal to the next factory: it opens with the portal scene and asks for one complete factory. A
// marker ticks when the first factory of the world is complete; until then "Enter" stays shut under its
// grey cover. Entering closes the portal and moves on to the next factory.
#pragma once

#include "game/core/MsgSubscriptions.h"
#include "game/core/Send.h"
#include "game/ui/BaseWindow.h"
#include "game/ui/UiListeners.h"

#include <vector>

namespace eng {
class GameObject;
} // namespace eng
namespace eng::ui {
class Button;
class Text;
} // namespace eng::ui

// One condition marker of the portal, cloned from the hidden "pointBg" row.
class NewWorldPoint {
public:
  explicit NewWorldPoint(eng::GameObject& itemGO);
  void Show(bool achieve);  // the tick iff achieved; the marker shown
  void Clear();             // the marker hidden

  eng::GameObject& ItemGO() const { return *itemGO; }
  bool Ticked() const;

private:
  eng::GameObject* itemGO;
  eng::GameObject* imgYes;
};

class NewWorldWindow final : public BaseWindowWrapper<NewWorldWindow> {
public:
  static constexpr int FACTORIES_TO_ENTER = 1;

  using BaseWindowWrapper::BaseWindowWrapper;

  void RefreshNewWorld();

  bool IsShut() const { return !complete; }  // "Enter" is under its grey cover
  const std::vector<NewWorldPoint>& Points() const { return pointList; }

protected:
  void InitCtrl() override;
  void OnPreOpen() override { RefreshNewWorld(); }
  void RefreshTexts() override { RefreshNewWorld(); }
  void InitMsg() override;
  void ClearMsg() override;

private:
  void OnRefreshNewWorld(MsgArgs& args);
  void OnBtnEnterClick();
  NewWorldPoint* GetPoint(std::size_t index);

  static const ClickListener<NewWorldWindow> kListeners[];

  eng::ui::Text* txtDesc = nullptr;
  eng::ui::Button* btnEnter = nullptr;
  eng::GameObject* imgUnActive = nullptr;
  eng::GameObject* pointTemplate = nullptr;
  std::vector<NewWorldPoint> pointList;
  bool complete = false;
  MsgSubscriptions m_msgs;
};
