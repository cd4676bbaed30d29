// The statistics window: every lifetime statistic on its own row, its name and its value, kept up to date
// while the window is open. The settings window opens it by name, "StatsWindow".
#pragma once

#include "game/core/MsgSubscriptions.h"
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

class StatsWindow final : public BaseWindowWrapper<StatsWindow> {
public:
  StatsWindow() = default;
  StatsWindow(const StatsWindow& other) : BaseWindowWrapper(other) {}

  // One row per statistic, in the statistics' order ("row (1)" is the cash earned).
  void Refresh();

protected:
  void InitCtrl() override;
  void OnPreOpen() override { Refresh(); }
  void RefreshTexts() override { Refresh(); }
  void InitMsg() override;
  void ClearMsg() override;

private:
  struct Row {
    eng::ui::Text* name = nullptr;
    eng::ui::Text* value = nullptr;
  };

  void OnCloseClick();
  void OnStatsChange(MsgArgs& args);

  static const ClickListener<StatsWindow> kListeners[];

  eng::ui::Button* btnClose = nullptr;
  eng::GameObject* rowTemplate = nullptr;
  std::vector<Row> rows;
  MsgSubscriptions m_msgs;
};
