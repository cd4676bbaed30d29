// The windows of the coarse game states: the loading window while the start-up reads the tables, and
// the windows of the battle and game-over states (states the game never switches to).
#pragma once

#include "game/core/MsgSubscriptions.h"
#include "game/core/Send.h"
#include "game/ui/BaseWindow.h"

namespace eng::ui {
class Image;
class Text;
} // namespace eng::ui

// Shows the start-up's progress (LoadingProgress, a float from 0 to 1) as a bar and a percentage.
class LoadingWindow final : public BaseWindowWrapper<LoadingWindow> {
public:
  using BaseWindowWrapper::BaseWindowWrapper;

  float Progress() const { return progress; }

protected:
  void InitCtrl() override;
  void OnPreOpen() override;
  void RefreshTexts() override { Refresh(); }
  void InitMsg() override;
  void ClearMsg() override;

private:
  void OnLoadingProgress(MsgArgs& args);
  void Refresh();

  eng::ui::Image* imgFill = nullptr;
  eng::ui::Text* txtProgress = nullptr;
  float progress = 0.0f;
  MsgSubscriptions m_msgs;
};

class BattleWindow final : public BaseWindowWrapper<BattleWindow> {
public:
  using BaseWindowWrapper::BaseWindowWrapper;
};

class GameOverWindow final : public BaseWindowWrapper<GameOverWindow> {
public:
  using BaseWindowWrapper::BaseWindowWrapper;
};
