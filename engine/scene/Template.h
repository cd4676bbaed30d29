// Object templates: an object tree read from a JSON file under the asset root, held outside the live
// scene (nothing in it runs). GameObject::instantiate copies it into the scene. The format is documented
// in assets/README.md.
#pragma once

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace eng {

// Component type names as templates write them, mapped to constructors. The game adds its own.
class ComponentRegistry {
public:
  using Cloner = std::unique_ptr<Component> (*)(const Component&);
  struct Entry {
    std::function<std::unique_ptr<Component>()> make;
    Cloner clone;
  };

  static ComponentRegistry& instance();

  template <class T>
  void add(std::string name) {
    entries_[std::move(name)] = Entry{[] { return std::make_unique<T>(); }, &cloneAs<T>};
  }
  const Entry* find(std::string_view name) const;
  bool has(std::string_view name) const { return find(name) != nullptr; }

private:
  template <class T>
  static std::unique_ptr<Component> cloneAs(const Component& c) {
    if constexpr (std::is_copy_constructible_v<T>) return std::make_unique<T>(static_cast<const T&>(c));
    else return nullptr;
  }
  std::map<std::string, Entry, std::less<>> entries_;
};

class Template {
public:
  Template() : storage_(std::make_unique<Scene>(false)) {}
  GameObject* root() const { return root_; }
  const std::string& name() const { return name_; }

  // Builds a template from JSON text. sourceName names it in error lines. A malformed file gives null
  // (logged); an unknown component is logged and left out, the rest of the tree is kept.
  static std::unique_ptr<Template> parse(std::string_view jsonText, std::string_view sourceName);
  // Reads "<name>.json" under the asset root; null (logged by the caller) when missing or unsafe.
  static std::unique_ptr<Template> load(std::string_view name);

private:
  std::unique_ptr<Scene> storage_;
  GameObject* root_ = nullptr;
  std::string name_;
};

} // namespace eng
