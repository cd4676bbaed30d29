/*
 * Shows an advertisement that the network is already playing and follows it by polling. Present
 * records the kind and opens the window, then onUpdate asks the network each time whether it is
 * still showing, and either redraws the countdown or closes the window. The network holds the
 * playing state; the window keeps only the kind, which selects the texts. Closing runs in both
 * directions: the buttons and OnPreClose close the advertisement, and an advertisement that has
 * ended its showing closes the window.
 */
#include "game/ui/SimAdWindow.h"

#include "game/core/Util.h"
#include "game/data/RefLanguage.h"
#include "game/services/AdsHandler.h"
#include "game/ui/WindowMgr.h"

#include "engine/scene/GameObject.h"
#include "engine/text/Format.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"

#include <cmath>

namespace {

// Null until the ads handler exists, so callers test the result on each use instead of keeping it.
VexaGames::SimAdNetwork* Network() {
  return VexaGames::AdsHandler::HasInstance() ? VexaGames::AdsHandler::Instance().Network() : nullptr;
}

} // namespace

const ClickListener<SimAdWindow> SimAdWindow::kListeners[] = {
    {&SimAdWindow::btnClose, &SimAdWindow::OnBtnCloseClick},
    {&SimAdWindow::btnSkip, &SimAdWindow::OnBtnCloseClick},
};

void SimAdWindow::Install(VexaGames::SimAdNetwork& network) { network.SetScreen(&SimAdWindow::Present); }

bool SimAdWindow::Present(VexaGames::AdKind kind) {
  SimAdWindow* window = Instance();
  if (!window) return false;
  // Set before opening, because OnPreOpen picks the title and the skip text by it.
  window->kind = kind;
  WindowMgr::Instance().OpenWindow<SimAdWindow>();
  return window->HasOpen();
}

void SimAdWindow::InitCtrl() {
  const eng::GameObject* root = &gameObject();
  txtTitle = Util::GetChildControl<eng::ui::Text>(root, "Root/Timer/txtTitle");
  txtTime = Util::GetChildControl<eng::ui::Text>(root, "Root/Timer/txtTime");
  btnClose = Util::GetChildControl<eng::ui::Button>(root, "Root/btnClose");
  btnSkip = Util::GetChildControl<eng::ui::Button>(root, "Root/btnSkip");
  txtSkip = Util::GetChildControl<eng::ui::Text>(root, "Root/btnSkip/Text");
}

void SimAdWindow::OnPreOpen() {
  const bool rewarded = kind == VexaGames::AdKind::Rewarded;
  if (txtTitle) txtTitle->setText(RefLanguage::GetValue(rewarded ? "Rewarded advertisement" : "Advertisement"));
  if (txtSkip) txtSkip->setText(RefLanguage::GetValue(rewarded ? "Skip: no reward" : "Skip"));
  Refresh();
}

void SimAdWindow::InitMsg() { AddClickListeners(this, kListeners); }
void SimAdWindow::ClearMsg() { RemoveClickListeners(this, kListeners); }

void SimAdWindow::OnPreClose() {
  // The on-screen test matters after OnBtnCloseClick, which has already called Close on the
  // network before it closes the window.
  if (VexaGames::SimAdNetwork* network = Network(); network && network->IsOnScreen()) network->Close();
}

void SimAdWindow::onUpdate() {
  const VexaGames::SimAdNetwork* network = Network();
  if (!network || !network->IsShowing()) {
    CloseWindow();
    return;
  }
  Refresh();
}

void SimAdWindow::Refresh() {
  const VexaGames::SimAdNetwork* network = Network();
  const bool ended = network && network->HasPlayedToEnd();
  if (btnClose) Util::SetExpandActive(&btnClose->gameObject(), ended);
  if (btnSkip) Util::SetExpandActive(&btnSkip->gameObject(), !ended);
  if (!txtTime) return;
  const bool rewarded = kind == VexaGames::AdKind::Rewarded;
  if (ended) {
    txtTime->setText(RefLanguage::GetValue(rewarded ? "Reward earned: close to collect it" : "Thanks for watching"));
    return;
  }
  // Rounded up, so 0.2 s left still reads 1; without a network it reads 0.
  const int seconds = static_cast<int>(std::ceil(network ? network->Remaining() : 0.0f));
  txtTime->setText(RefLanguage::GetValueParam(rewarded ? "Reward in {0} s" : "Closes in {0} s", {seconds}));
}

void SimAdWindow::OnBtnCloseClick() {
  if (VexaGames::SimAdNetwork* network = Network()) network->Close();
  CloseWindow();
}
