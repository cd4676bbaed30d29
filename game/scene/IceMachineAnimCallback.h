// Sits on an animated machine's first part: the work animation's "IceDown" event hands the scoop to the
// product waiting on its floor.
#pragma once

#include "engine/anim/Animator.h"
#include "engine/scene/Component.h"

class FloorView;

class IceMachineAnimCallback final : public eng::Component, public eng::anim::AnimationEventReceiver {
public:
  IceMachineAnimCallback() = default;
  // A copy belongs to no floor until its floor view claims it.
  IceMachineAnimCallback(const IceMachineAnimCallback& other) : eng::Component(other) {}

  void SetData(FloorView* owner) { floorView = owner; }
  void IceDown();
  void onAnimationEvent(std::string_view name) override;

  FloorView* floorView = nullptr;
};
