#include "game/data/RefDataMgr.h"

#include "game/core/Send.h"

#include <vector>

eng::Routine RefDataMgr::Init() {
  eng::log::info("RefDataMgr Init Start!!!");
  std::vector<eng::Routine> tableRoutines;
  StartupTables::ForEach([&]<class Row>() { tableRoutines.push_back(Co_LoadGeneric(Row::cacheMap)); });
  const float total = static_cast<float>(tableRoutines.size());
  float loaded = 0.0f;
  for (eng::Routine& routine : tableRoutines) {
    // Started in its own statement: g++ 12 mishandles temporaries inside a co_await expression.
    const eng::RoutineHandle table = CoDelegator::Coroutine(std::move(routine));
    co_await table;
    loaded += 1.0f;
    Send::SendMsg(SendType::LoadingProgress, {std::any(loaded / total)});
    // One table a frame, so that the loading window shows how far the start-up has come.
    co_await eng::NextFrame{};
  }
  eng::log::info("RefDataMgr Init End!!!");
}

void RefDataMgr::ClearAllTables() {
  AllTables::ForEach([]<class Row>() { Row::cacheMap.clear(); });
  RefLanguage::Reset();
}
