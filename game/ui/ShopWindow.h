// The shop: time warps and boost items as two groups of buy buttons in one scrolled content, one row per
// item of the shop table. The shop has no close button of its own: on opening it borrows the counters' one
// (TopDataWindow), which is drawn above it.
//
//   GroupItemView   one row: its title, the label on its picture, its price and its buy button
//   TimeWarpView    a time warp: the cash it pays at the current income and its length; coins fly on a buy
//   BoostView       a boost item: its length and its income factor
//   ShopGroupView   the rows of one item type, copied from the group's hidden row template, and the
//                   group's height, which follows its rows
//   ShopWindow      both groups stacked in the scrolled content, refreshed on opening and after a purchase
#pragma once

#include "game/core/MsgSubscriptions.h"
#include "game/core/Send.h"
#include "game/data/Enums.h"
#include "game/ui/BaseWindow.h"

#include <memory>
#include <vector>

class ShopItemInfo;

namespace eng {
class GameObject;
} // namespace eng
namespace eng::ui {
class Button;
class Image;
class Text;
class UiTransform;
} // namespace eng::ui

class GroupItemView {
public:
  // Finds the row's controls and wires its buy button to OnClick.
  explicit GroupItemView(eng::GameObject& itemGO);
  virtual ~GroupItemView() = default;
  GroupItemView(const GroupItemView&) = delete;
  GroupItemView& operator=(const GroupItemView&) = delete;

  // Shows the item; the row is named "item" + its id, so that a press can name it.
  virtual void SetData(ShopItemInfo* item);
  void Clear();  // hidden

  eng::GameObject& ItemGO() const { return *itemGO; }
  const ShopItemInfo* Item() const { return itemInfo; }

protected:
  // The buy button: the purchase when the price can be paid, "Not much diamonds" when diamonds lack.
  // True when bought.
  virtual bool OnClick();
  void OnButtonClick() { OnClick(); }

  eng::GameObject* itemGO;
  eng::ui::Text* txtTitle = nullptr;
  eng::ui::Image* imgIcon = nullptr;
  eng::ui::Text* txtMul = nullptr;
  eng::ui::Button* button = nullptr;
  eng::ui::Text* txtCost = nullptr;
  ShopItemInfo* itemInfo = nullptr;
};

class TimeWarpView final : public GroupItemView {
public:
  static constexpr int FLY_COIN_COUNT = 20;

  using GroupItemView::GroupItemView;
  void SetData(ShopItemInfo* item) override;

protected:
  bool OnClick() override;
};

class BoostView final : public GroupItemView {
public:
  using GroupItemView::GroupItemView;
  void SetData(ShopItemInfo* item) override;
};

class ShopGroupView {
public:
  // Finds the row template "plane/item" and hides it.
  ShopGroupView(eng::GameObject& groupGO, ItemType type);
  virtual ~ShopGroupView() = default;
  ShopGroupView(const ShopGroupView&) = delete;
  ShopGroupView& operator=(const ShopGroupView&) = delete;

  // One row per item of the group's type, reusing the rows made before and copying the template for
  // more; rows beyond the items hide. The group then takes the height of its rows.
  void RefreshList();
  float Height() const;

  eng::GameObject& ItemGO() const { return *itemGO; }
  const std::vector<std::unique_ptr<GroupItemView>>& Views() const { return viewList; }

protected:
  virtual std::unique_ptr<GroupItemView> CreateView(eng::GameObject& rowGO) const = 0;

private:
  // The plane as high as the lines of its grid that the rows fill; the group down to the plane's bottom.
  void FitHeight(int rows);

  eng::GameObject* itemGO;
  ItemType type;
  eng::GameObject* itemTemplate = nullptr;
  std::vector<std::unique_ptr<GroupItemView>> viewList;
};

class TimeWarpGroup final : public ShopGroupView {
public:
  explicit TimeWarpGroup(eng::GameObject& groupGO) : ShopGroupView(groupGO, ItemType::TimeWarp) {}

protected:
  std::unique_ptr<GroupItemView> CreateView(eng::GameObject& rowGO) const override {
    return std::make_unique<TimeWarpView>(rowGO);
  }
};

class BoostGroup final : public ShopGroupView {
public:
  explicit BoostGroup(eng::GameObject& groupGO) : ShopGroupView(groupGO, ItemType::Boost) {}

protected:
  std::unique_ptr<GroupItemView> CreateView(eng::GameObject& rowGO) const override {
    return std::make_unique<BoostView>(rowGO);
  }
};

class ShopWindow final : public BaseWindowWrapper<ShopWindow> {
public:
  static constexpr float GROUP_SPACING = 24.0f;  // canvas units between the two groups

  ShopWindow() = default;
  ShopWindow(const ShopWindow& other) : BaseWindowWrapper(other) {}

  // Both groups, then the content's height for them.
  void RefreshList();
  void RefreshTexts() override { RefreshList(); }  // the rows' texts come from the language table

  TimeWarpGroup* TimeWarp() const { return timeWarpGroup.get(); }
  BoostGroup* Boost() const { return boostGroup.get(); }

protected:
  void InitCtrl() override;
  void OnPreOpen() override;
  void OnOpen() override;
  void InitMsg() override;
  void ClearMsg() override;

private:
  void OnRefreshList(MsgArgs& args);
  // The groups one under the other from the content's top; the content as high as both.
  void LayoutGroups();

  MsgSubscriptions m_msgs;
  eng::ui::UiTransform* groupParent = nullptr;
  std::unique_ptr<TimeWarpGroup> timeWarpGroup;
  std::unique_ptr<BoostGroup> boostGroup;
};
