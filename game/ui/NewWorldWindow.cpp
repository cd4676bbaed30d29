/*
 * Fills the portal window from the state of factory 0 and moves the player on when Enter is
 * pressed. RefreshNewWorld works out the complete flag, and the marker, the grey cover and the
 * click handler all follow that one flag. It runs from OnPreOpen, from RefreshTexts and on the
 * RefreshNewWorld message, so the flag is as fresh as the last of these.
 */
#include "game/ui/NewWorldWindow.h"

#include "game/core/Util.h"
#include "game/data/RefLanguage.h"
#include "game/model/FactoryMgr.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/text/Format.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"

NewWorldPoint::NewWorldPoint(eng::GameObject& go) : itemGO(&go), imgYes(go.find("yes")) {}

void NewWorldPoint::Show(bool achieve) {
  Util::SetExpandActive(imgYes, achieve);
  Util::SetExpandActive(itemGO, true);
}

void NewWorldPoint::Clear() { Util::SetExpandActive(itemGO, false); }

// activeInHierarchy also counts the parents, so the tick of a hidden marker does not count; a row
// without a "yes" child is never ticked.
bool NewWorldPoint::Ticked() const { return itemGO->activeInHierarchy() && imgYes && imgYes->activeInHierarchy(); }

const ClickListener<NewWorldWindow> NewWorldWindow::kListeners[] = {
    {&NewWorldWindow::btnEnter, &NewWorldWindow::OnBtnEnterClick},
};

void NewWorldWindow::InitCtrl() {
  const eng::GameObject* root = &gameObject();
  txtDesc = Util::GetChildControl<eng::ui::Text>(root, "Root/TopBG/Text");
  btnEnter = Util::GetChildControl<eng::ui::Button>(root, "Root/TopBG/btnEnter");
  imgUnActive = root->find("Root/TopBG/btnEnter/unactive");
  pointTemplate = root->find("Root/TopBG/point/pointBg");
  if (pointTemplate) pointTemplate->setActive(false);
  else eng::log::error("NewWorldWindow: the template has no Root/TopBG/point/pointBg; no condition is shown");
}

void NewWorldWindow::InitMsg() {
  m_msgs.Listen(this, {{SendType::RefreshNewWorld, &NewWorldWindow::OnRefreshNewWorld}});
  AddClickListeners(this, kListeners);
}

void NewWorldWindow::ClearMsg() {
  m_msgs.Clear();
  RemoveClickListeners(this, kListeners);
}

// Clones the template until index exists, so the first GetPoint(0) makes one row and later calls
// reuse it. The pointer leads into the vector and holds only until the list grows again; it is
// null when a clone is needed but there is no template.
NewWorldPoint* NewWorldWindow::GetPoint(std::size_t index) {
  while (pointList.size() <= index) {
    if (!pointTemplate) return nullptr;
    eng::GameObject& copy = eng::GameObject::instantiate(*pointTemplate, pointTemplate->transform().parent());
    pointList.emplace_back(copy);
  }
  return &pointList[index];
}

void NewWorldWindow::RefreshNewWorld() {
  complete = FactoryMgr::Instance().IsFactoryInfoComplete(0);
  if (NewWorldPoint* first = GetPoint(0)) first->Show(complete);
  for (std::size_t i = 1; i < pointList.size(); ++i) pointList[i].Clear();
  // The table writes a line break as backslash and "n", and so does its key.
  if (txtDesc)
    txtDesc->setText(RefLanguage::GetValueParam(R"(COMPLETE {0} FACTORIES\nTO ENTER\nNEW FACTORY!)", {FACTORIES_TO_ENTER}));
  Util::SetExpandActive(imgUnActive, !complete);
}

void NewWorldWindow::OnRefreshNewWorld(MsgArgs&) { RefreshNewWorld(); }

void NewWorldWindow::OnBtnEnterClick() {
  // The listener stays attached while the cover shows, so this test is what refuses an early
  // press.
  if (IsShut()) return;
  // HidePortal goes out before the factory changes and NextFactory after ToNextFactory has
  // returned; listeners of either message may count on that order.
  Send::SendMsg(SendType::HidePortal);
  FactoryMgr::Instance().ToNextFactory();
  Send::SendMsg(SendType::NextFactory);
  CloseWindow();
}
