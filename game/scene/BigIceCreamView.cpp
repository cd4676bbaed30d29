/*
 * Grows a big ice cream with each merge, parks it when full and bursts the whole set on a
 * collection. New ones are taken from the pool and added at the end of the list, and iceCreamCount
 * holds the merges of the current one alone. A burst hands each big ice cream to its flying pieces
 * and empties the list at once; the pieces then shrink it through BigIceBurstCallback, and the
 * last one returns it to the pool.
 */
#include "game/scene/BigIceCreamView.h"

#include "game/core/ObjectPool.h"
#include "game/core/SettingsMgr.h"
#include "game/core/Util.h"
#include "game/model/FactoryInfo.h"
#include "game/scene/BurstIceCream.h"
#include "game/scene/IceCreamProxy.h"
#include "game/scene/TransformHelper.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/text/Parse.h"
#include "engine/tween/Tween.h"

#include <algorithm>
#include <string>

namespace {

using eng::Vec3;
namespace tw = eng::tw;

constexpr const char* kPoolPath = "Product";
constexpr const char* kBigIceCreamName = "BigIceCream";
constexpr float kGrowthPerMerge = 0.01f;
constexpr float kMaxScale = 2.0f;
constexpr float kBurstShrink = 0.1f;
constexpr float kPieceDelay = 0.05f;

} // namespace

BigIceCreamView::BigIceCreamView(eng::GameObject& item) : itemGO(&item) {
  // A missing child leaves its pointer null, and the parent and position lookups then fall back to
  // the item itself.
  if (eng::GameObject* root = item.find("IceCreamRoot")) iceCreamRoot = &root->transform();
  if (eng::GameObject* posRoot = item.find("BigIceCreamPosRoot")) bigIceCreamPosRoot = &posRoot->transform();
  if (eng::GameObject* pathRoot = item.find("PathRoot"))
    for (const eng::Transform* point : pathRoot->transform().children()) path.push_back(point->position());
}

void BigIceCreamView::SetData(FactoryInfo* info) {
  factoryInfo = info;
  if (bigIceCreamList.empty()) CreateBigIceCream();
}

void BigIceCreamView::CreateBigIceCream() {
  eng::GameObject* go = ObjectPool::Instance().Get(kPoolPath, kBigIceCreamName, &itemGO->transform(), false);
  // When the pool has nothing to give, the list stays as it was and IceCreamMerge ignores merges
  // while the current pointer is null.
  if (!go) {
    curBigIceCreamGO = nullptr;
    return;
  }
  tw::killTweensOf(*go);  // a pooled one may still be settling from its last burst
  go->transform().setPosition(GetMergePos());
  // Scale zero keeps it out of sight until the first merge grows it.
  go->transform().setLocalScale(Vec3(0.0f));
  curBigIceCreamGO = go;
  bigIceCreamList.push_back(go);
}

void BigIceCreamView::AddIceCream(IceCreamProxy* iceCream) {
  iceCream->ItemGO().transform().setParent(iceCreamRoot ? iceCreamRoot : &itemGO->transform(), true);
}

eng::Vec3 BigIceCreamView::GetMergePos() const {
  if (!bigIceCreamPosRoot || bigIceCreamPosRoot->childCount() == 0) return itemGO->transform().position();
  return bigIceCreamPosRoot->child(0)->position();
}

eng::Vec3 BigIceCreamView::GetBigIceCreamPutPos() const {
  if (!bigIceCreamPosRoot || bigIceCreamPosRoot->childCount() == 0) return itemGO->transform().position();
  const int count = bigIceCreamPosRoot->childCount();
  // The list still counts the one being moved as its last entry. With three places, the first
  // finished one goes to index 2 and the second to index 1, which leaves index 0, the merge point,
  // to the current one.
  const int index = std::clamp(count - static_cast<int>(bigIceCreamList.size()), 0, count - 1);
  return bigIceCreamPosRoot->child(index)->position();
}

void BigIceCreamView::IceCreamMerge() {
  if (!curBigIceCreamGO) return;
  // Layers are chosen at the first merge, so a floor unlocked later shows only on the next big ice
  // cream.
  if (iceCreamCount == 0) SetCurBigIce();
  ++iceCreamCount;
  // 50 merges give a scale of 1.5 and 100 give 2.0, where it stops.
  const float s = std::clamp(1.0f + static_cast<float>(iceCreamCount) * kGrowthPerMerge, 1.0f, kMaxScale);
  eng::Transform& t = curBigIceCreamGO->transform();
  TransformHelper::PuddingEffect(t, Vec3(s), t.localScale(), 0.25f);
  // The third big ice cream never moves away: it stays at the merge point and its count goes on
  // past 100.
  if (iceCreamCount < PER_MAX_COUNT || bigIceCreamList.size() >= static_cast<std::size_t>(BIGICE_MAX_COUNT)) return;
  const Vec3 place = GetBigIceCreamPutPos();
  // Half a second per unit of distance keeps the speed equal for near and far places: 3 units take
  // 1.5 seconds.
  tw::moveWorld(t, place, glm::length(place - t.position()) * 0.5f);
  // Must follow the move, since it points curBigIceCreamGO at the new object and lengthens the
  // list that the place was worked out from.
  CreateBigIceCream();
  iceCreamCount = 0;
}

