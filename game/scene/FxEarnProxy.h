// The earning pop-up shown over a floor each time it sells a product: "+" and the gain in short form,
// with the boost items' multiplier on a second line while they run. It clears itself after 2 seconds.
#pragma once

#include "game/model/ProductInfo.h"

#include "engine/scene/Component.h"

namespace eng::anim {
class Animator;
}
namespace eng::render {
class TextMesh;
}

class FloorView;

class FxEarnProxy final : public eng::Component {
public:
  static constexpr float SHOW_SECONDS = 2.0f;

  FxEarnProxy() = default;
  // A copy is not shown by any floor.
  FxEarnProxy(const FxEarnProxy& other) : eng::Component(other) {}

  void SetData(double gain, FloorView* floorView);
  // Back to the pool and off its floor's list; only while shown, so that the floor and the timer cannot
  // both return it.
  void ClearData();

  ItemState State() const { return state; }
  FloorView* GetFloorView() const { return floorView; }
  const std::string& Text() const;

protected:
  void onCreate() override;

private:
  eng::Routine Delay();

  eng::anim::Animator* animEarn = nullptr;
  eng::render::TextMesh* txtEarn = nullptr;
  ItemState state = ItemState::None;
  FloorView* floorView = nullptr;
  eng::RoutineHandle delay;
};
