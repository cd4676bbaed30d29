// Small behaviours that object templates carry and the engine runs on its own: turning parts (the
// conveyor's follow the speed boost), a floating bob, a flickering text, and a pressable 3D button.
// Their fields come from the template, with the defaults below.
//
//   RotateProxy, ConveyorProxy, FloatProxy, FlickerProxy, ObjectButtonProxy
//   RegisterMotionProxies   names them for templates
#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Pointer.h"

namespace eng::render {
class Material;
class MeshRenderer;
} // namespace eng::render
namespace eng::ui {
class Text;
}

// Turns its object by speed degrees per second about its local axes.
class RotateProxy : public eng::Component {
public:
  eng::Vec3 speed{0.0f, -50.0f, 0.0f};

  void load(const eng::Json& fields) override;

protected:
  void onStart() override;
  void onUpdate() override;
  virtual float SpeedFactor() const { return 1.0f; }

private:
  eng::Vec3 angles{0.0f};  // kept here so that turns past 180 degrees stay on their axis
};

// A conveyor part: turns three times as fast while the factory speed boost is on.
class ConveyorProxy final : public RotateProxy {
protected:
  float SpeedFactor() const override;
};

// Bobs its object up and down around the height it started at.
class FloatProxy final : public eng::Component {
public:
  float FloatMul = 0.25f;  // amplitude in world units

  void load(const eng::Json& fields) override;

protected:
  void onStart() override;
  void onUpdate() override;

private:
  float timer = 0.0f;
  float start_y = 0.0f;
};

// Fades the text on its object in and out (alpha = |sin|), restarting each time it is enabled.
class FlickerProxy final : public eng::Component {
public:
  static constexpr float SHAKE_RATE = 1.5f;

protected:
  void onStart() override;
  void onEnable() override;
  void onUpdate() override;

private:
  eng::ui::Text* txt = nullptr;
  float timer = 0.0f;
};

// A scene object that presses in when the pointer goes down on its mesh and springs back on release.
class ObjectButtonProxy final : public eng::Component {
public:
  static constexpr float PRESS_TIME = 0.1f;

  eng::render::Material* PressMtr = nullptr;  // drawn while pressed; none keeps the material
  eng::Vec3 PressOffset{0.0f};                // world offset while pressed

  void load(const eng::Json& fields) override;
  bool Pressed() const { return pressed; }

protected:
  void onStart() override;
  void onEnable() override;
  void onDisable() override;

private:
  void OnPointer(const eng::ui::PointerEvent& e);
  bool HitsMesh(eng::Vec2 screen) const;
  void MoveTo(eng::Vec3 target);

  eng::render::MeshRenderer* mr = nullptr;
  eng::render::Material* startMtr = nullptr;
  eng::Vec3 startPos{0.0f};
  eng::tw::Tween moveTW;
  bool pressed = false;
};

void RegisterMotionProxies();
