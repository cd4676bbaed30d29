// The enabled instances of one render component type, in the order they were enabled.
#pragma once

#include <algorithm>
#include <vector>

namespace eng::render {

template <class T>
class Enabled {
public:
  static std::vector<T*>& list() {
    static std::vector<T*> items;
    return items;
  }
  static void add(T* item) {
    if (std::find(list().begin(), list().end(), item) == list().end()) list().push_back(item);
  }
  static void remove(T* item) { std::erase(list(), item); }
};

} // namespace eng::render
