#include "game/data/LangProxy.h"

#include "game/data/RefLanguage.h"

LangProxy::~LangProxy() {
  // The bus holds a pointer to this proxy; a text object that goes away must not be called again.
  if (txt_) Send::UnregisterMsg(SendType::LangChange, BroadcastCallBack(this, &LangProxy::OnLangChange));
}

void LangProxy::OnCreate(LangText* txt) {
  txt_ = txt;
  if (!txt_) return;
  langKey = key.empty() ? txt_->GetText() : key;
  Show();
  Send::RegisterMsg(SendType::LangChange, BroadcastCallBack(this, &LangProxy::OnLangChange));
}

void LangProxy::OnLangChange(MsgArgs&) { Show(); }

void LangProxy::Show() {
  if (txt_) txt_->SetText(RefLanguage::GetValueParam(langKey, {}));
}
