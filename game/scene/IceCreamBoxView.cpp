/*
 * Hands out grid slots by a running index and holds the ice creams until the box fills or is
 * collected. A caller reads GetIceCreamPutPos before AddIceCream, which moves the index on and may
 * empty the box at once.
 */
#include "game/scene/IceCreamBoxView.h"

#include "game/scene/IceCreamProxy.h"

#include "engine/fx/ParticleEffect.h"
#include "engine/scene/GameObject.h"

IceCreamBoxView::IceCreamBoxView(eng::GameObject& item) : itemGO(&item) {
  fxMoney = item.findComponent<eng::fx::ParticleEffect>("FX_money");
  if (eng::GameObject* start = item.find("StartPoint")) startPoint = &start->transform();
  if (eng::GameObject* root = item.find("IceCreamRoot")) iceCreamRoot = &root->transform();
}

eng::Vec3 IceCreamBoxView::GetIceCreamPutPos() const {
  const eng::Vec3 s = startPoint ? startPoint->position() : itemGO->transform().position();
  // Slots fill along z, then x, then y: index 27 gives z 3, x 1, y 1, an offset of (-0.4, 0.8,
  // -1.32).
  return {s.x - static_cast<float>(GetXIndex()) * X_OFFSET, s.y + static_cast<float>(GetYIndex()) * Y_OFFSET,
          s.z - static_cast<float>(GetZIndex()) * Z_OFFSET};
}

void IceCreamBoxView::AddIceCream(IceCreamProxy* iceCream) {
  iceCream->ItemGO().transform().setParent(iceCreamRoot ? iceCreamRoot : &itemGO->transform(), true);
  iceCreamList.push_back(iceCream);
  ++pointIndex;
  CheckIsMax();
}

void IceCreamBoxView::CheckIsMax() {
  if (pointIndex < y_Count * X_COUNT * Z_COUNT) return;
  // The list is emptied before the ice creams leave, so that nothing they do can meet it half walked.
  leaving.swap(iceCreamList);
  iceCreamList.clear();
  pointIndex = 0;
  const std::size_t n = leaving.size();
  // The newest leaves first: of 40, the last goes at once and the first waits 3.9 seconds.
  for (std::size_t i = 0; i < n; ++i) leaving[i]->SetToMergeBig(static_cast<float>(n - 1 - i) * MERGE_DELAY_STEP);
  leaving.clear();
}

void IceCreamBoxView::CollectClear() {
  if (!iceCreamList.empty() && fxMoney) fxMoney->play();
  leaving.swap(iceCreamList);
  iceCreamList.clear();
  pointIndex = 0;
  for (IceCreamProxy* iceCream : leaving) iceCream->CollectClear();
  leaving.clear();
}
