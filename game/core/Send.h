// The game's synchronous message bus. SendMsg calls every handler registered for a kind, in registration
// order, over a snapshot of the list, before it returns. Handlers are identified by target and method,
// so that registering twice does nothing and unregistering pairs up with registering.
#pragma once

#include "engine/core/Log.h"
#include "engine/core/TypeName.h"
#include "game/core/SendType.h"
#include "game/core/Singleton.h"

#include <algorithm>
#include <any>
#include <array>
#include <cstring>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <typeindex>
#include <vector>

// The argument array of a message; every handler of one dispatch gets the same array.
using MsgArgs = std::vector<std::any>;

class BroadcastCallBack {
public:
  template <class T>
  BroadcastCallBack(T* target, void (T::*method)(MsgArgs&)) : target_(target), type_(typeid(T)) {
    static_assert(sizeof(method) <= sizeof(method_), "member function pointer larger than expected");
    std::memcpy(method_.data(), &method, sizeof(method));
    call_ = &CallMember<T>;
  }

  // A handler that is a plain function; its identity is the function.
  explicit BroadcastCallBack(void (*function)(MsgArgs&)) : target_(nullptr), type_(typeid(void)) {
    std::memcpy(method_.data(), &function, sizeof(function));
    call_ = &CallFunction;
  }

  void operator()(MsgArgs& args) const { call_(*this, args); }
  const void* target() const { return target_; }

  friend bool operator==(const BroadcastCallBack& a, const BroadcastCallBack& b) {
    return a.target_ == b.target_ && a.type_ == b.type_ && a.method_ == b.method_;
  }

private:
  // The call reads the method back from its bytes, so that a handler is a few words that copy freely: every
  // message copies the list of its handlers.
  template <class T>
  static void CallMember(const BroadcastCallBack& self, MsgArgs& args) {
    void (T::*method)(MsgArgs&);
    std::memcpy(&method, self.method_.data(), sizeof(method));
    (static_cast<T*>(const_cast<void*>(self.target_))->*method)(args);
  }
  static void CallFunction(const BroadcastCallBack& self, MsgArgs& args) {
    void (*function)(MsgArgs&);
    std::memcpy(&function, self.method_.data(), sizeof(function));
    function(args);
  }

  const void* target_;
  std::type_index type_;
  std::array<unsigned char, 2 * sizeof(void*)> method_{};
  void (*call_)(const BroadcastCallBack&, MsgArgs&);
};

template <class T, class K>
class BaseSend : public Singleton<K> {
public:
  void BaseRegisterMsg(T type, const BroadcastCallBack& callback) {
    auto& list = broadcastTable[type];
    if (std::find(list.begin(), list.end(), callback) == list.end()) list.push_back(callback);
  }

  void BaseUnregisterMsg(T type, const BroadcastCallBack& callback) {
    const auto it = broadcastTable.find(type);
    if (it == broadcastTable.end()) return;
    auto& list = it->second;
    const auto at = std::find(list.begin(), list.end(), callback);
    if (at != list.end()) list.erase(at);
  }

  // A failing handler ends the dispatch and its failure reaches the sender.
  void BaseSendMsg(T type, MsgArgs& args) {
    const auto it = broadcastTable.find(type);
    if (it == broadcastTable.end() || it->second.empty()) return;
    // One snapshot list per depth of messages sent from handlers, kept for the next message.
    if (depth == snapshots.size()) snapshots.emplace_back();
    std::vector<BroadcastCallBack>& snapshot = snapshots[depth];
    snapshot.assign(it->second.begin(), it->second.end());
    struct Nested {
      std::size_t& depth;
      explicit Nested(std::size_t& d) : depth(d) { ++depth; }
      ~Nested() { --depth; }
    } nested(depth);
    for (const BroadcastCallBack& handler : snapshot) handler(args);
  }

  std::size_t HandlerCount(T type) const {
    const auto it = broadcastTable.find(type);
    return it == broadcastTable.end() ? 0 : it->second.size();
  }

protected:
  std::map<T, std::vector<BroadcastCallBack>> broadcastTable;

private:
  std::deque<std::vector<BroadcastCallBack>> snapshots;  // a deque: a deeper one leaves the others in place
  std::size_t depth = 0;
};

class Send : public BaseSend<SendType, Send> {
public:
  static void SendMsg(SendType type, MsgArgs args = {}) { Instance().BaseSendMsg(type, args); }
  static void SendMsg(SendType type, MsgArgs& args) { Instance().BaseSendMsg(type, args); }
  static void RegisterMsg(SendType type, const BroadcastCallBack& callback) {
    Instance().BaseRegisterMsg(type, callback);
  }
  static void UnregisterMsg(SendType type, const BroadcastCallBack& callback) {
    Instance().BaseUnregisterMsg(type, callback);
  }

private:
  friend class Singleton<Send>;
  Send() = default;
};

// Reads argument `index` of a message as T. A missing or mistyped argument is logged against the handler
// and answers null, so that the handler can return instead of failing.
template <class T>
const T* MsgArg(const MsgArgs& args, std::size_t index, std::string_view handler) {
  if (index < args.size())
    if (const T* value = std::any_cast<T>(&args[index])) return value;
  eng::log::error(std::string(handler) + ": message argument " + std::to_string(index) +
                  (index < args.size() ? " is not a " : " is missing, expected a ") + eng::fullTypeName<T>());
  return nullptr;
}
