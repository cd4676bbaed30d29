#include "game/data/RefDataMgr.h"

#include <vector>

eng::Routine RefDataMgr::Init() {
  eng::log::info("RefDataMgr Init Start!!!");
  std::vector<eng::Routine> tableRoutines;
  StartupTables::ForEach([&]<class Row>() { tableRoutines.push_back(Co_LoadGeneric(Row::cacheMap)); });
  for (eng::Routine& routine : tableRoutines) co_await CoDelegator::Coroutine(std::move(routine));
  eng::log::info("RefDataMgr Init End!!!");
}

void RefDataMgr::ClearAllTables() {
  AllTables::ForEach([]<class Row>() { Row::cacheMap.clear(); });
  RefLanguage::Reset();
}
