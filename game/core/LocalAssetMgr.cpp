/*
 * Joins a fixed folder and a name into a location and loads the asset there. Tables go to a
 * callback that runs before the call returns, while the template loaders share LoadTemplate and
 * return its result.
 */
#include "game/core/LocalAssetMgr.h"

#include "engine/core/Assets.h"
#include "engine/core/Log.h"

void LocalAssetMgr::Load_RefData(std::string_view name, const std::function<void(const TextAsset*)>& callback) {
  const std::string location = std::string(basic_refdata) + std::string(name);
  const auto text = eng::assets::readText(location, kTableExtension);
  if (!text) {
    eng::log::error("Failed Load_RefData from " + location);
    if (callback) callback(nullptr);
    return;
  }
  // The asset lives only for this call, so a callback must copy whatever it keeps.
  const TextAsset asset{std::string(name), *text};
  if (callback) callback(&asset);
}

std::shared_ptr<const eng::Template> LocalAssetMgr::LoadTemplate(const std::string& location,
                                                                  std::string_view failure) {
  std::shared_ptr<const eng::Template> t = eng::Template::load(location);
  // Null is still returned after the log line, so callers must test the result. failure is the
  // start of the message and the location completes it.
  if (!t) eng::log::error(std::string(failure) + location);
  return t;
}

std::shared_ptr<const eng::Template> LocalAssetMgr::Load_UI(std::string_view name) {
  // The name "Shop" loads "ui/Win_Shop".
  return LoadTemplate(std::string(basic_ui) + "Win_" + std::string(name), "Failed UIPrb_Local from ");
}

std::shared_ptr<const eng::Template> LocalAssetMgr::Load_Prefab(std::string_view name) {
  // The log text is the same for Load_UIPrefab and Load_Avatar; the folder in the logged location
  // tells them apart.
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
