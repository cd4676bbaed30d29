/*
 * Fills the mesh, sprite and text components from template JSON and keeps each in its type's
 * enabled list from onEnable to onDisable, which is the list enabled() returns. Each load runs
 * Component::load first, then reads its own fields with the member's current value as the
 * fallback, so a field left out changes nothing. Mesh, material and sprite names become pointers
 * at load time.
 */
#include "engine/render/Renderers.h"

#include "engine/core/Log.h"
#include "engine/render/Atlas.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Registry.h"
#include "engine/scene/JsonFields.h"
#include "engine/scene/Template.h"

namespace eng::render {
namespace {

// An empty name stands for a field left out and gives the fallback silently. Matching is by exact
// case, so "left" is logged as unknown and gives the fallback too.
HAlign alignNamed(const std::string& name, HAlign fallback) {
  if (name == "Left") return HAlign::Left;
  if (name == "Center") return HAlign::Center;
  if (name == "Right") return HAlign::Right;
  if (!name.empty()) log::error("unknown text alignment '" + name + "'");
  return fallback;
}

} // namespace

const std::vector<MeshRenderer*>& MeshRenderer::enabled() { return Enabled<MeshRenderer>::list(); }
void MeshRenderer::onEnable() { Enabled<MeshRenderer>::add(this); }
void MeshRenderer::onDisable() { Enabled<MeshRenderer>::remove(this); }

void MeshRenderer::load(const Json& f) {
  Component::load(f);
  // An unknown name is logged and leaves mesh as it was, so the component still loads.
  if (const std::string name = json::getString(f, "mesh", ""); !name.empty()) {
    if (const auto kind = primitiveNamed(name)) mesh = &primitive(*kind);
    else log::error("unknown mesh '" + name + "'");
  }
  if (const std::string name = json::getString(f, "material", ""); !name.empty()) material = loadMaterial(name);
  sortOrder = json::getInt(f, "sortOrder", sortOrder);
}

const std::vector<SpriteRenderer*>& SpriteRenderer::enabled() { return Enabled<SpriteRenderer>::list(); }
void SpriteRenderer::onEnable() { Enabled<SpriteRenderer>::add(this); }
void SpriteRenderer::onDisable() { Enabled<SpriteRenderer>::remove(this); }

void SpriteRenderer::load(const Json& f) {
  Component::load(f);
  const std::string atlas = json::getString(f, "atlas", "");
  const std::string name = json::getString(f, "sprite", "");
  // A sprite is looked up by atlas and name together; with either left out the current sprite
  // stays.
  if (!atlas.empty() && !name.empty()) sprite = findSprite(atlas, name);
  color = json::getColor(f, "color", color);
  sortOrder = json::getInt(f, "sortOrder", sortOrder);
}

const std::vector<TextMesh*>& TextMesh::enabled() { return Enabled<TextMesh>::list(); }
void TextMesh::onEnable() { Enabled<TextMesh>::add(this); }
void TextMesh::onDisable() { Enabled<TextMesh>::remove(this); }

// The font is not among the fields read here, so it stays as code set it.
void TextMesh::load(const Json& f) {
  Component::load(f);
  text = json::getString(f, "text", text);
  size = json::getFloat(f, "size", size);
  color = json::getColor(f, "color", color);
  align = alignNamed(json::getString(f, "align", ""), align);
  width = json::getFloat(f, "width", width);
  sortOrder = json::getInt(f, "sortOrder", sortOrder);
}

void registerComponents() {
  auto& registry = ComponentRegistry::instance();
  registry.add<Camera>("Camera");
  registry.add<Light>("Light");
  registry.add<MeshRenderer>("MeshRenderer");
  registry.add<SpriteRenderer>("SpriteRenderer");
  registry.add<TextMesh>("TextMesh");
}

} // namespace eng::render
