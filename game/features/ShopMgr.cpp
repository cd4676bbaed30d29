/*
 * Builds one item per shop table row, grouped by type, and carries out purchases. Buy checks
 * BuyRefusal and unlocks directly, while an item's TryUnLockItem sends a message that the manager
 * answers by looking the item up and testing its condition again. A completed task unlocks its
 * items without that test. Unlock flags and the id of the item in use live in the local save, and
 * Refresh derives itemState from them.
 */
#include "game/features/ShopMgr.h"

#include "game/core/LocalSave.h"
#include "game/core/SaveKeys.h"
#include "game/core/ToolMgr.h"
#include "game/features/MsgTip.h"
#include "game/model/BoostMgr.h"
#include "game/model/CurrencyMgr.h"
#include "game/model/FactoryMgr.h"

#include "engine/core/Log.h"

// ---- ShopItemInfo ---------------------------------------------------------------------------------

ShopItemInfo::ShopItemInfo(const RefShop& row) : refShop(&row) { Refresh(); }

void ShopItemInfo::Refresh() {
  itemState = LocalSave::GetBool(SaveKeys::WithId(SaveKeys::UnLockItemIdPrefix, refShop->ItemId), false)
                  ? ShopItemState::CanUse
                  : ShopItemState::Lock;
  // The item in use wins over the unlock flag, so this test has to come last.
  if (ShopMgr::Instance().UseItemId() == refShop->ItemId) itemState = ShopItemState::InUse;
}

bool ShopItemInfo::CanUnLock() const {
  switch (refShop->UnLockType) {
    case UnLockType::None: return true;
    case UnLockType::Gold: return refShop->Param <= CurrencyMgr::Instance().Gold();
    case UnLockType::Diamond: return refShop->Param <= CurrencyMgr::Instance().Diamond();
    case UnLockType::Task:
      // The game keeps no task list, so no task is ever complete.
      eng::log::error("taskinfo is null:" + std::to_string(refShop->Param));
      return false;
    default: eng::log::error("not define type:" + EnumName(refShop->UnLockType)); return false;
  }
}

// Does not test the balance itself. Callers check CanUnLock or BuyRefusal first, except
// OnTaskComplete, where the finished task is the condition.
void ShopItemInfo::UnLock() {
  // A boost item whose row names no boost must not take the price for nothing.
  if (refShop->ItemType == ItemType::Boost && !BoostMgr::Instance().GetInfo(refShop->Value)) {
    eng::log::error("BoostInfo is null!");
    return;
  }
  if (refShop->UnLockType == UnLockType::Diamond) CurrencyMgr::Instance().MinusDiamond(refShop->Param);
  if (refShop->ItemType == ItemType::Boost) {
    BoostMgr::Instance().AddBoost(refShop->Value, true, true);
    MsgTip::ShowLine({"Get {0} Boost!", {LangText::Arg::Key(refShop->Desc)}});
  } else if (refShop->ItemType == ItemType::TimeWarp) {
    // Value is a number of seconds here: an income of 200 per second and a Value of 3600 pay
    // 720,000.
    const double amount = FactoryMgr::Instance().FactorysPerSecondIncome * refShop->Value;
    CurrencyMgr::Instance().AddCoin(amount);
    MsgTip::ShowTip("Get {0} Cash!", {ToolMgr::Instance().ACNum(amount, false, 3)});
  } else {
    // Only the remaining item types get a saved flag. Boosts and time warps leave itemState as it
    // was, so a locked one stays Lock and TryUnLockItem accepts it again.
    LocalSave::SetBool(SaveKeys::WithId(SaveKeys::UnLockItemIdPrefix, refShop->ItemId), true);
    Refresh();
  }
  Send::SendMsg(SendType::UnLockItemSuccess, {std::any(itemState)});
}

UnLockItemResult ShopItemInfo::TryUnLockItem() {
  if (itemState != ShopItemState::Lock) return UnLockItemResult::Unlocked;
  if (!CanUnLock()) return UnLockItemResult::Fail;
  // Success means that the request was sent. The handler repeats the checks, and its outcome is
  // not returned here.
  Send::SendMsg(SendType::TryUnLockItem, {std::any(refShop->ItemId)});
  return UnLockItemResult::Success;
}