int BigIceCreamView::HighestUnlockedFloorID() const {
  const FloorInfo* floor = factoryInfo ? factoryInfo->GetLastFloor(true) : nullptr;
  return floor ? floor->GetFloorID() : 1;
}

void BigIceCreamView::SetCurBigIce() {
  if (!curBigIceCreamGO) return;
  const int n = HighestUnlockedFloorID();
  for (eng::Transform* child : curBigIceCreamGO->transform().children()) {
    const std::string& name = child->gameObject().name();
    const std::size_t first = name.find('_');
    const std::size_t second = first == std::string::npos ? first : name.find('_', first + 1);
    // The number sits between the first and second underscore, or runs to the end of the name:
    // "a_3_b" and "a_3" both give 3.
    const std::optional<std::int32_t> layer =
        first == std::string::npos ? std::nullopt
                                   : eng::text::parseInt32(std::string_view(name).substr(first + 1, second - first - 1));
    if (!layer) {
      eng::log::error("BigIceCream layer without a number: " + name);
      continue;
    }
    Util::SetExpandActive(&child->gameObject(), n >= *layer);
  }
}

// A second entry in the list means a finished one exists, even when the current one is still
// empty.
bool BigIceCreamView::HasBigIceCream() const { return iceCreamCount > 0 || bigIceCreamList.size() > 1; }

void BigIceCreamView::BigIceCreamBurst() {
  for (std::size_t i = 0; i < bigIceCreamList.size(); ++i) {
    eng::GameObject* bigIce = bigIceCreamList[i];
    // Entries before the last are complete and give 15 pieces; the current one gives one per
    // merge, so 4 merges make 4 pieces.
    if (i + 1 < bigIceCreamList.size()) BurstOneBigIceCream(bigIce, BURST_MAX);
    else if (iceCreamCount > 0) BurstOneBigIceCream(bigIce, std::min(iceCreamCount, BURST_MAX));
    else ObjectPool::Instance().Recycle(bigIce, true);  // an empty current one has nothing to burst
  }
  // The list can be emptied while pieces still wait, because each piece carries its own pointer to
  // its big ice cream.
  ClearAllBigIce();
}

void BigIceCreamView::BurstOneBigIceCream(eng::GameObject* bigIceCream, int count) {
  // Unwatched, the big ice cream goes at once, as it does after its last piece flew.
  if (!SettingsMgr::Instance().EffectsShown()) {
    tw::killTweensOf(*bigIceCream);
    ObjectPool::Instance().Recycle(bigIceCream, true);
    return;
  }
  const int top = HighestUnlockedFloorID();
  eng::Transform* parent = iceCreamRoot ? iceCreamRoot : &itemGO->transform();
  for (int i = 0; i < count; ++i) {
    // Pieces are drawn from floors 1 up to the highest one unlocked.
    const int n = eng::cosmeticRandom().rangeInclusive(1, top);
    eng::GameObject* piece = ObjectPool::Instance().Get(kPoolPath, "IceCream_" + std::to_string(n), parent, false);
    if (!piece) continue;
    // The callback captures this view, which must therefore outlive the waiting pieces. They start
    // 0.05 seconds apart, so 15 pieces spread over 0.7 seconds.
    piece->getOrAddComponent<BurstIceCream>().SetBurst(
        bigIceCream, [this](eng::GameObject* bigIce, bool isLast) { BigIceBurstCallback(bigIce, isLast); },
        static_cast<float>(i) * kPieceDelay, i == count - 1);
  }
}

void BigIceCreamView::BigIceBurstCallback(eng::GameObject* bigIce, bool isLast) {
  if (!bigIce || !bigIce->activeSelf()) return;
  eng::Transform& t = bigIce->transform();
  const Vec3 s = t.localScale();
  // From a scale of 0.1 or less another step would reach zero or turn negative, so the object is
  // recycled then, or with the last piece whatever its size.
  if (s.x - kBurstShrink <= 0.0f || isLast) {
    tw::killTweensOf(*bigIce);
    ObjectPool::Instance().Recycle(bigIce, true);
    return;
  }
  TransformHelper::PuddingEffect(t, s - Vec3(kBurstShrink), s, 0.2f);
}

// Only forgets the pointers; the caller must already have recycled the objects or handed them to
// their pieces.
void BigIceCreamView::ClearAllBigIce() {
  bigIceCreamList.clear();
  iceCreamCount = 0;
  CreateBigIceCream();
}
