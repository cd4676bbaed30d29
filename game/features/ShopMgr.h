// The shop: time warps (seconds of the current income paid at once) and boost items (one more boost in
// stock, started at once), as a rule bought for diamonds. Both are consumables and can be bought again.
#pragma once

#include "game/core/MsgSubscriptions.h"
#include "game/core/Send.h"
#include "game/core/Singleton.h"
#include "game/data/RefTables.h"
#include "game/model/Refusal.h"

#include <map>
#include <memory>
#include <vector>

enum class ShopItemState : std::int32_t { InUse = 0, CanUse = 1, Lock = 2 };
enum class UnLockItemResult : std::int32_t { Unlocked = 0, Fail = 1, Success = 2 };

class ShopItemInfo {
public:
  explicit ShopItemInfo(const RefShop& row);

  void Refresh();
  bool CanUnLock() const;
  // The purchase: takes the price and grants the item; a boost item naming no boost takes nothing.
  void UnLock();
  UnLockItemResult TryUnLockItem();
  // Why Buy would refuse: a boost item naming no boost grants nothing; a price that cannot be paid
  // (not enough cash or diamonds; a task or an advertisement is no price the shop can take).
  Refusal BuyRefusal() const;
  // What a buy button does: the purchase unless BuyRefusal says no, with "Not much diamonds" for a
  // diamond price the player cannot pay. True when bought.
  bool Buy();

  const RefShop* refShop;
  ShopItemState itemState = ShopItemState::Lock;
};

class ShopMgr : public Singleton<ShopMgr> {
public:
  void Init();
  void Clear();
  void InitList();

  // The items of one type in table order; empty when the type has no rows.
  std::vector<ShopItemInfo*> GetTypeList(ItemType type) const;
  ShopItemInfo* GetItemInfo(int itemId) const;
  void TryUnLockItem(int itemId);

  int UseItemId() const;
  void SetUseItemId(int itemId);  // saved; sends UseItemChange

  std::map<ItemType, std::vector<std::unique_ptr<ShopItemInfo>>> itemInfoDic;

private:
  friend class Singleton<ShopMgr>;
  ShopMgr() = default;
  void OnUnLockItem(MsgArgs& args);
  void OnTaskComplete(MsgArgs& args);

  MsgSubscriptions m_msgs;
};