Refusal ShopItemInfo::BuyRefusal() const {
  // Tested before the price, so such a row reports NothingToGrant even to a player who could not
  // pay for it.
  if (refShop->ItemType == ItemType::Boost && !BoostMgr::Instance().GetInfo(refShop->Value))
    return Refusal::NothingToGrant;
  if (CanUnLock()) return Refusal::None;
  switch (refShop->UnLockType) {
    case UnLockType::Gold: return Refusal::NotEnoughCash;
    case UnLockType::Diamond: return Refusal::NotEnoughDiamonds;
    default: return Refusal::NotForSale;
  }
}

bool ShopItemInfo::Buy() {
  const Refusal refusal = BuyRefusal();
  if (refusal == Refusal::None) {
    UnLock();
    return true;
  }
  // Only a lack of diamonds is explained to the player; the other refusals just return false.
  if (refusal == Refusal::NotEnoughDiamonds) MsgTip::ShowTip("Not much diamonds");
  return false;
}

// ---- ShopMgr --------------------------------------------------------------------------------------

void ShopMgr::Init() {
  // The list comes before the subscriptions because both handlers search itemInfoDic.
  InitList();
  m_msgs.Listen(this, {
      {SendType::TryUnLockItem, &ShopMgr::OnUnLockItem},
      {SendType::TaskComplete, &ShopMgr::OnTaskComplete},
  });
}

void ShopMgr::Clear() { m_msgs.Clear(); }

void ShopMgr::InitList() {
  // Destroys the old items, so pointers obtained earlier from GetTypeList or GetItemInfo must not
  // be kept across this call. The new items hold the addresses of their table rows, which must
  // outlive them.
  itemInfoDic.clear();
  for (const auto& entry : RefShop::cacheMap)
    itemInfoDic[entry.value.ItemType].push_back(std::make_unique<ShopItemInfo>(entry.value));
}

std::vector<ShopItemInfo*> ShopMgr::GetTypeList(ItemType type) const {
  std::vector<ShopItemInfo*> list;
  if (const auto it = itemInfoDic.find(type); it != itemInfoDic.end())
    for (const auto& item : it->second) list.push_back(item.get());
  return list;
}

ShopItemInfo* ShopMgr::GetItemInfo(int itemId) const {
  // The table row supplies the type, so just one list has to be searched.
  const RefShop* row = RefShop::cacheMap.find(itemId);
  if (!row) return nullptr;
  for (ShopItemInfo* item : GetTypeList(row->ItemType))
    if (item->refShop->ItemId == itemId) return item;
  return nullptr;
}

void ShopMgr::TryUnLockItem(int itemId) {
  ShopItemInfo* item = GetItemInfo(itemId);
  if (!item) {
    eng::log::error("iteminfo is null:" + std::to_string(itemId));
    return;
  }
  if (!item->CanUnLock()) {
    eng::log::error("Condition is Fail:" + std::to_string(itemId));
    return;
  }
  item->UnLock();
}

int ShopMgr::UseItemId() const { return LocalSave::GetInt(SaveKeys::UseItemId, 0); }

void ShopMgr::SetUseItemId(int itemId) {
  LocalSave::SetInt(SaveKeys::UseItemId, itemId);
  Send::SendMsg(SendType::UseItemChange, {std::any(itemId)});
}

void ShopMgr::OnUnLockItem(MsgArgs& args) {
  if (const int* id = MsgArg<int>(args, 0, "ShopMgr.OnUnLockItem")) TryUnLockItem(*id);
}

void ShopMgr::OnTaskComplete(MsgArgs& args) {
  const int* taskId = MsgArg<int>(args, 0, "ShopMgr.OnTaskComplete");
  if (!taskId) return;
  // Calls UnLock directly because CanUnLock refuses every Task row. Several rows may name the same
  // task, and each of them is granted.
  for (const auto& [type, items] : itemInfoDic)
    for (const auto& item : items)
      if (item->refShop->UnLockType == UnLockType::Task && item->refShop->Param == *taskId) item->UnLock();
}
