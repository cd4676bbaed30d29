/*
 * Owns the access point to the UI root and its four window layers. Create returns the living root
 * or instantiates the prefab, whose onCreate registers it, finds the canvases and fits them to the
 * screen. onUpdate repeats the fitting when the screen size changes. Windows reach their layer
 * through LayerNode and SortWindow.
 */
#include "game/ui/UIRootTwoD.h"

#include "game/core/LocalAssetMgr.h"
#include "game/core/Util.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"

namespace {

// A weak reference does not keep the root alive: once it is destroyed, Instance gives null and
// Create can build a new one.
eng::WeakRef<UIRootTwoD>& TheRoot() {
  static eng::WeakRef<UIRootTwoD> root;
  return root;
}

eng::ui::Canvas* FindLayer(const eng::GameObject& root, std::string_view path) {
  eng::ui::Canvas* canvas = Util::GetChildControl<eng::ui::Canvas>(&root, path);
  if (!canvas) eng::log::error("UIRootTwoD: no canvas at " + std::string(path) + "; its windows are not shown");
  return canvas;
}

} // namespace

UIRootTwoD* UIRootTwoD::Instance() { return TheRoot().get(); }

// Instance is read again after instantiate because onCreate sets it. If it is still null, the
// prefab lacks the component, and the useless copy is destroyed.
UIRootTwoD* UIRootTwoD::Create() {
  if (UIRootTwoD* root = Instance()) return root;
  const auto prefab = LocalAssetMgr::Instance().Load_UIPrefab("UIRoot");
  if (!prefab) return nullptr;
  eng::GameObject& go = eng::GameObject::instantiate(*prefab->root());
  go.setName("UIRoot");
  UIRootTwoD* root = Instance();
  if (!root) {
    eng::log::error("ui/Prefab/UIRoot has no UIRootTwoD: windows have no layers");
    eng::GameObject::destroy(go);
  }
  return root;
}

// A second root destroys itself and returns early, leaving the first registered. A root that is
// already dead does not block a new one.
void UIRootTwoD::onCreate() {
  if (TheRoot().alive() && TheRoot().get() != this) {
    eng::GameObject::destroy(gameObject());
    eng::log::error(" UIRoot2D Already Awaked !!! ");
    return;
  }
  TheRoot() = eng::WeakRef<UIRootTwoD>(this);
  normalCanvas = FindLayer(gameObject(), "NormalPanel");
  modalCanvas = FindLayer(gameObject(), "ModalPanel");
  tipCanvas = FindLayer(gameObject(), "TipsPanel");
  systemCanvas = FindLayer(gameObject(), "SystemPanel");
  ApplyScreenShape();
}

// Compares with the size stored by ApplyScreenShape, so the canvases are touched only after a
// change.
void UIRootTwoD::onUpdate() {
  if (eng::ui::screenSize() != shapeSeen) ApplyScreenShape();
}

// 1080 x 1920 gives 0.5625 and so 0, fitting the width; 1536 x 2048 gives 0.75 and so 1, fitting
// the height.
float UIRootTwoD::MatchFor(eng::Vec2 screen) { return screen.x / screen.y > 0.7f ? 1.0f : 0.0f; }

// Wide screens fit the layers to the height, tall ones to the width. Every layer follows the same rule,
// also when the window changes shape while the game runs.
void UIRootTwoD::ApplyScreenShape() {
  shapeSeen = eng::ui::screenSize();
  const float match = MatchFor(shapeSeen);
  for (eng::ui::Canvas* canvas : {normalCanvas, modalCanvas, tipCanvas, systemCanvas})
    if (canvas)
      if (auto* scaler = canvas->gameObject().getComponent<eng::ui::ScreenScaler>()) scaler->matchWidthOrHeight = match;
}

// Null when the layer's canvas was not found, so callers must check, as SortWindow does.
eng::Transform* UIRootTwoD::LayerNode(WindowType type) const {
  eng::ui::Canvas* canvas = nullptr;
  switch (type) {
    case WindowType::Normal: canvas = normalCanvas; break;
    case WindowType::Modal: canvas = modalCanvas; break;
    case WindowType::Tips: canvas = tipCanvas; break;
    case WindowType::System: canvas = systemCanvas; break;
  }
  return canvas ? &canvas->transform() : nullptr;
}

// Without a layer the window keeps its present parent.
void UIRootTwoD::SortWindow(eng::Transform& winTR, WindowType type) {
  if (eng::Transform* layer = LayerNode(type)) winTR.setParent(layer, false);
}
