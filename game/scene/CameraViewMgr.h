// The main camera over the factory tower: a vertical drag anywhere on the screen moves it, smoothed,
// between the ground and a ceiling set by the open floors; it snaps back to the ground when the factory
// changes, glides to the top floor on request, and says when the top of the tower is far out of view.
// It is switched off while the portal shows; the floating panels are seen and touched through it.
#pragma once

#include "game/core/MsgSubscriptions.h"
#include "game/core/Send.h"
#include "game/core/Singleton.h"

#include "engine/core/Math.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"

#include <cstddef>

class CameraViewMgr : public Singleton<CameraViewMgr> {
public:
  static constexpr float PER_FLOOR_HEIGHT = 3.9f;
  static constexpr float SMOOTH_TIME = 0.2f;
  static constexpr float ADD_OFFSET = 1.75f;
  // A drag over the whole screen height moves the camera this far, against the finger.
  static constexpr float DRAG_UNITS_PER_SCREEN = -15.0f;
  // Drags are ignored from this many open windows on.
  static constexpr std::size_t MAX_OPEN_WINDOWS = 3;

  // The camera's size and lower limit by the screen's shape, its ground position, the ceiling, and the
  // handlers; the camera is the scene's main camera.
  void Init();
  void Clear();
  void Update();
  void UpdateCamera();
  void UpdateCloset();
  void GetHighest();
  bool CanCtrl() const;
  bool ClosestLast() const;
  void ShowCamera(bool show);
  // The keyboard's scrolling: the view moves by whole floors (positive: up), or to the ground or the
  // ceiling, within the drag's limits and only while a drag could move it.
  void ScrollFloors(float floors);
  void ScrollToGround();
  void ScrollToTop();

  eng::render::Camera* Camera() const { return m_camera.get(); }
  bool IsClosest() const { return isClosest; }
  float Highest() const { return highest; }
  float MinOffset() const { return minOffset; }
  const eng::Vec3& DefaultPos() const { return defaultPos; }
  const eng::Vec3& TargetPos() const { return targetPos; }

private:
  friend class Singleton<CameraViewMgr>;
  CameraViewMgr() = default;

  void InitMsg();
  void ClearMsg();
  // World canvases are projected through the camera while it shows, and not at all while it is off.
  void ProjectWorldCanvases() const;
  void ScrollTo(float y);

  void FloorUnlock(MsgArgs& args);
  void FactoryChange(MsgArgs& args);
  void OnUnlockAllView(MsgArgs& args);
  void CameraToLastLockFloor(MsgArgs& args);

  eng::WeakRef<eng::render::Camera> m_camera;
  eng::Vec2 downPos{0.0f};
  eng::Vec2 inputPos{0.0f};
  eng::Vec3 defaultPos{0.0f};
  eng::Vec3 lastPos{0.0f};
  eng::Vec3 targetPos{0.0f};
  eng::Vec3 velocity{0.0f};
  float highest = 0.0f;
  float minOffset = 3.7f;
  bool isClosest = false;
  MsgSubscriptions m_msgs;
};
