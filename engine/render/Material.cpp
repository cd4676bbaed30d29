/*
 * Shares materials by name through one cache, which both code and JSON files fill. A name already
 * there is never read from disk, so a material added by code before its first load wins over a
 * file of that name. Live entries are neither replaced nor erased, which keeps the references
 * handed out valid until static destruction. Nothing locks the map, so calls must not overlap
 * across threads.
 */
#include "engine/render/Material.h"

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "engine/scene/JsonFields.h"

#include <atomic>
#include <map>
#include <memory>

namespace eng::render {
namespace {

using Cache = std::map<std::string, std::unique_ptr<Material>, std::less<>>;

Cache& cache() {
  static Cache c;
  return c;
}

std::uint64_t nextMaterialId() {
  static std::atomic<std::uint64_t> next{1};
  return next++;
}

void readFields(Material& m, const json::Json& fields) {
  m.color = json::getColor(fields, "color", m.color);
  // Read after color, whose new value is the fallback: a file giving just "color" gets a flat
  // gradient.
  m.bottomColor = json::getColor(fields, "bottomColor", m.color);
  m.textureOffset = json::getVec2(fields, "offset", m.textureOffset);
  m.textureTiling = json::getVec2(fields, "tiling", m.textureTiling);
  m.transparent = json::getBool(fields, "transparent", m.transparent);
  m.lit = json::getBool(fields, "lit", m.lit);
  if (const std::string texture = json::getString(fields, "texture", ""); !texture.empty())
    m.texture = loadTexture(texture);
}

} // namespace

Material::Material(std::string materialName) : name(std::move(materialName)), id_(nextMaterialId()) {}

Material& addMaterial(std::string_view name) {
  auto& c = cache();
  // A null entry marks a failed load; it is filled here, so later loads of that name succeed.
  if (const auto it = c.find(name); it != c.end() && it->second) return *it->second;
  auto made = std::make_unique<Material>(std::string(name));
  Material& m = *made;
  c[std::string(name)] = std::move(made);
  return m;
}

Material* loadMaterial(std::string_view name) {
  auto& c = cache();
  if (const auto it = c.find(name); it != c.end()) return it->second.get();
  const auto text = assets::readText("Materials/" + std::string(name), ".json");
  // With exceptions off, malformed text yields a non-object and ends up like a missing file.
  const json::Json fields = text ? json::Json::parse(*text, nullptr, false) : json::Json();
  if (!fields.is_object()) {
    log::error("material '" + std::string(name) + "' is missing");
    c[std::string(name)] = nullptr;  // asked for again, it stays missing without another line
    return nullptr;
  }
  Material& m = addMaterial(name);
  readFields(m, fields);
  return &m;
}

Material& defaultMaterial() {
  // Kept out of the cache, so loadMaterial("Default") does not find it.
  static Material m("Default");
  return m;
}

} // namespace eng::render
