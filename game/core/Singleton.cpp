#include "game/core/Singleton.h"

#include <vector>

namespace {

std::vector<void (*)()>& resets() {
  static std::vector<void (*)()> list;
  return list;
}

} // namespace

void ISingleton::RegisterReset(void (*reset)()) { resets().push_back(reset); }

void ISingleton::ResetAll() {
  // Newest first: a manager made later may refer to one made earlier, never the other way round.
  std::vector<void (*)()> list;
  list.swap(resets());
  for (auto it = list.rbegin(); it != list.rend(); ++it) (*it)();
}
