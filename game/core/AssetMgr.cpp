/*
 * Finds a material by its name alone and loads it on the first request, so path counts only for
 * that load.
 */
#include "game/core/AssetMgr.h"

#include "game/core/LocalAssetMgr.h"

eng::render::Material* AssetMgr::GetMaterial(std::string_view path, std::string_view assetName) {
  if (const auto it = materialDic.find(assetName); it != materialDic.end()) return it->second;
  eng::render::Material* material = LocalAssetMgr::Instance().Load_Material(path, assetName);
  // Null goes in as well, so a missing material is loaded and logged once.
  materialDic.emplace(std::string(assetName), material);
  return material;
}
