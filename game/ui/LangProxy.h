// Keeps the text of its object in the player's language: shows its key's text at creation and again on
// every language change. Named "LangProxy" in templates, with an optional "key" (empty: the object's own
// text is the key).
#pragma once

#include "game/core/MsgSubscriptions.h"
#include "game/core/Send.h"

#include "engine/scene/Component.h"

#include <string>

namespace eng::ui {
class Text;
} // namespace eng::ui

class LangProxy : public eng::Component {
public:
  LangProxy() = default;
  LangProxy(const LangProxy& other) : eng::Component(other), key(other.key) {}

  void OnLangChange(MsgArgs& objs);
  void load(const eng::Json& fields) override;

  std::string key;
  std::string langKey;  // the key shown

protected:
  void onCreate() override;
  // The bus holds this proxy; a proxy that goes away with its window must not be called again.
  void onDestroy() override;

private:
  void Show();
  eng::ui::Text* txt = nullptr;
  MsgSubscriptions m_msgs;  // a copy listens on its own
};
