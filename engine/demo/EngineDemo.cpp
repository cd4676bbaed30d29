/*
 * Builds a small scene out of the engine's parts and runs it in a window. runEngineDemo() opens
 * the platform, hands it to the app, sets up the frame systems and component types, and only then
 * creates objects and enters the run loop. During the run a system in the Animate phase scrolls
 * the belt's texture, and pointer drags turn the box. The DemoScene holds bare pointers and owns
 * none of the objects behind them.
 */
#include "engine/demo/EngineDemo.h"

#include "engine/anim/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/frame/FrameSystems.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/Atlas.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/Renderers.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EngineDemo.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTransform.h"

#include <memory>
#include <ostream>

namespace eng::demo {
namespace {

// Diagonal bands, so that a scroll in any direction shows.
const render::Texture& stripeTexture() {
  // Made once, on the first call; the belt material keeps its address, so it has to be a static.
  static const render::Texture texture = [] {
    render::Image image{64, 64, std::vector<std::uint8_t>(64 * 64 * 4)};
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x) {
        // Bands are 8 pixels wide along x + y: sums 0 to 7 are light, 8 to 15 green. The pattern
        // repeats every 16, and 64 is four times that, so tiles join without a seam.
        const bool band = ((x + y) / 8) % 2 == 1;
        const std::uint8_t rgba[4] = {static_cast<std::uint8_t>(band ? 40 : 240),
                                      static_cast<std::uint8_t>(band ? 200 : 245),
                                      static_cast<std::uint8_t>(band ? 120 : 235), 255};
        std::copy(rgba, rgba + 4, image.pixel(x, y));
      }
    return render::Texture("DemoStripes", std::move(image), render::Texture::Wrap::Repeat);
  }();
  return texture;
}

// The renderer component is given only the material's address, so the material must outlive its
// use there.
GameObject& meshObject(const char* name, render::Primitive kind, render::Material& material, Vec3 at, Vec3 scale) {
  GameObject& go = GameObject::create(name);
  go.transform().setPosition(at);
  go.transform().setLocalScale(scale);
  auto& r = go.addComponent<render::MeshRenderer>();
  r.mesh = &render::primitive(kind);
  r.material = &material;
  return go;
}

// Turns its object while the pointer drags over the scene (not over the interface).
class SceneDragTurner final : public Component {
protected:
  void onEnable() override { ui::scenePointer().add(listener()); }
  void onDisable() override { ui::scenePointer().remove(listener()); }

private:
  // Built afresh from the same object and method for both add and remove, so no copy has to be
  // stored for onDisable().
  ui::Event<const ui::PointerEvent&>::Listener listener() {
    return ui::Event<const ui::PointerEvent&>::Listener::bind(this, &SceneDragTurner::turn);
  }
  void turn(const ui::PointerEvent& e) {
    if (e.position == e.pressPosition) return;  // the press itself
    Transform& t = transform();
    // A delta of 50 in x gives -20 degrees about y. The new turn stands on the left, so it is
    // applied after the present rotation and not about the box's own tilted axes.
    t.setRotation(quatFromEuler({e.delta.y * 0.4f, -e.delta.x * 0.4f, 0.0f}) * t.rotation());
  }
};

// The caption line on a dark panel, as a screen canvas below everything else. Canvas units follow the
// screen's height from a 360 x 640 reference.
void openCaption(const std::string& caption) {
  constexpr Vec2 kReference{360.0f, 640.0f};
  GameObject& canvas = GameObject::create("Caption");
  canvas.addComponent<ui::UiTransform>();
  canvas.addComponent<ui::Canvas>().sortOrder = -100;
  auto& scaler = canvas.addComponent<ui::ScreenScaler>();
  scaler.referenceResolution = kReference;
  scaler.matchWidthOrHeight = 1.0f;
  // A 1 x 1 screen gives fractions, which serve as anchors: 0.06 to 0.94 across and 0.012 to 0.052
  // up.
  const ui::RectF box = captionBox(Vec2(1.0f));  // as parts of the screen
  const auto stretched = [&](const char* name, GameObject& parent, Vec2 grow) -> GameObject& {
    GameObject& go = GameObject::create(name, &parent.transform());
    auto& rect = go.addComponent<ui::UiTransform>();
    rect.anchorMin = {box.x, box.y};
    rect.anchorMax = {box.xMax(), box.yMax()};
    rect.setSizeDelta(grow);
    return go;
  };
  // Grown by 14.4 units, 0.04 of 360, so that the panel shows around the text, which has the same
  // anchors.
  GameObject& panel = stretched("Panel", canvas, Vec2(0.04f * kReference.x));
  auto& backing = panel.addComponent<ui::Image>();
  backing.setColor({0.08f, 0.1f, 0.16f, 0.7f});
  backing.raycastTarget = false;
  auto& text = stretched("Text", canvas, Vec2(0.0f)).addComponent<ui::Text>();
  text.setText(caption);
  text.align = ui::TextAlign::MiddleCenter;
  // 0.04 of 640 gives 25.6 units, the full height of the caption box.
  text.fontSize = box.h * kReference.y;
  text.bestFit = true;
  text.minSize = 8.0f;
  text.raycastTarget = false;
}

} // namespace

