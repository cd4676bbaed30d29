#include "game/ui/LangProxy.h"

#include "game/data/RefLanguage.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/JsonFields.h"
#include "engine/ui/Graphic.h"

void LangProxy::load(const eng::Json& fields) { key = eng::json::getString(fields, "key", key); }

void LangProxy::onCreate() {
  txt = gameObject().getComponent<eng::ui::Text>();
  if (!txt) return;
  langKey = key.empty() ? txt->text() : key;
  Show();
  m_msgs.Listen(this, {{SendType::LangChange, &LangProxy::OnLangChange}});
}

void LangProxy::onDestroy() { m_msgs.Clear(); }

void LangProxy::OnLangChange(MsgArgs&) { Show(); }

// The key's text in the current language, so that a language change shows on screen.
void LangProxy::Show() { txt->setText(RefLanguage::GetValueParam(langKey)); }
