// libFuzzer target for the template loader: the input is read as a template's JSON with every component type
// of the engine registered (the game's own types are logged as unknown and left out, as a template naming a
// type of another build would be), and a template that builds is copied into the scene, run for one update
// and destroyed again.
// Includes resolve under the shipped assets, so an input may pull in any of our templates.
#include "engine/anim/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/render/Renderers.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"
#include "engine/ui/UiSystem.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool ready = [] {
    eng::log::setStderrEnabled(false);
    eng::assets::setRoot(SCOOPWORKS_SOURCE_ASSETS);
    eng::render::registerComponents();
    eng::audio::registerComponents();
    eng::ui::registerComponents();
    eng::anim::registerComponents();
    eng::fx::registerComponents();
    return true;
  }();
  (void)ready;
  const auto made = eng::Template::parse(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz");
  if (made && made->root()) {
    eng::GameObject& copy = eng::GameObject::instantiate(*made->root());
    eng::Scene::main().startAndUpdate();
    eng::GameObject::destroy(copy);
    eng::Scene::main().collectDestroyed();
  }
  return 0;
}
