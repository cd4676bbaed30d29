// Loads the data tables into their row classes' caches. RefDataMgr::Init is the start-up load: the 16
// tables one after another, while the loading state is on and before the managers start.
#pragma once

#include "game/core/CoDelegator.h"
#include "game/core/LocalAssetMgr.h"
#include "game/core/Singleton.h"
#include "game/data/D2TableMgr.h"
#include "game/data/RefCache.h"
#include "game/data/RefLanguage.h"
#include "game/data/RefTables.h"

#include "engine/core/Log.h"
#include "engine/scene/Routine.h"

template <class... Rows>
struct RowClassList {
  // Calls visit.template operator()<Row>() for each row class, in order.
  template <class Visit>
  static void ForEach(Visit&& visit) {
    (visit.template operator()<Rows>(), ...);
  }
};

// The start-up tables, in load order.
using StartupTables = RowClassList<RefFloor, RefProduct, RefUnits, RefWorld, RefMap, RefCEO, RefCEOSkill, RefBoost,
                                   RefShop, RefMission, RefSpin, RefUpgrade, RefAchievement, RefTipGift,
                                   RefTipGuide, RefTipNews>;
// Every table the game has a row class for.
using AllTables = RowClassList<RefFloor, RefProduct, RefUnits, RefWorld, RefMap, RefCEO, RefCEOSkill, RefBoost,
                               RefShop, RefMission, RefSpin, RefUpgrade, RefAchievement, RefTipGift, RefTipGuide,
                               RefTipNews, RefLanguage, RefSign, RefTask>;

template <class T>
class BaseRefDataMgr : public Singleton<T> {
public:
  // Table loads started and not yet finished, over every table of this manager.
  static inline int pendings = 0;

  // Loads one table; ends when no load of this manager is pending.
  template <class TKey, class TValue>
  static eng::Routine Co_LoadGeneric(RefCache<TKey, TValue>& cacheMap) {
    Load(cacheMap);
    while (pendings > 0) co_await eng::NextFrame{};
  }

  // Starts loading one table without waiting for it.
  template <class TKey, class TValue>
  static void LoadGeneric(RefCache<TKey, TValue>& cacheMap) {
    eng::log::info("LoadTable:<" + D2TableMgr::TableName<TValue>() + "> start ...");
    Load(cacheMap);
  }

private:
  // The resource arrives in the callback before Load_RefData returns; a missing one is an empty table.
  template <class TKey, class TValue>
  static void Load(RefCache<TKey, TValue>& cacheMap) {
    ++pendings;
    LocalAssetMgr::Instance().Load_RefData(D2TableMgr::TableName<TValue>(), [&cacheMap](const TextAsset* asset) {
      const ParsedTable parsed = D2TableMgr::LoadTable(asset, 2, 3);
      if (D2TableMgr::LoadByTable(cacheMap, parsed)) --pendings;
    });
  }
};

class RefDataMgr : public BaseRefDataMgr<RefDataMgr> {
public:
  // The start-up load, run by Launch through CoDelegator.
  eng::Routine Init();
  // Nothing to prepare before the tables: kept so that start-up calls read the same for every manager.
  void InitBasic() {}

  // Tests and the data check: every cache emptied, the language back to English.
  static void ClearAllTables();

private:
  friend class Singleton<RefDataMgr>;
  RefDataMgr() = default;
};
