/*
 * Each static call forwards to the one shared instance, whose inherited startRoutine and
 * stopRoutine do the work.
 */
#include "game/core/CoDelegator.h"

eng::RoutineHandle CoDelegator::Coroutine(eng::Routine routine, std::string name) {
  return Instance().startRoutine(std::move(routine), std::move(name));
}

void CoDelegator::StopCoroutineEx(const eng::RoutineHandle& handle) { Instance().stopRoutine(handle); }

void CoDelegator::StopCoroutineEx(std::string_view name) { Instance().stopRoutine(name); }
