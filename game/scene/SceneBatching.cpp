#include "game/scene/SceneBatching.h"

#include "game/scene/SceneTemplateCheck.h"

#include "engine/render/StaticBatch.h"

#include <vector>

namespace {

struct SwitchedChildren {
  std::string_view folder, name;  // an empty name: every template of the folder
  std::string_view path;          // whose children the code switches one by one; empty: the root's
};

// The step models of a floor follow its level; the big ice cream shows a layer per open floor.
constexpr SwitchedChildren kSwitchedChildren[] = {
    {"Floor", "", "road/level"},
    {"Product", "BigIceCream", ""},
};

} // namespace

void BatchSceneTemplate(const eng::Template& loaded, std::string_view location) {
  eng::GameObject* root = loaded.root();
  if (!root) return;
  const std::size_t slash = location.rfind('/');
  const std::string_view folder = slash == std::string_view::npos ? std::string_view() : location.substr(0, slash);
  const std::string_view name = slash == std::string_view::npos ? location : location.substr(slash + 1);
  std::vector<const eng::GameObject*> kept;
  for (const std::string_view path : RequiredChildPaths(folder, name))
    if (const eng::GameObject* o = root->find(path)) kept.push_back(o);
  for (const SwitchedChildren& s : kSwitchedChildren) {
    if (s.folder != folder || (!s.name.empty() && s.name != name)) continue;
    if (const eng::GameObject* parent = root->find(s.path))
      for (const eng::Transform* child : parent->transform().children()) kept.push_back(&child->gameObject());
  }
  eng::render::batchStaticMeshes(*root, kept);
}
