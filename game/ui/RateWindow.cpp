/*
 * Wires both buttons through one listener table, added in InitMsg and taken off in ClearMsg;
 * either answer closes the window, and Yes calls RateMgr::ShowRate before that.
 */
#include "game/ui/RateWindow.h"

#include "game/core/Util.h"
#include "game/features/RateMgr.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Widgets.h"

const ClickListener<RateWindow> RateWindow::kListeners[] = {
    {&RateWindow::btnYes, &RateWindow::OnYesClick},
    {&RateWindow::btnNo, &RateWindow::OnNoClick},
};

void RateWindow::InitCtrl() {
  btnYes = Util::GetChildControl<eng::ui::Button>(&gameObject(), "Root/BG/btnYes");
  btnNo = Util::GetChildControl<eng::ui::Button>(&gameObject(), "Root/BG/btnNo");
}

void RateWindow::InitMsg() { AddClickListeners(this, kListeners); }
void RateWindow::ClearMsg() { RemoveClickListeners(this, kListeners); }

void RateWindow::OnYesClick() {
  RateMgr::Instance().ShowRate();
  CloseWindow();
}

void RateWindow::OnNoClick() { CloseWindow(); }
