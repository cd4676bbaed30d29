// Where a frame of the scene goes, by the kind of template each mesh came from, still or moving: the
// triangles sent (the vertex and set-up work) and, from a counted window frame, the fragments shaded.
#pragma once

#include "engine/core/Math.h"
#include "engine/render/Renderer.h"
#include "engine/render/Renderers.h"
#include "engine/scene/GameObject.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

namespace bench {

using Poses = std::unordered_map<const eng::render::MeshRenderer*, eng::Mat4>;

// Where every enabled mesh stands now: a mesh that stands elsewhere a frame later is moving.
inline Poses PosesNow() {
  Poses poses;
  for (const eng::render::MeshRenderer* r : eng::render::MeshRenderer::enabled()) poses[r] = r->transform().localToWorld();
  return poses;
}

// The kind of template an object came from: its nearest copied ancestor's name without "(Clone)" and a
// number after the last '_' ("IceCream_4(Clone)" -> "IceCream").
inline std::string KindOf(const eng::GameObject& object) {
  std::string name = object.name();
  for (const eng::Transform* t = &object.transform(); t; t = t->parent())
    if (const std::string& n = t->gameObject().name(); n.ends_with("(Clone)")) {
      name = n.substr(0, n.size() - 7);
      break;
    }
  if (const auto cut = name.rfind('_'); cut != std::string::npos && cut + 1 < name.size() &&
                                         name.find_first_not_of("0123456789", cut + 1) == std::string::npos)
    name.resize(cut);
  return name;
}

// Prints the split to stderr; the drawn renderers must be alive. before: the poses a frame earlier.
inline void PrintSceneSplit(const std::vector<eng::render::InstanceCost>& drawn, const Poses& before) {
  struct Cost {
    double instances = 0, triangles = 0, fragments = 0;
  };
  std::map<std::pair<std::string, bool>, Cost> split;
  Cost total;
  for (const eng::render::InstanceCost& d : drawn) {
    bool moving = false;
    std::string kind = "sky";
    if (d.renderer) {
      const auto was = before.find(d.renderer);
      moving = was == before.end() || was->second != d.renderer->transform().localToWorld();
      kind = KindOf(d.renderer->gameObject());
    }
    for (Cost* c : {&split[{kind, moving}], &total}) {
      c->instances += 1;
      c->triangles += static_cast<double>(d.triangles);
      c->fragments += static_cast<double>(d.fragments);
    }
  }
  const auto share = [](double part, double whole) { return 100.0 * part / std::max(whole, 1.0); };
  std::fprintf(stderr, "%-22s %-6s %9s %9s %6s %8s %10s %6s\n", "scene by template", "", "instances", "triangles",
               "share", "per inst", "fragments", "share");
  for (const auto& [key, c] : split)
    std::fprintf(stderr, "%-22s %-6s %9.0f %9.0f %5.1f%% %8.0f %10.0f %5.1f%%\n", key.first.c_str(),
                 key.second ? "moving" : "still", c.instances, c.triangles, share(c.triangles, total.triangles),
                 c.triangles / std::max(c.instances, 1.0), c.fragments, share(c.fragments, total.fragments));
  std::fprintf(stderr, "%-22s %-6s %9.0f %9.0f %6s %8s %10.0f\n", "all", "", total.instances, total.triangles, "", "",
               total.fragments);
}

} // namespace bench
