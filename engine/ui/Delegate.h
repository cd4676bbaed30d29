// Listeners with identity, so that a window can remove exactly the listener it added: two delegates are
// equal when they call the same member function on the same object; a delegate made from a plain
// callable is equal only to its own copies.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <utility>
#include <vector>

namespace eng::ui {

template <class Signature>
class Delegate;

template <class... A>
class Delegate<void(A...)> {
public:
  Delegate() = default;
  template <class F, class = std::enable_if_t<std::is_invocable_v<F&, A...> && !std::is_same_v<std::decay_t<F>, Delegate>>>
  Delegate(F callable) : call_(std::move(callable)), target_(nullptr), id_(nextId()) {}  // NOLINT: implicit on purpose

  template <class T>
  static Delegate bind(T* object, void (T::*member)(A...)) {
    Delegate d;
    d.call_ = [object, member](A... args) { (object->*member)(std::forward<A>(args)...); };
    d.target_ = object;
    static_assert(sizeof(member) <= sizeof(d.memberBytes_));
    std::memcpy(d.memberBytes_.data(), &member, sizeof(member));
    return d;
  }

  void operator()(A... args) const {
    if (call_) call_(std::forward<A>(args)...);
  }
  explicit operator bool() const { return static_cast<bool>(call_); }
  friend bool operator==(const Delegate& a, const Delegate& b) {
    return a.target_ == b.target_ && a.id_ == b.id_ && a.memberBytes_ == b.memberBytes_;
  }

private:
  static std::uint64_t nextId() {
    static std::uint64_t id = 0;
    return ++id;
  }
  std::function<void(A...)> call_;
  const void* target_ = nullptr;
  std::uint64_t id_ = 0;
  std::array<unsigned char, 2 * sizeof(void*)> memberBytes_{};
};

// A list of listeners. Invoking runs over a copy, so listeners may add or remove listeners.
template <class... A>
class Event {
public:
  using Listener = Delegate<void(A...)>;
  void add(Listener listener) { listeners_.push_back(std::move(listener)); }
  void remove(const Listener& listener) {
    const auto it = std::find(listeners_.begin(), listeners_.end(), listener);
    if (it != listeners_.end()) listeners_.erase(it);
  }
  void removeAll() { listeners_.clear(); }
  std::size_t count() const { return listeners_.size(); }
  void invoke(A... args) const {
    const auto snapshot = listeners_;
    for (const Listener& l : snapshot) l(args...);
  }

private:
  std::vector<Listener> listeners_;
};

} // namespace eng::ui
