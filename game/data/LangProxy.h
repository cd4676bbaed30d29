// Keeps one text object in the player's language: shows its key's text and shows it again on LangChange.
// The text object is reached through LangText, which the UI toolkit's text component implements.
#pragma once

#include "game/core/Send.h"

#include <string>

class LangText {
public:
  virtual ~LangText() = default;
  virtual std::string GetText() const = 0;
  virtual void SetText(std::string text) = 0;
};

class LangProxy {
public:
  LangProxy() = default;
  LangProxy(const LangProxy&) = delete;
  LangProxy& operator=(const LangProxy&) = delete;
  ~LangProxy();

  // When the proxy's object is created; txt is its text object, null when it has none (then nothing happens).
  void OnCreate(LangText* txt);
  void OnLangChange(MsgArgs& objs);

  std::string key;      // set on the template; empty: the object's own text is the key
  std::string langKey;  // the key actually shown

private:
  void Show();
  LangText* txt_ = nullptr;
};
