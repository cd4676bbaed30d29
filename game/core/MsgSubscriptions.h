// A manager's or a view's message handlers, each listed once: Listen registers them on the bus in the order
// given, and Clear (or the owner's destruction, as a member) takes every one of them back together, so that
// no owner leaves the bus holding a handler of a dead object.
#pragma once

#include "game/core/Send.h"

#include <initializer_list>
#include <type_traits>
#include <utility>
#include <vector>

class MsgSubscriptions {
public:
  template <class T>
  struct Handler {
    SendType type;
    void (T::*method)(MsgArgs&);
  };

  MsgSubscriptions() = default;
  // A copy of the owner (a window or view cloned from its template) is another owner: it listens on its own.
  MsgSubscriptions(const MsgSubscriptions&) {}
  MsgSubscriptions& operator=(const MsgSubscriptions&) = delete;
  ~MsgSubscriptions() { Clear(); }

  // Registers each handler of owner, in list order (the bus calls a kind's handlers in registration order).
  // A handler registered already keeps its place; one listed here before a new bus was made is registered
  // on the new one.
  template <class T>
  void Listen(T* owner, std::initializer_list<Handler<std::type_identity_t<T>>> handlers) {
    for (const auto& handler : handlers) Add(handler.type, BroadcastCallBack(owner, handler.method));
  }
  void Add(SendType type, const BroadcastCallBack& callback) {
    Send::RegisterMsg(type, callback);
    for (const auto& [listedType, listed] : listed_)
      if (listedType == type && listed == callback) return;
    listed_.emplace_back(type, callback);
  }

  // Unregisters every handler listed so far. Once the bus itself is gone there is nothing left to take back.
  void Clear() {
    if (Send::HasInstance())
      for (const auto& [type, callback] : listed_) Send::UnregisterMsg(type, callback);
    listed_.clear();
  }

  std::size_t Count() const { return listed_.size(); }

private:
  std::vector<std::pair<SendType, BroadcastCallBack>> listed_;
};
