/*
 * Shows what a gift is worth and pays that sum when the sell button is clicked. OpenWindow stores
 * the gift, the factory and the reward, and Refresh draws them. Closing gives the gift back
 * through OnPreClose, whether or not it was sold.
 */
#include "game/ui/GoldItemWindow.h"

#include "game/core/Send.h"
#include "game/core/ToolMgr.h"
#include "game/core/UiSprites.h"
#include "game/core/Util.h"
#include "game/data/RefLanguage.h"
#include "game/data/RefTables.h"
#include "game/features/TipMgr.h"
#include "game/model/CurrencyMgr.h"
#include "game/services/AdManager.h"
#include "game/ui/WindowMgr.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"

const ClickListener<GoldItemWindow> GoldItemWindow::kListeners[] = {
    {&GoldItemWindow::btnSell, &GoldItemWindow::OnBtnSellClick},
};

void GoldItemWindow::InitCtrl() {
  const eng::GameObject* root = &gameObject();
  btnSell = Util::GetChildControl<eng::ui::Button>(root, "Root/btnOK");
  txtTitle = Util::GetChildControl<eng::ui::Text>(root, "Root/title/txtTitle");
  txtDesc = Util::GetChildControl<eng::ui::Text>(root, "Root/txtTip");
  txtCount = Util::GetChildControl<eng::ui::Text>(root, "Root/txtCount");
  imgIcon = Util::GetChildControl<eng::ui::Image>(root, "Root/iconGold");
}

void GoldItemWindow::InitMsg() { AddClickListeners(this, kListeners); }
void GoldItemWindow::ClearMsg() { RemoveClickListeners(this, kListeners); }

// A null gift is logged and opens nothing.
void GoldItemWindow::OpenWindow(TipGiftInfo* gift, int factory) {
  tipGiftInfo = gift;
  factoryID = factory;
  if (!gift) {
    eng::log::error("tipGiftInfo cant be null");
    return;
  }
  // Valued once here, so the amount Refresh shows is the amount OnBtnSellClick pays.
  reward = gift->GetRewardCount();
  WindowMgr::Instance().OpenWindow<GoldItemWindow>();
}

// The title, description and icon are written just for an IceCreamMachine factory with a gift at
// hand; the amount is written in every case.
void GoldItemWindow::Refresh() {
  const RefMap* map = RefMap::cacheMap.find(factoryID);
  if (map && map->FactoryType == FactoryType::IceCreamMachine && tipGiftInfo) {
    Util::SetTextFormat(txtTitle, RefLanguage::GetValue("TREASURE CHEST!"));
    if (txtDesc) txtDesc->setText(RefLanguage::GetValue("Great, we got a treasure chest. You can get a lot of money by selling it!"));
    Util::SetSprite(imgIcon, tipGiftInfo->GetIconStr(false, factoryID), UiSprites::Atlas, false);
  }
  if (txtCount) txtCount->setText(ToolMgr::Instance().ACNum(reward, false, 3));
}

void GoldItemWindow::OnBtnSellClick() {
  Send::SendMsg(SendType::ShowFlyCoin, {std::any(CurrencyType::Cash), std::any(transform().position()), std::any(10)});
  CurrencyMgr::Instance().AddCoin(reward);
  CloseWindow();
  VexaGames::AdManager::Instance().ShowInterstitialAD();
}

// The pointer is cleared after Recycle, so a second close finds null and does not recycle the same
// gift again.
void GoldItemWindow::OnPreClose() {
  if (tipGiftInfo) tipGiftInfo->Recycle();
  tipGiftInfo = nullptr;
}
