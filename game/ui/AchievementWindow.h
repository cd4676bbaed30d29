// The achievement list: a scrolled, recycling list of the achievements of the current world and the ones
// after it, each with its count, bar and profit bonus; collecting one shows the bonus its world gains in a
// completion panel.
//
//   AchievementView     one recycled row (a component the list's cells carry)
//   AchievementWindow   the list, filled once the window has opened, and the completion panel
#pragma once

#include "game/data/Enums.h"
#include "game/ui/BaseWindow.h"
#include "game/ui/UiListeners.h"

#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"

#include <vector>

namespace eng {
class GameObject;
} // namespace eng
namespace eng::ui {
class Button;
class Image;
class RecyclingList;
class ScrollArea;
class Text;
} // namespace eng::ui

class AchievementData;

class AchievementView final : public eng::Component {
public:
  AchievementView() = default;
  // A cell copied with its row keeps nothing of the row it copies: it finds its own controls.
  AchievementView(const AchievementView& other) : eng::Component(other) {}

  void SetData(AchievementData* item);
  void Refresh();
  void ClearData();

  AchievementData* Data() const { return data; }
  ::FactoryType FactoryType() const { return factoryType; }

private:
  void Init();  // the controls and the collect listener, the first time only
  // Collects a complete achievement and shows what its world gains; anything else is refused with the
  // model's reason.
  void OnCompleteClick();

  static const ClickListener<AchievementView> kListeners[];

  bool initDone = false;
  eng::ui::Text* txtReward = nullptr;
  eng::ui::Text* txtDesc = nullptr;
  eng::ui::Text* txtFill = nullptr;
  eng::ui::Image* imgFill = nullptr;
  eng::GameObject* imgComplete = nullptr;
  eng::ui::Button* btnComplete = nullptr;
  eng::GameObject* unActive = nullptr;
  AchievementData* data = nullptr;
  int achievementID = 0;  // the Index drawn last
  SystemLanguage shownLanguage = SystemLanguage::English;  // the language of its texts
  ::FactoryType factoryType = ::FactoryType::IceCreamMachine;
};

class AchievementWindow final : public BaseWindowWrapper<AchievementWindow> {
public:
  AchievementWindow() = default;
  AchievementWindow(const AchievementWindow& other) : BaseWindowWrapper(other) {}

  // "Reward: IceCreamMachine profit X0.5" on the completion panel, which shows; the rows are redrawn.
  void ShowComplete(::FactoryType factoryType, float profit);

  const std::vector<AchievementData*>& DataList() const { return dataList; }
  eng::ui::RecyclingList* List() const { return circularScroll; }

protected:
  void InitCtrl() override;
  void OnOpen() override;
  void InitMsg() override;
  void ClearMsg() override;
  void RefreshTexts() override;

private:
  void ShowCompleteText();
  void OnCloseClick();
  // Hides the completion panel and asks for an interstitial advertisement; nothing waits for it.
  void OnOKClick();
  void FillCell(eng::GameObject& cell, int ID);
  eng::Routine ScrollToTopNextFrame();

  static const ClickListener<AchievementWindow> kListeners[];

  eng::ui::Button* btnClose = nullptr;
  eng::GameObject* achievementTemplate = nullptr;
  eng::ui::RecyclingList* circularScroll = nullptr;
  eng::ui::ScrollArea* SR = nullptr;
  std::vector<AchievementData*> dataList;
  eng::GameObject* completePanel = nullptr;
  eng::ui::Text* txtTip = nullptr;
  eng::ui::Button* btnOK = nullptr;
  ::FactoryType completeType = ::FactoryType::IceCreamMachine;  // what the completion panel shows
  float completeProfit = 0.0f;
};
