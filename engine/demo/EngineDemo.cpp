#include "engine/demo/EngineDemo.h"

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/device/Device.h"
#include "engine/platform/Input.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/Atlas.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/Renderers.h"
#include "engine/scene/GameObject.h"

#include <memory>

namespace eng::demo {
namespace {

// Diagonal bands, so that a scroll in any direction shows.
const render::Texture& stripeTexture() {
  static const render::Texture texture = [] {
    render::Image image{64, 64, std::vector<std::uint8_t>(64 * 64 * 4)};
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x) {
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

GameObject& meshObject(const char* name, render::Primitive kind, render::Material& material, Vec3 at, Vec3 scale) {
  GameObject& go = GameObject::create(name);
  go.transform().setPosition(at);
  go.transform().setLocalScale(scale);
  auto& r = go.addComponent<render::MeshRenderer>();
  r.mesh = &render::primitive(kind);
  r.material = &material;
  return go;
}

} // namespace

render::ScreenRect captionBox(Vec2 screen) {
  return {{0.06f * screen.x, 0.86f * screen.y}, {0.94f * screen.x, 0.95f * screen.y}};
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

  Input::install(app);
  render::Material* belt = demo.beltMaterial;
  GameObject* box = demo.box;
  app.addSystem(App::Phase::Animate, "demo.scroll", [belt] {
    // Wrapped like the game's conveyor, so the offset never grows past float precision.
    belt->textureOffset.x += kBeltSpeed * Time::delta();
    if (belt->textureOffset.x > 100000.0f) belt->textureOffset.x = 0.0f;
  });
  app.addSystem(App::Phase::Animate, "demo.turn", [box] {
    if (!Input::held()) return;
    const Vec2 d = Input::delta();
    box->transform().setRotation(quatFromEuler({d.y * 0.4f, -d.x * 0.4f, 0.0f}) * box->transform().rotation());
  });
  const std::string caption = demo.caption;
  app.addSystem(App::Phase::Render, "demo.ui", [caption] {
    const Vec2 screen(static_cast<float>(device::screenWidth()), static_cast<float>(device::screenHeight()));
    const render::ScreenRect area = captionBox(screen);
    render::UiCanvas canvas;
    render::ScreenRect panel = area;
    panel.min -= Vec2(0.02f * screen.x);
    panel.max += Vec2(0.02f * screen.x);
    canvas.elements.push_back(render::UiQuad::rect(panel, {0.08f, 0.1f, 0.16f, 0.7f}));
    render::UiText text;
    text.text = caption;
    text.box = area;
    text.style.hAlign = render::HAlign::Center;
    text.style.vAlign = render::VAlign::Middle;
    text.style.bestFit = true;
    text.style.minSize = 10.0f;
    text.style.maxSize = 0.06f * screen.y;
    canvas.elements.push_back(text);
    render::renderer().drawUi({std::move(canvas)});
  });
  return demo;
}

int runEngineDemo(const WindowOptions& options) {
  auto platform = SdlPlatform::open(options);
  if (!platform) return 1;
  App app(std::move(platform));
  App::installSignalHandlers();
  buildEngineDemo(app);
  if (audio::openDevice())
    if (const audio::AudioClip* chime = audio::loadClip("DemoChime")) {
      GameObject& speaker = GameObject::create("Speaker");
      speaker.addComponent<audio::AudioSource>().playOneShot(chime, 0.6f);
    }
  log::info("engine demo running; drag to turn the box, F11 for fullscreen");
  const int code = app.run();
  audio::closeDevice();
  return code;
}

} // namespace eng::demo
