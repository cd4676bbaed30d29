// The rows of one table by key, kept in the order their keys were first stored (file order).
// Storing a key again replaces the row in its old place. Rows never move once stored.
#pragma once

#include <cstddef>
#include <deque>
#include <unordered_map>
#include <utility>

template <class K, class V>
class RefCache {
public:
  struct Entry {
    K key;
    V value;
  };

  const V* find(const K& key) const {
    const auto it = slots_.find(key);
    return it == slots_.end() ? nullptr : &entries_[it->second].value;
  }
  bool contains(const K& key) const { return slots_.count(key) != 0; }

  void put(K key, V value) {
    const auto it = slots_.find(key);
    if (it != slots_.end()) {
      entries_[it->second].value = std::move(value);
      return;
    }
    slots_.emplace(key, entries_.size());
    entries_.push_back(Entry{std::move(key), std::move(value)});
  }

  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }
  const Entry& front() const { return entries_.front(); }
  const Entry& back() const { return entries_.back(); }

  void clear() {
    entries_.clear();
    slots_.clear();
  }

private:
  std::deque<Entry> entries_;
  std::unordered_map<K, std::size_t> slots_;
};
