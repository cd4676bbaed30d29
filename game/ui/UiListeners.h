// A window's or panel's message handlers and button listeners, each listed once in a table, added and
// removed together: what one open adds, the matching close takes away.
#pragma once

#include "game/core/Send.h"

#include "engine/ui/Widgets.h"

#include <cstddef>

template <class T>
struct MsgHandler {
  SendType type;
  void (T::*method)(MsgArgs&);
};

template <class T, std::size_t N>
void RegisterMsgs(T* target, const MsgHandler<T> (&handlers)[N]) {
  for (const MsgHandler<T>& h : handlers) Send::RegisterMsg(h.type, BroadcastCallBack(target, h.method));
}

template <class T, std::size_t N>
void UnregisterMsgs(T* target, const MsgHandler<T> (&handlers)[N]) {
  for (const MsgHandler<T>& h : handlers) Send::UnregisterMsg(h.type, BroadcastCallBack(target, h.method));
}

// A button field of T and the method its click calls; a button the template lacks is skipped. Adding
// twice leaves one listener, as registering a message handler twice does.
template <class T>
struct ClickListener {
  eng::ui::Button* T::*button;
  void (T::*method)();
};

template <class T, std::size_t N>
void AddClickListeners(T* target, const ClickListener<T> (&listeners)[N]) {
  for (const ClickListener<T>& l : listeners)
    if (eng::ui::Button* button = target->*l.button) {
      const auto listener = eng::ui::Delegate<void()>::bind(target, l.method);
      button->onClick.remove(listener);
      button->onClick.add(listener);
    }
}

template <class T, std::size_t N>
void RemoveClickListeners(T* target, const ClickListener<T> (&listeners)[N]) {
  for (const ClickListener<T>& l : listeners)
    if (eng::ui::Button* button = target->*l.button)
      button->onClick.remove(eng::ui::Delegate<void()>::bind(target, l.method));
}
