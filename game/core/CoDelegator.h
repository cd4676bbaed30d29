// Runs waiting routines for code that is not itself a scene object. It lives on the Launch object, so a
// routine started here keeps running until it ends or is stopped, whoever started it.
#pragma once

#include "game/core/SingletonMonoBehavior.h"

#include <string>
#include <string_view>

class CoDelegator : public SingletonMonoBehavior<CoDelegator> {
public:
  static eng::RoutineHandle Coroutine(eng::Routine routine, std::string name = {});
  static void StopCoroutineEx(const eng::RoutineHandle& handle);
  static void StopCoroutineEx(std::string_view name);
};
