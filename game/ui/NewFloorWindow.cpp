/*
 * Presents a floor's ice cream as a model with a camera of its own. SetData keeps the floor and
 * has ShowModel reveal a copy already in chickenList or take one from the pool, while onUpdate
 * switches the camera by the window's place in the stack. The OK button reads the stored floor to
 * decide on an ad, then drops it and closes.
 */
#include "game/ui/NewFloorWindow.h"

#include "game/core/ObjectPool.h"
#include "game/core/Util.h"
#include "game/model/FloorInfo.h"
#include "game/services/AdManager.h"
#include "game/ui/RenderLayers.h"
#include "game/ui/UiDriver.h"
#include "game/ui/WindowMgr.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Widgets.h"

#include <string>

const ClickListener<NewFloorWindow> NewFloorWindow::kListeners[] = {
    {&NewFloorWindow::btnOK, &NewFloorWindow::OnBtnOKClick},
};

void NewFloorWindow::InitCtrl() {
  if (eng::GameObject* models = gameObject().find("Root/Model")) animalModelParent = &models->transform();
  else eng::log::error("NewFloorWindow: the template has no Root/Model; no ice cream is shown");
  btnOK = Util::GetChildControl<eng::ui::Button>(&gameObject(), "Root/btnOK");
  modelCamera = gameObject().find("Root/ModelCamera");
}

// Finds the topmost window, looking past those of type Tips. A tip banner above this window leaves
// the camera on; a window of another type above it turns the camera off, as does a name FindWindow
// cannot resolve.
void NewFloorWindow::onUpdate() {
  if (!modelCamera) return;
  bool onTop = false;
  for (const std::string& name : UiDriver::OpenWindowsTopmostFirst()) {
    BaseWindow* window = WindowMgr::Instance().FindWindow(name);
    if (window && window != this && window->windowInfo().windowType == WindowType::Tips) continue;
    onTop = window == this;
    break;
  }
  Util::SetExpandActive(modelCamera, onTop);
}

void NewFloorWindow::InitMsg() { AddClickListeners(this, kListeners); }
void NewFloorWindow::ClearMsg() { RemoveClickListeners(this, kListeners); }

void NewFloorWindow::SetData(FloorInfo* floor) {
  if (!floor) {
    eng::log::error("FloorInfo is null!");
    return;
  }
  floorInfo = floor;
  FloorID = floor->GetFloorID();
  ShowModel(*floor);
}

// Copies are recognised by object name: floor index 0 asks for "IceCream_1" and matches
// "IceCream_1(Clone)". Renaming a copy would make the window take another one. The loop has no
// early exit because it must also hide the models of other floors.
void NewFloorWindow::ShowModel(const FloorInfo& floor) {
  const std::string modelName = "IceCream_" + std::to_string(floor.GetFloorIndex() + 1);
  const std::string copyName = modelName + "(Clone)";
  bool shown = false;
  for (eng::GameObject* model : chickenList) {
    const bool mine = model->name() == copyName;
    Util::SetExpandActive(model, mine);
    shown = shown || mine;
  }
  if (shown || !animalModelParent) return;
  // The holder first: a floor row naming none leaves the window without a model, and no copy taken.
  const std::string holderName = "Model_" + std::to_string(floor.GetRefFloor().TipModel);
  const eng::GameObject* holder = animalModelParent->gameObject().find(holderName);
  eng::Transform* seat = holder && !holder->transform().children().empty() ? holder->transform().children().front() : nullptr;
  if (!seat) {
    eng::log::error("NewFloorWindow: no " + holderName + " with a place for the model under Root/Model (TipModel of floor " +
                    std::to_string(floor.GetRefFloor().FloorID) + "); the window shows no ice cream");
    return;
  }
  eng::GameObject* model = ObjectPool::Instance().Get("Product", modelName, animalModelParent, false);
  if (!model) return;
  model->transform().setParent(seat, false);
  // Resets the local transform to identity, so the seat alone decides where the model stands, how
  // it turns and its size.
  model->transform().setLocalPosition(eng::Vec3(0.0f));
  model->transform().setLocalRotation(eng::Quat(1.0f, 0.0f, 0.0f, 0.0f));
  model->transform().setLocalScale(eng::Vec3(1.0f));
  model->setLayerRecursively(RenderLayers::UI);
  model->setActive(true);
  chickenList.push_back(model);
}

void NewFloorWindow::OnBtnOKClick() {
  // The null test comes first, so a click without a floor just closes the window. FloorID 1 never
  // brings an ad, nor does a floor with IsAdUnlock set; floor 2 without it does. Clearing
  // floorInfo afterwards keeps a second click from asking for another.
  if (floorInfo && FloorID > 1 && !floorInfo->IsAdUnlock) VexaGames::AdManager::Instance().ShowInterstitialAD();
  floorInfo = nullptr;
  CloseWindow();
}
