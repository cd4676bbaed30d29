/*
 * Builds templates from JSON text: a tree of objects with components, kept in the template's own
 * scene. load() reads the asset and hands it to parse(), whose Builder descends through children
 * and includes. Each include is built by a nested Builder that shares the scene but has its own
 * source name, depth and material swaps. A bad child, component or swap is logged and its siblings
 * are still built; parse() returns null when the text is not valid JSON, the root cannot be built
 * or an exception escapes the build.
 */
#include "engine/scene/Template.h"

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/scene/JsonFields.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>

namespace eng {

ComponentRegistry& ComponentRegistry::instance() {
  static ComponentRegistry registry;
  return registry;
}

const ComponentRegistry::Entry* ComponentRegistry::find(std::string_view name) const {
  const auto it = entries_.find(name);
  return it == entries_.end() ? nullptr : &it->second;
}

namespace {

// The outermost template has depth 0, so eight nested includes are accepted and a ninth is
// refused. This also ends the recursion of a template that includes itself.
constexpr int kMaxIncludeDepth = 8;

struct Builder {
  Scene& scene;
  std::string source;
  int includeDepth = 0;
  // Material names an include replaces in the "material" fields below it (outer includes apply last).
  std::map<std::string, std::string, std::less<>> materialSwaps;

  void fail(const std::string& what) const { log::error("template " + source + ": " + what); }

  GameObject* build(const Json& node, Transform* parent) {
    if (!node.is_object()) {
      fail("an object entry is not a JSON object");
      return nullptr;
    }
    // A node with "include" takes its object from the other template; its remaining fields are
    // handled in include() as changes to that object.
    if (const auto it = node.find("include"); it != node.end()) return include(node, *it, parent);

    GameObject& go = scene.create(json::getString(node, "name", "GameObject"), parent);
    applyPose(node, go);
    if (const auto it = node.find("components"); it != node.end()) {
      if (!it->is_array()) fail("'components' of '" + go.name() + "' is not a list");
      else
        for (const Json& c : *it) addComponent(c, go);
    }
    if (const auto it = node.find("children"); it != node.end()) {
      if (!it->is_array()) fail("'children' of '" + go.name() + "' is not a list");
      else
        for (const Json& child : *it) build(child, &go.transform());
    }
    go.setActive(json::getBool(node, "active", true));
    return &go;
  }

  // The object's current values serve as defaults, so absent fields change nothing. include()
  // relies on this when it applies a second pose: giving only "position" keeps the included root's
  // rotation and scale.
  void applyPose(const Json& node, GameObject& go) const {
    go.setLayer(json::getInt(node, "layer", go.layer()));
    Transform& t = go.transform();
    t.setLocalPosition(json::getVec3(node, "position", t.localPosition()));
    t.setLocalEulerAngles(json::getVec3(node, "rotation", t.localEulerAngles()));
    t.setLocalScale(json::getVec3(node, "scale", t.localScale()));
  }

  void addComponent(const Json& c, GameObject& go) {
    const std::string type = json::getString(c, "type", "");
    const ComponentRegistry::Entry* entry = ComponentRegistry::instance().find(type);
    if (!entry) {
      fail("unknown component '" + type + "' on '" + go.name() + "'");
      return;
    }
    std::unique_ptr<Component> component = entry->make();
    // A component whose load() throws is logged but still added, with whatever it had set by then.
    try {
      component->load(withSwappedMaterial(c));
    } catch (const std::exception& e) {
      fail("component '" + type + "' on '" + go.name() + "': " + e.what());
    }
    go.addComponentOwned(std::move(component), entry->clone);
  }

  // Looks the name up once and does not follow chains: with Red to Blue and Blue to Green listed,
  // Red becomes Blue. The swap is made on a copy, so the parsed document stays as it was.
  Json withSwappedMaterial(const Json& c) const {
    const auto it = c.find("material");
    if (it == c.end() || !it->is_string()) return c;
    const auto swap = materialSwaps.find(it->get<std::string>());
    if (swap == materialSwaps.end()) return c;
    Json swapped = c;
    swapped["material"] = swap->second;
    return swapped;
  }

