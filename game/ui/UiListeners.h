// A window's or panel's button listeners, each listed once in a table, added and removed together: what one
// open adds, the matching close takes away. Its message handlers are listed in a MsgSubscriptions.
#pragma once

#include "engine/ui/Widgets.h"

#include <cstddef>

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
