// Materials by name, cached for the whole run. The first folder asked for a name wins.
#pragma once

#include "game/core/Singleton.h"

#include <map>
#include <string>
#include <string_view>

namespace eng::render {
class Material;
} // namespace eng::render

class AssetMgr : public Singleton<AssetMgr> {
public:
  // A material of path + "/" + assetName; a failed load is remembered as none.
  eng::render::Material* GetMaterial(std::string_view path, std::string_view assetName);

private:
  friend class Singleton<AssetMgr>;
  AssetMgr() = default;
  std::map<std::string, eng::render::Material*, std::less<>> materialDic;
};
