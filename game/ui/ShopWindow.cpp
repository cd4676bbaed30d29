/*
 * Fills the shop with rows of items, grouped by type and stacked in one scrolling column.
 * RefreshList drives it: each group fetches its items, reuses or clones rows, hides the spare ones
 * and fits its height, and then LayoutGroups places the groups below one another. That order
 * matters because the positions are sums of the heights. Opening the window and the two item
 * messages all lead to RefreshList, while a purchase goes from a row's OnClick to
 * ShopItemInfo::Buy.
 */
#include "game/ui/ShopWindow.h"

#include "game/core/ToolMgr.h"
#include "game/core/Util.h"
#include "game/data/RefLanguage.h"
#include "game/features/ShopMgr.h"
#include "game/model/BoostMgr.h"
#include "game/model/CurrencyMgr.h"
#include "game/model/FactoryMgr.h"
#include "game/ui/GridRows.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/text/NumberFormat.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiTransform.h"
#include "engine/ui/Widgets.h"

#include <algorithm>
#include <string>

// ---- Rows ---------------------------------------------------------------------------------------------

GroupItemView::GroupItemView(eng::GameObject& go)
    : itemGO(&go), txtTitle(Util::GetChildControl<eng::ui::Text>(&go, "BG/txtCount")),
      imgIcon(Util::GetChildControl<eng::ui::Image>(&go, "BG/bg/icon (1)")),
      txtMul(Util::GetChildControl<eng::ui::Text>(&go, "BG/bg/txtMul")),
      button(Util::GetChildControl<eng::ui::Button>(&go, "BG/btnBuy")),
      txtCost(Util::GetChildControl<eng::ui::Text>(&go, "BG/btnBuy/txtCount")) {
  // The delegate holds this view's address, so a view must not move once built. The groups keep
  // pointers to their views, so a growing viewList leaves them in place.
  if (button) button->onClick.add(eng::ui::Delegate<void()>::bind(this, &GroupItemView::OnButtonClick));
  else eng::log::error("shop row " + go.name() + " has no BG/btnBuy: its item cannot be bought");
}

void GroupItemView::SetData(ShopItemInfo* item) {
  // The item is kept by pointer for a later OnClick and read at once, so it must not be null and
  // has to outlive its use by the row.
  itemInfo = item;
  itemGO->setName("item" + std::to_string(item->refShop->ItemId));
  if (txtCost) txtCost->setText(std::to_string(item->refShop->Param));
  Util::SetExpandActive(itemGO, true);
}

// Only hides the row; it stays in the group's list, and the next SetData shows it again.
void GroupItemView::Clear() { Util::SetExpandActive(itemGO, false); }

// False when no item has been set or Buy refuses; TimeWarpView relies on this before it sends its
// coins.
bool GroupItemView::OnClick() { return itemInfo && itemInfo->Buy(); }

void TimeWarpView::SetData(ShopItemInfo* item) {
  GroupItemView::SetData(item);
  // Value counts seconds of income here: at 200 a second, a Value of 3600 shows 720000. The figure
  // is worked out when the row is filled and stands until the next refresh.
  const double cash = FactoryMgr::Instance().FactorysPerSecondIncome * item->refShop->Value;
  if (txtTitle) txtTitle->setText(ToolMgr::Instance().ACNum(cash, false, 3));
  if (txtMul) txtMul->setText(RefLanguage::GetValue(item->refShop->Desc));
}

bool TimeWarpView::OnClick() {
  if (!GroupItemView::OnClick()) return false;
  Send::SendMsg(SendType::ShowFlyCoin, {std::any(CurrencyType::Cash), std::any(itemGO->transform().position()),
                                        std::any(FLY_COIN_COUNT)});
  return true;
}

void BoostView::SetData(ShopItemInfo* item) {
  GroupItemView::SetData(item);
  // For a boost, Value is the key of a BoostInfo and not a time. If none is found, the base call
  // has already set the cost and shown the row; only the title and the multiplier stay as they
  // were.
  const BoostInfo* boost = BoostMgr::Instance().GetInfo(item->refShop->Value);
  if (!boost) {
    eng::log::error("BoostInfo is null!");
    return;
  }
  if (txtTitle) txtTitle->setText(RefLanguage::GetValue(item->refShop->Desc));
  if (txtMul) txtMul->setText("x" + eng::text::toString(boost->refBoost.Multiple));
}

// ---- Groups -------------------------------------------------------------------------------------------

ShopGroupView::ShopGroupView(eng::GameObject& go, ItemType itemType)
    : itemGO(&go), type(itemType), itemTemplate(go.find("plane/item")) {
  if (itemTemplate) itemTemplate->setActive(false);
  else eng::log::error("shop group " + go.name() + " has no row template plane/item: it shows no items");
}

