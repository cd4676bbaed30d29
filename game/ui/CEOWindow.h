// The CEO windows: the list of every CEO with the random hire, and the window of one hired CEO. The
// numbers come from the CEO model; a refused hire or level-up says why in the message banner.
//
//   CEOSkillText       a CEO's skills as the player reads them, one line a skill
//   CEOView            one row of the list: portrait, level, name, skills and the level-up price
//   CEOWindow          every CEO in table order, and the hire area while some CEO is not hired
//   CEOUpgradeWindow   one CEO, opened from its portrait on the HUD, and its next level
#pragma once

#include "game/core/MsgSubscriptions.h"
#include "game/ui/BaseWindow.h"
#include "game/ui/UiListeners.h"

#include <memory>
#include <string>
#include <vector>

namespace eng {
class GameObject;
} // namespace eng
namespace eng::ui {
class Button;
class GridLayout;
class Image;
class Text;
class UiTransform;
} // namespace eng::ui

class CEOInfo;

// Each skill's text filled with its amount at the CEO's level: "+10" (a percentage) or "+4" (minutes
// away), a cut without the "+"; the lines joined with "\n".
std::string CEOSkillText(const CEOInfo& info);

class CEOView {
public:
  explicit CEOView(eng::GameObject& row);
  CEOView(const CEOView&) = delete;
  CEOView& operator=(const CEOView&) = delete;

  void SetData(CEOInfo& info);
  void Clear();  // hidden
  void Refresh();

  eng::GameObject& ItemGO() const { return *go; }
  CEOInfo* Info() const { return ceoInfo; }

private:
  // A level for diamonds; "Not much diamonds" when they fall short.
  void OnUpgradeClick();

  static const ClickListener<CEOView> kListeners[];

  eng::GameObject* go;
  eng::ui::Image* imgIcon = nullptr;
  eng::ui::Text* txtLv = nullptr;
  eng::ui::Text* txtTitle = nullptr;
  eng::ui::Text* txtDesc = nullptr;
  eng::ui::Text* txtCost = nullptr;
  eng::ui::Button* btnUpgrade = nullptr;
  eng::GameObject* imgLock = nullptr;
  CEOInfo* ceoInfo = nullptr;
};

class CEOWindow final : public BaseWindowWrapper<CEOWindow> {
public:
  CEOWindow() = default;
  CEOWindow(const CEOWindow& other) : BaseWindowWrapper(other) {}

  // One row per CEO, the hire area and its price ("Free" for the first hire).
  void RefreshList();

  const std::vector<std::unique_ptr<CEOView>>& ViewList() const { return viewList; }

protected:
  void InitCtrl() override;
  void OnPreOpen() override { RefreshList(); }
  void RefreshTexts() override { RefreshList(); }
  void InitMsg() override;
  void ClearMsg() override;

private:
  void OnCloseClick();
  // Hires a random CEO when the model allows it; "Not much diamonds" when they fall short.
  void OnHireClick();
  void OnCEOUpgrade(MsgArgs& args);

  static const ClickListener<CEOWindow> kListeners[];

  eng::ui::Button* btnClose = nullptr;
  eng::GameObject* hire = nullptr;
  eng::ui::Text* txtHireCost = nullptr;
  eng::ui::Button* btnHire = nullptr;
  eng::GameObject* rowTemplate = nullptr;
  eng::ui::UiTransform* rowsRect = nullptr;    // the rows' parent, as high as its rows so that it scrolls
  eng::ui::GridLayout* rowsGrid = nullptr;
  std::vector<std::unique_ptr<CEOView>> viewList;
  MsgSubscriptions m_msgs;
};

class CEOUpgradeWindow final : public BaseWindowWrapper<CEOUpgradeWindow> {
public:
  CEOUpgradeWindow() = default;
  CEOUpgradeWindow(const CEOUpgradeWindow& other) : BaseWindowWrapper(other) {}

  // The CEO to show, handed over right after opening.
  void SetData(CEOInfo& info);
  void Refresh();

  CEOInfo* Info() const { return ceoInfo; }

protected:
  void InitCtrl() override;
  void InitMsg() override;
  void ClearMsg() override;
  void RefreshTexts() override { Refresh(); }

private:
  void OnCloseClick();
  // The next level for diamonds, below the top level; "Not much diamonds" when they fall short.
  void OnHireClick();

  static const ClickListener<CEOUpgradeWindow> kListeners[];

  eng::ui::Button* btnClose = nullptr;
  eng::ui::Text* txtTitle = nullptr;
  eng::ui::Image* imgIcon = nullptr;
  eng::ui::Text* txtDesc = nullptr;
  eng::ui::Text* txtSkillDesc = nullptr;
  eng::ui::Button* btnHire = nullptr;
  eng::ui::Text* txtCost = nullptr;
  CEOInfo* ceoInfo = nullptr;
};