  // {"include": "Prefab/Other", "name": ..., "position": ..., "materials": {"Old": "New"}}: a copy of
  // another template in place, its meshes drawn with the materials swapped as listed.
  GameObject* include(const Json& node, const Json& ref, Transform* parent) {
    if (!ref.is_string()) {
      fail("'include' is not a name");
      return nullptr;
    }
    if (includeDepth >= kMaxIncludeDepth) {
      fail("includes nest too deep at '" + ref.get<std::string>() + "'");
      return nullptr;
    }
    const auto text = assets::readText(ref.get<std::string>(), ".json");
    if (!text) {
      fail("included template '" + ref.get<std::string>() + "' is missing");
      return nullptr;
    }
    // With exceptions turned off, a syntax error comes back as a discarded value, which is tested
    // next.
    Json inner = Json::parse(*text, nullptr, false);
    if (inner.is_discarded()) {
      fail("included template '" + ref.get<std::string>() + "' is not valid JSON");
      return nullptr;
    }
    // Done before the build, so each component loads once from its merged fields. A "material"
    // given here is also subject to the swaps this include lists.
    overlayComponents(inner, node);
    // Starts from a copy of the outer swaps; the entries added below affect only this include and
    // what it includes in turn.
    Builder nested{scene, ref.get<std::string>(), includeDepth + 1, materialSwaps};
    if (const auto it = node.find("materials"); it != node.end()) {
      if (!it->is_object()) fail("'materials' of the include of '" + ref.get<std::string>() + "' is not an object");
      else
        for (const auto& [from, to] : it->items()) {
          if (!to.is_string()) {
            fail("material swap '" + from + "' is not a name");
            continue;
          }
          // The new name is passed through the outer swaps now, since the nested lookup happens
          // only once. With Blue to Green outside and Red to Blue here, the nested map gets Red to
          // Green. For the same old name, this include's entry replaces the inherited one.
          const auto outer = materialSwaps.find(to.get<std::string>());
          nested.materialSwaps[from] = outer == materialSwaps.end() ? to.get<std::string>() : outer->second;
        }
    }
    GameObject* go = nested.build(inner, parent);
    if (!go) return nullptr;
    if (const auto it = node.find("name"); it != node.end() && it->is_string()) go->setName(it->get<std::string>());
    applyPose(node, *go);
    // These extra children are built by this Builder, not the nested one, so the include's own
    // "materials" do not apply to them and their errors are logged under the including template's
    // name.
    if (const auto it = node.find("children"); it != node.end()) {
      if (!it->is_array()) fail("'children' of the include of '" + ref.get<std::string>() + "' is not a list");
      else
        for (const Json& child : *it) build(child, &go->transform());
    }
    // Touched only when given, so otherwise the included root keeps the state its own template
    // set.
    if (const auto it = node.find("active"); it != node.end() && it->is_boolean()) go->setActive(it->get<bool>());
    return go;
  }

  // An include's own "components" go onto the included root before it is built, so that one style serves
  // many sizes and colours: the fields given replace the root's own in its component of that type, and a
  // type the root lacks is added.
  void overlayComponents(Json& inner, const Json& node) const {
    const auto given = node.find("components");
    if (given == node.end()) return;
    if (!given->is_array() || !inner.is_object()) {
      fail("'components' of an include is not a list");
      return;
    }
    // Indexing creates a null entry when the key is absent, which the next line turns into an
    // empty list. If the included root is itself an include, the merged list is passed on by that
    // include's own overlay.
    Json& own = inner["components"];
    if (own.is_null()) own = Json::array();
    if (!own.is_array()) return;  // the included template's own fault, logged when it is built
    for (const Json& c : *given) {
      if (!c.is_object()) {
        fail("a component of an include is not a JSON object");
        continue;
      }
      const std::string type = json::getString(c, "type", "");
      // Finds the first component of the type, so when the root has two alike, only the first can
      // be changed from here.
      const auto same = std::find_if(own.begin(), own.end(), [&](const Json& o) {
        return o.is_object() && json::getString(o, "type", "") == type;
      });
      // The merge replaces top-level fields whole: a nested object in c takes the place of the old
      // one and is not combined with it. Since own grows as the loop runs, a second entry of a
      // newly added type merges into the first.
      if (same == own.end()) own.push_back(c);
      else same->update(c);
    }
  }
};

} // namespace

std::unique_ptr<Template> Template::parse(std::string_view jsonText, std::string_view sourceName) {
  Json doc = Json::parse(jsonText, nullptr, false);
  if (doc.is_discarded()) {
    log::error("template " + std::string(sourceName) + ": not valid JSON");
    return nullptr;
  }
  auto t = std::make_unique<Template>();
  // Objects are created directly in the template's storage, so returning null further down also
  // frees a half-built tree.
  Builder builder{*t->storage_, std::string(sourceName)};
  try {
    t->root_ = builder.build(doc, nullptr);
  } catch (const std::exception& e) {
    log::error("template " + std::string(sourceName) + ": " + e.what());
    // Keeps a build that was cut short from being returned as a usable template.
    t->root_ = nullptr;
  }
  if (!t->root_) return nullptr;
  t->name_ = t->root_->name();
  return t;
}

std::unique_ptr<Template> Template::load(std::string_view name) {
  const auto text = assets::readText(name, ".json");
  // A missing file returns null without a log entry, unlike a broken one, which parse() reports.
  if (!text) return nullptr;
  return parse(*text, name);
}

} // namespace eng
