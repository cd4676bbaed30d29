#include "game/core/LocalAssetMgr.h"

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/audio/Audio.h"
#include "engine/render/Atlas.h"
#include "engine/render/Material.h"
#include "engine/text/Format.h"

void LocalAssetMgr::Load_RefData(std::string_view name, const std::function<void(const TextAsset*)>& callback) {
  const std::string location = std::string(basic_refdata) + std::string(name);
  const auto text = eng::assets::readText(location, kTableExtension);
  if (!text) {
    eng::log::error("Failed Load_RefData from " + location);
    if (callback) callback(nullptr);
    return;
  }
  const TextAsset asset{std::string(name), *text};
  if (callback) callback(&asset);
}

std::shared_ptr<const eng::Template> LocalAssetMgr::LoadTemplate(const std::string& location,
                                                                  std::string_view failure) {
  std::shared_ptr<const eng::Template> t = eng::Template::load(location);
  if (!t) eng::log::error(std::string(failure) + location);
  return t;
}

std::shared_ptr<const eng::Template> LocalAssetMgr::Load_UI(std::string_view name) {
  return LoadTemplate(std::string(basic_ui) + "Win_" + std::string(name), "Failed UIPrb_Local from ");
}

std::shared_ptr<const eng::Template> LocalAssetMgr::Load_Prefab(std::string_view name) {
  return LoadTemplate("Prefab/" + std::string(name), "Failed Load_UIPrefab from ");
}

std::shared_ptr<const eng::Template> LocalAssetMgr::Load_UIPrefab(std::string_view name) {
  return LoadTemplate(std::string(basic_ui) + "Prefab/" + std::string(name), "Failed Load_UIPrefab from ");
}

std::shared_ptr<const eng::Template> LocalAssetMgr::Load_Avatar(std::string_view name) {
  return LoadTemplate("Atlas/Avatar/" + std::string(name), "Failed Load_UIPrefab from ");
}

std::shared_ptr<const eng::Template> LocalAssetMgr::Load_Anim(std::string_view name) {
  return LoadTemplate("Atlas/Anim/" + std::string(name), "Failed Load_Anim from ");
}

const eng::render::Sprite* LocalAssetMgr::Load_UISprite(std::string_view pack, std::string_view name) {
  const std::string location = eng::text::format("Atlas/{0}/{1}", {pack, name});
  // Both parts come from data: each must be a safe name on its own, so neither can climb out of Atlas/.
  const eng::render::Atlas* atlas =
      eng::assets::isSafeName(pack) && eng::assets::isSafeName(name) ? eng::render::loadAtlas(pack) : nullptr;
  const eng::render::Sprite* sprite = atlas ? atlas->find(name) : nullptr;
  if (!sprite) eng::log::error("Load_UISprite: sprite = " + location + ", failed!");
  return sprite;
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
