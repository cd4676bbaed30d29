/*
 * Moves the main camera up and down by chasing a target: drags, scroll requests and messages
 * change targetPos, and UpdateCamera eases the transform towards it. Pointer events are latched in
 * a single PrimaryPointer, which UpdateCamera reads and whose press flag Update clears last. Init
 * has to run first, since it takes the camera, the ground position and the lower limit that the
 * clamps use. The ceiling is worked out again at Init and when floors or the factory change.
 */
#include "game/scene/CameraViewMgr.h"

#include "game/core/SettingsMgr.h"
#include "game/model/FactoryMgr.h"
#include "game/scene/SceneWindows.h"

#include "engine/core/Time.h"
#include "engine/device/Device.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Pointer.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>

namespace {

constexpr std::string_view kNoCamera = "m_camera is not find";

// The orthographic size (none: as authored) and how far below the ground position the camera may go.
struct ScreenShape {
  float orthoSize;
  float minOffset;
};

// aspect is width over height, and both bounds are strict: 1080 x 1920 gives 0.5625 and takes the
// middle row, 1080 x 2400 gives 0.45 and takes the last. An orthoSize of 0 tells Init to leave the
// camera's size alone.
ScreenShape ShapeFor(float aspect) {
  if (aspect > 0.7f) return {4.7f, 5.7f};  // tablets
  if (aspect > 0.5f) return {0.0f, 3.7f};
  return {7.3f, 2.7f};                     // tall phones
}

// The primary pointer as the frame's input left it, from every pointer event whatever it touches. It
// lasts as long as the interface's state and listens again at every Init, since a reset of the interface
// drops its listeners.
struct PrimaryPointer {
  bool pressedThisFrame = false;
  bool held = false;
  int pointer = 0;
  eng::Vec2 pressPosition{0.0f};
  eng::Vec2 position{0.0f};

  void Listen() {
    *this = PrimaryPointer{};
    const auto listener = eng::ui::Delegate<void(const eng::ui::PointerEvent&)>::bind(this, &PrimaryPointer::OnPointer);
    // Removing before adding keeps a repeated Init from registering the same listener twice. The
    // bound pointer stays valid because Primary() holds the object in a function static.
    eng::ui::everyPointer().remove(listener);
    eng::ui::everyPointer().add(listener);
  }

  void OnPointer(const eng::ui::PointerEvent& e) {
    using Kind = eng::ui::PointerInput::Kind;
    switch (e.kind) {
    case Kind::Press:
      if (held) return;  // a second finger does not take the drag over
      held = pressedThisFrame = true;
      pointer = e.pointer;
      pressPosition = position = e.position;
      return;
    case Kind::Move:
      if (held && e.pointer == pointer) position = e.position;
      return;
    case Kind::Release:
      // Only the finger that began the drag can end it. pressedThisFrame stays set, so a tap that
      // starts and ends between two updates still anchors a drag but moves nothing.
      if (held && e.pointer == pointer) {
        position = e.position;
        held = false;
      }
      return;
    case Kind::Wheel: return;
    }
  }
};

PrimaryPointer& Primary() {
  static PrimaryPointer primary;
  return primary;
}

} // namespace

void CameraViewMgr::Init() {
  m_camera = eng::WeakRef<eng::render::Camera>(eng::render::Camera::main());
  const float width = static_cast<float>(eng::device::screenWidth());
  const float height = static_cast<float>(eng::device::screenHeight());
  const ScreenShape shape = ShapeFor(width / height);
  minOffset = shape.minOffset;
  if (eng::render::Camera* camera = m_camera.get()) {
    if (shape.orthoSize > 0.0f) camera->orthoSize = shape.orthoSize;
    // Wherever the camera stands at this moment becomes the ground position. Without a camera the
    // old defaultPos is kept and the rest of Init still runs.
    defaultPos = camera->transform().position();
  } else {
    eng::log::error(std::string(kNoCamera));
  }
  targetPos = lastPos = defaultPos;
  velocity = eng::Vec3(0.0f);
  // Needs defaultPos and minOffset, so it comes after both are set.
  GetHighest();
  InitMsg();
  ProjectWorldCanvases();
}

void CameraViewMgr::Clear() { ClearMsg(); }

void CameraViewMgr::InitMsg() {
  m_msgs.Listen(this, {
      {SendType::FloorUnlock, &CameraViewMgr::FloorUnlock},
      {SendType::FactoryChange, &CameraViewMgr::FactoryChange},
      {SendType::UnlockAllView, &CameraViewMgr::OnUnlockAllView},
      {SendType::CameraToLastLockFloor, &CameraViewMgr::CameraToLastLockFloor},
  });
  Primary().Listen();
}

void CameraViewMgr::ClearMsg() { m_msgs.Clear(); }

void CameraViewMgr::Update() {
  UpdateCamera();
  UpdateCloset();
  Primary().pressedThisFrame = false;
}