// Each part scales with the screen, so one function serves pixels and fractions: 360 x 640 gives x
// 21.6, y 7.68, width 316.8 and height 25.6.
ui::RectF captionBox(Vec2 screen) {
  return {0.06f * screen.x, 0.012f * screen.y, 0.88f * screen.x, 0.04f * screen.y};
}

DemoScene buildEngineDemo(App& app) {
  render::registerComponents();
  audio::registerComponents();
  DemoScene demo;

  render::Material& sky = render::addMaterial("DemoSky");
  sky.color = {0.38f, 0.62f, 0.95f, 1.0f};
  sky.bottomColor = {0.93f, 0.88f, 0.80f, 1.0f};
  render::setSkyMaterial(&sky);

  GameObject& cameraObject = GameObject::create("Main Camera");
  cameraObject.transform().setPosition({0.0f, 0.0f, -10.0f});
  demo.camera = &cameraObject.addComponent<render::Camera>();
  demo.camera->orthographic = false;
  demo.camera->fieldOfView = 50.0f;
  demo.camera->clear = render::Camera::Clear::Sky;
  demo.camera->isMain = true;

  GameObject& sun = GameObject::create("Sun");
  sun.transform().setEulerAngles({40.0f, 30.0f, 0.0f});
  sun.addComponent<render::Light>();

  render::Material& boxMaterial = render::addMaterial("DemoBox");
  boxMaterial.color = {0.95f, 0.45f, 0.18f, 1.0f};
  demo.box = &meshObject("Box", render::Primitive::RoundedBox, boxMaterial, {0.0f, 0.6f, 0.0f}, Vec3(1.9f));
  demo.box->transform().setEulerAngles({-20.0f, 35.0f, 0.0f});

  demo.beltMaterial = &render::addMaterial("DemoBelt");
  demo.beltMaterial->texture = &stripeTexture();
  // Four repeats over a width of 5 make each 1.25 wide, the same as the height, so the bands keep
  // their slant.
  demo.beltMaterial->textureTiling = {4.0f, 1.0f};
  demo.beltMaterial->lit = false;
  demo.belt = &meshObject("Belt", render::Primitive::Quad, *demo.beltMaterial, {0.0f, -2.6f, 0.0f}, {5.0f, 1.25f, 1.0f});

  demo.sprite = &GameObject::create("Star");
  demo.sprite->transform().setPosition({-1.75f, 2.55f, -0.5f});
  demo.sprite->addComponent<render::SpriteRenderer>().sprite = render::findSprite("Demo", "star");
  GameObject& ring = GameObject::create("Ring");
  ring.transform().setPosition({1.8f, 2.55f, -0.5f});
  ring.addComponent<render::SpriteRenderer>().sprite = render::findSprite("Demo", "ring");

  GameObject& popup = GameObject::create("Popup");
  popup.transform().setPosition({0.0f, -1.1f, -1.0f});
  auto& popupText = popup.addComponent<render::TextMesh>();
  popupText.text = "+1,250\nx2";
  popupText.size = 0.45f;
  popupText.color = {1.0f, 0.93f, 0.35f, 1.0f};

  demo.caption = "Engine demo · 引擎演示";

  demo.box->addComponent<SceneDragTurner>();
  openCaption(demo.caption);

  // The system outlives this call, so it captures the material pointer by value and not the local
  // demo.
  render::Material* belt = demo.beltMaterial;
  app.addSystem(App::Phase::Animate, "demo.scroll", [belt] {
    // Wrapped like the game's conveyor, so the offset never grows past float precision.
    belt->textureOffset.x += kBeltSpeed * Time::delta();
    // 100,000 is a whole number of repeats, so going back to 0 shifts the pattern only by the
    // small excess.
    if (belt->textureOffset.x > 100000.0f) belt->textureOffset.x = 0.0f;
  });
  return demo;
}

int runEngineDemo(const WindowOptions& options, std::uint64_t frames, std::ostream* frameStats) {
  auto platform = SdlPlatform::open(options);
  if (!platform) return 1;
  App app(std::move(platform));
  App::installSignalHandlers();
  buildFrameSystems(app);
  ui::registerComponents();
  anim::registerComponents();
  fx::registerComponents();
  buildEngineDemo(app);
  ui::openEngineDemo();
  audio::openDevice();
  // Without an audio output or the clip, the demo runs on in silence.
  if (audio::output())
    if (const audio::AudioClip* chime = audio::loadClip("DemoChime")) {
      GameObject& speaker = GameObject::create("Speaker");
      speaker.addComponent<audio::AudioSource>().playOneShot(chime, 0.6f);
    }
  log::info("engine demo running; click the buttons, scroll the list, fade the window, drag the scene to turn "
            "the box, F11 for fullscreen");
  // A frame count wins: 300 stays 300 even with a screenshot. With 0 frames, a screenshot path
  // gives 1 and no path gives 0.
  app.limitRun(frames > 0 ? frames : (options.screenshot.empty() ? 0 : 1), 0.0);
  app.measureFrames(frameStats != nullptr);
  const int code = app.run();
  // Written once the loop has ended but before app goes out of scope, since the frame times are
  // read from it.
  if (frameStats)
    *frameStats << frameStatsLine(app.frameTimes(), peakResidentBytes(), render::renderer().gpuObjects().total()) << "\n";
  audio::closeDevice();
  return code;
}

} // namespace eng::demo
