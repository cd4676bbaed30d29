// The enabled instances of one render component type, in the order they were enabled. Adding and removing
// cost the same however many there are: a removal leaves a hole that the next read of the list closes, or
// the removal itself once holes are half the list (headless nothing reads it, and pooled objects come and
// go by the thousand).
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace eng::render {

// Where an item stands in its Enabled list. A copy of an item is not in the list, so a copy starts empty.
class EnabledSlot {
public:
  EnabledSlot() = default;
  EnabledSlot(const EnabledSlot&) {}
  EnabledSlot& operator=(const EnabledSlot&) { return *this; }

private:
  template <class T>
  friend class Enabled;
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
  std::size_t at = kNone;
};

// T keeps an EnabledSlot named enabledSlot_ and befriends Enabled<T>.
template <class T>
class Enabled {
public:
  static const std::vector<T*>& list() {
    State& s = state();
    if (s.holes > 0) closeHoles(s);
    return s.items;
  }
  static void add(T* item) {
    State& s = state();
    EnabledSlot& slot = item->enabledSlot_;
    if (slot.at != EnabledSlot::kNone) return;
    slot.at = s.items.size();
    s.items.push_back(item);
  }
  static void remove(T* item) {
    State& s = state();
    EnabledSlot& slot = item->enabledSlot_;
    if (slot.at == EnabledSlot::kNone) return;
    s.items[slot.at] = nullptr;
    slot.at = EnabledSlot::kNone;
    if (++s.holes * 2 > s.items.size()) closeHoles(s);
  }

private:
  struct State {
    std::vector<T*> items;
    std::size_t holes = 0;
  };
  static void closeHoles(State& s) {
    std::erase(s.items, nullptr);
    for (std::size_t i = 0; i < s.items.size(); ++i) s.items[i]->enabledSlot_.at = i;
    s.holes = 0;
  }
  static State& state() {
    static State s;
    return s;
  }
};

} // namespace eng::render
