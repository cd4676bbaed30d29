#include "game/data/RefDataMgr.h"

#include <vector>

eng::Routine RefDataMgr::Init() {
  eng::log::info("RefDataMgr Init Start!!!");
  std::vector<eng::Routine> tableRoutines;
  StartupTables::ForEach([&]<class Row>() { tableRoutines.push_back(Co_LoadGeneric(Row::cacheMap)); });
  // Each table is in its cache as its load returns, so the whole set loads within one frame: the first
  // interactive frame waits for no frame paced out per table.
  for (eng::Routine& routine : tableRoutines) {
    // Started in its own statement: g++ 12 mishandles temporaries inside a co_await expression.
    const eng::RoutineHandle table = CoDelegator::Coroutine(std::move(routine));
    co_await table;
  }
  eng::log::info("RefDataMgr Init End!!!");
}

void RefDataMgr::ClearAllTables() {
  AllTables::ForEach([]<class Row>() { Row::cacheMap.clear(); });
  RefLanguage::Reset();
}