void CameraViewMgr::UpdateCamera() {
  // Besides blocking drags, this stops the easing, so a glide pauses until control returns. It
  // also guarantees that camera is not null below.
  if (!CanCtrl()) return;
  eng::render::Camera* camera = m_camera.get();
  const PrimaryPointer& pointer = Primary();
  if (pointer.pressedThisFrame) {
    downPos = pointer.pressPosition;
    // The drag is measured from the target rather than from the camera's eased position, so
    // pressing in mid-glide does not make the target jump.
    lastPos = targetPos;
  }
  if (pointer.held) {
    inputPos = pointer.position;
    const float screenHeight = static_cast<float>(std::max(eng::device::screenHeight(), 1));
    // Dragging up by 480 of 1920 pixels gives 0.25 * -15, so the target drops 3.75 units below its
    // anchor. The height is held to at least 1 to avoid dividing by zero.
    const float y = lastPos.y + (inputPos.y - downPos.y) / screenHeight * DRAG_UNITS_PER_SCREEN;
    targetPos.y = std::min(std::max(y, defaultPos.y - minOffset), highest);
  }
  eng::Transform& t = camera->transform();
  eng::Vec3 position = t.position();
  const float dt = eng::Time::delta();
  if (SettingsMgr::Instance().ReducedMotion()) {
    position = targetPos;
    // Clearing the velocity lets the easing start from rest if reduced motion is switched off
    // later.
    velocity = eng::Vec3(0.0f);
  } else {
    for (int axis = 0; axis < 3; ++axis)
      position[axis] = eng::smoothDamp(position[axis], targetPos[axis], velocity[axis], SMOOTH_TIME, dt);
  }
  t.setPosition(position);
}

void CameraViewMgr::ScrollTo(float y) {
  if (!CanCtrl()) return;
  targetPos.y = std::min(std::max(y, defaultPos.y - minOffset), highest);
  // A held drag recomputes the target from lastPos at each update, so the scroll would be
  // overwritten if the anchor did not move with it.
  lastPos = targetPos;
}

void CameraViewMgr::ScrollFloors(float floors) { ScrollTo(targetPos.y + floors * PER_FLOOR_HEIGHT); }
void CameraViewMgr::ScrollToGround() { ScrollTo(defaultPos.y); }
void CameraViewMgr::ScrollToTop() { ScrollTo(highest); }

// Uses the target, not the eased position, and is true from just over 7.8 units below the ceiling.
bool CameraViewMgr::ClosestLast() const { return highest - targetPos.y > 2.0f * PER_FLOOR_HEIGHT; }

void CameraViewMgr::UpdateCloset() {
  const bool far = ClosestLast();
  if (far == isClosest) return;
  // isClosest is true when the target is far below the ceiling. It is stored before the message
  // goes out, so a handler that asks IsClosest gets the new value, and the message is sent only
  // when the value flips.
  isClosest = far;
  Send::SendMsg(SendType::CameraClosetChange);
}

// The lower limit is defaultPos.y - minOffset, so the range spans n + 1 floor heights whatever the
// screen shape. With n = 3 and minOffset 3.7 the ceiling is 15.6 - 3.7 = 11.9 above the ground;
// from n = 6 on, ADD_OFFSET is added.
void CameraViewMgr::GetHighest() {
  const int n = FactoryMgr::Instance().GetUnlcokFloorCount();
  highest = defaultPos.y + PER_FLOOR_HEIGHT * static_cast<float>(n + 1) - minOffset;
  if (n > 5) highest += ADD_OFFSET;
}

bool CameraViewMgr::CanCtrl() const {
  const eng::render::Camera* camera = m_camera.get();
  return camera && camera->enabled() && SceneWindows::OpenCount() < MAX_OPEN_WINDOWS;
}

void CameraViewMgr::ShowCamera(bool show) {
  eng::render::Camera* camera = m_camera.get();
  if (!camera) {
    eng::log::error(std::string(kNoCamera));
    return;
  }
  if (camera->enabled() != show) camera->setEnabled(show);
  // Has to follow setEnabled, because the projection is chosen by whether the camera is enabled.
  ProjectWorldCanvases();
}

void CameraViewMgr::ProjectWorldCanvases() const {
  const eng::render::Camera* camera = m_camera.get();
  eng::ui::setWorldToScreen(camera && camera->enabled() ? eng::render::throughMainCamera : nullptr);
}

// ---- message handlers ---------------------------------------------------------------------------------

void CameraViewMgr::FloorUnlock(MsgArgs&) { GetHighest(); }

// Writes the transform directly, so the jump happens even while CanCtrl refuses. Leftover velocity
// would otherwise carry the camera away from the ground at the next easing step.
void CameraViewMgr::FactoryChange(MsgArgs&) {
  lastPos = targetPos = defaultPos;
  velocity = eng::Vec3(0.0f);
  if (eng::render::Camera* camera = m_camera.get()) camera->transform().setPosition(targetPos);
  GetHighest();
}

void CameraViewMgr::OnUnlockAllView(MsgArgs&) { GetHighest(); }

// Sets the target only; UpdateCamera does the gliding, once CanCtrl allows it.
void CameraViewMgr::CameraToLastLockFloor(MsgArgs&) { targetPos.y = highest; }