void ShopGroupView::RefreshList() {
  if (!itemTemplate) return;
  const std::vector<ShopItemInfo*> items = ShopMgr::Instance().GetTypeList(type);
  for (std::size_t i = 0; i < items.size(); ++i) {
    // Rows are added one at a time in order, so i never passes the size: with 2 rows and 3 items,
    // only i = 2 makes a clone.
    if (i == viewList.size()) {
      eng::GameObject& row = eng::GameObject::instantiate(*itemTemplate, itemTemplate->transform().parent());
      viewList.push_back(CreateView(row));
    }
    viewList[i]->SetData(items[i]);
  }
  // Surplus rows are hidden and kept: when 3 items shrink to 1, rows 1 and 2 are cleared.
  for (std::size_t i = items.size(); i < viewList.size(); ++i) viewList[i]->Clear();
  FitHeight(static_cast<int>(items.size()));
}

float ShopGroupView::Height() const {
  const auto* rect = itemGO->getComponent<eng::ui::UiTransform>();
  return rect ? rect->size().y : 0.0f;
}

void ShopGroupView::FitHeight(int rows) {
  // The template's parent is the plane that holds the rows. The template is used without a test,
  // which holds because RefreshList returns early when there is none.
  auto* plane = itemTemplate->transform().parent()->gameObject().getComponent<eng::ui::UiTransform>();
  const auto* grid = plane ? plane->gameObject().getComponent<eng::ui::GridLayout>() : nullptr;
  auto* group = itemGO->getComponent<eng::ui::UiTransform>();
  if (!grid || !group) {
    eng::log::error("shop group " + itemGO->name() + ": its plane needs a grid to size the group");
    return;
  }
  const int columns = grid->columnsFor(plane->size().x);
  // Rounds up to whole grid rows: 5 items in 2 columns give (5 + 1) / 2 = 3, and no items give 0.
  // The division needs at least one column.
  FitGridRows(plane, grid, (rows + columns - 1) / columns);
  // The group reaches down to the plane's lower edge: a plane at y = -80 and 300 high makes it
  // 380. The plane is measured after FitGridRows so that its new size counts.
  group->setHeight(-plane->anchoredPosition().y + plane->size().y);
}

// ---- Window -------------------------------------------------------------------------------------------

void ShopWindow::InitCtrl() {
  const eng::GameObject* root = &gameObject();
  groupParent = Util::GetChildControl<eng::ui::UiTransform>(root, "Root/Scroll/groups");
  // A group that is not found stays null, and RefreshList and LayoutGroups pass over it, so the
  // other one still works.
  if (eng::GameObject* group = root->find("Root/Scroll/groups/TimeWarp")) timeWarpGroup = std::make_unique<TimeWarpGroup>(*group);
  else eng::log::error("ShopWindow: no Root/Scroll/groups/TimeWarp; no time warp is offered");
  if (eng::GameObject* group = root->find("Root/Scroll/groups/Boost")) boostGroup = std::make_unique<BoostGroup>(*group);
  else eng::log::error("ShopWindow: no Root/Scroll/groups/Boost; no boost item is offered");
}

void ShopWindow::OnPreOpen() {
  if (groupParent) {
    // Starts at the top again; movement left over from the last scroll would otherwise carry the
    // column away.
    groupParent->setAnchoredPosition({0.0f, 0.0f});
    if (auto* scroll = Util::GetChildControl<eng::ui::ScrollArea>(&gameObject(), "Root/Scroll")) scroll->stopMovement();
  }
  RefreshList();
}

// The name is wrapped as a std::string because std::any gives a value back only under its exact
// type.
void ShopWindow::OnOpen() { Send::SendMsg(SendType::ShowTopClose, {std::any(std::string(WindowName()))}); }

void ShopWindow::InitMsg() {
  m_msgs.Listen(this, {
      {SendType::UseItemChange, &ShopWindow::OnRefreshList},
      {SendType::UnLockItemSuccess, &ShopWindow::OnRefreshList},
  });
}

void ShopWindow::ClearMsg() { m_msgs.Clear(); }

void ShopWindow::RefreshList() {
  if (timeWarpGroup) timeWarpGroup->RefreshList();
  if (boostGroup) boostGroup->RefreshList();
  LayoutGroups();
}

void ShopWindow::LayoutGroups() {
  if (!groupParent) return;
  float top = 0.0f;
  // The array order is the order on screen from top to bottom; a missing group leaves no gap.
  const ShopGroupView* groups[] = {timeWarpGroup.get(), boostGroup.get()};
  for (const ShopGroupView* group : groups) {
    if (!group) continue;
    // Y grows upwards, so lower groups get negative values. With heights 300 and 200 and a spacing
    // of 20, the groups sit at 0 and -320 and the column is 520 high.
    if (auto* rect = group->ItemGO().getComponent<eng::ui::UiTransform>()) rect->setAnchoredY(-top);
    top += group->Height() + GROUP_SPACING;
  }
  // Takes off the spacing added after the last group; without any group that would be negative, so
  // the height stops at 0.
  groupParent->setHeight(std::max(top - GROUP_SPACING, 0.0f));
}

void ShopWindow::OnRefreshList(MsgArgs&) { RefreshList(); }
