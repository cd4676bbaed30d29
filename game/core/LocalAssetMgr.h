// Where each kind of packaged asset lives, and loading it by name. Every name goes through the asset
// root's check, so a name from a data table cannot reach a file outside assets/.
#pragma once

#include "game/core/Singleton.h"

#include "engine/scene/Template.h"

namespace eng::render {
class Material;
} // namespace eng::render
namespace eng::audio {
class AudioClip;
} // namespace eng::audio

#include <functional>
#include <memory>
#include <string>
#include <string_view>

// A text resource: a data table.
struct TextAsset {
  std::string name;
  std::string text;
};

class LocalAssetMgr : public Singleton<LocalAssetMgr> {
public:
  static constexpr std::string_view basic_ui = "ui/";
  static constexpr std::string_view basic_refdata = "refdata/";
  static constexpr std::string_view basic_music = "Sound/";
  static constexpr std::string_view kTableExtension = ".tsv";
  static constexpr std::string_view kTemplateExtension = ".json";

  void Init() {}
  void Clear() {}

  // Loads "refdata/" + name and calls callback at once with it, or with null when it is missing.
  void Load_RefData(std::string_view name, const std::function<void(const TextAsset*)>& callback);

  std::shared_ptr<const eng::Template> Load_UI(std::string_view name);        // "ui/Win_" + name
  std::shared_ptr<const eng::Template> Load_Prefab(std::string_view name);    // "Prefab/" + name
  std::shared_ptr<const eng::Template> Load_UIPrefab(std::string_view name);  // "ui/Prefab/" + name
  std::shared_ptr<const eng::Template> Load_Avatar(std::string_view name);    // "Atlas/Avatar/" + name
  std::shared_ptr<const eng::Template> Load_Anim(std::string_view name);      // "Atlas/Anim/" + name
  // Whether the sprite's picture "Atlas/{0}/{1}" is there. The atlas itself is packed when the sprite is first
  // drawn or measured, so that a headless run never decodes the pictures.
  bool Load_UISprite(std::string_view pack, std::string_view name);
  const eng::audio::AudioClip* Load_Music(std::string_view name);                         // "Sound/" + name
  // path + "/" + name; materials live in the "Materials" folder.
  eng::render::Material* Load_Material(std::string_view path, std::string_view name);

private:
  friend class Singleton<LocalAssetMgr>;
  LocalAssetMgr() = default;
  static std::shared_ptr<const eng::Template> LoadTemplate(const std::string& location, std::string_view failure);
};
