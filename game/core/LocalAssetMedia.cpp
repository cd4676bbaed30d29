// The loaders of LocalAssetMgr that need the renderer and the mixer: pictures, sound clips, materials.
// They live apart so that the table code links without the window libraries (the table fuzzer does).
#include "game/core/LocalAssetMgr.h"

#include "engine/audio/Audio.h"
#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/text/Format.h"

#include <map>
#include <string>

bool LocalAssetMgr::Load_UISprite(std::string_view pack, std::string_view name) {
  const std::string location = eng::text::format("Atlas/{0}/{1}", {pack, name});
  // Each answer is kept per asset root: the interface sets its sprites again at every refresh.
  static std::map<std::string, bool, std::less<>> known;
  const std::string key = eng::assets::root().native() + "|" + location;
  auto it = known.find(key);
  if (it == known.end()) {
    // Both parts come from data: each must be a safe name on its own, so neither can climb out of Atlas/.
    const bool there = eng::assets::isSafeName(pack) && eng::assets::isSafeName(name) &&
                       eng::assets::resolve(location, ".png").has_value();
    it = known.emplace(key, there).first;
  }
  if (!it->second) eng::log::error("Load_UISprite: sprite = " + location + ", failed!");
  return it->second;
}

const eng::audio::AudioClip* LocalAssetMgr::Load_Music(std::string_view name) {
  const std::string location = std::string(basic_music) + std::string(name);
  const eng::audio::AudioClip* clip = eng::assets::isSafeName(name) ? eng::audio::loadClip(name) : nullptr;
  if (!clip) eng::log::error("Failed Load_Music from " + location);
  return clip;
}

eng::render::Material* LocalAssetMgr::Load_Material(std::string_view path, std::string_view name) {
  eng::render::Material* material =
      path == "Materials" && eng::assets::isSafeName(name) ? eng::render::loadMaterial(name) : nullptr;
  if (!material) eng::log::error("Failed Load_Asset from " + std::string(path) + "/" + std::string(name));
  return material;
}
