// Static batching: the meshes of a template's static objects merged, when the template loads, into one
// mesh per material and layer under the nearest object that may move or switch on its own (its batch
// root), so that a copy draws its still parts in a few instanced draws and is culled root by root.
//
// An object stays an object of its own (a batch root, never merged into another) when it is the root, is
// named in kept (what the game's code moves or switches), starts inactive, carries a component other than
// a MeshRenderer, or is driven by a component (an animator's curves). Renderers that are disabled, have no
// mesh or blend (transparent materials) are left as they are, and so is a lone renderer of its kind.
// A merged mesh has coarser twins for when the batch covers fewer pixels, made of its parts' own twins.
#pragma once

#include <cstddef>
#include <vector>

namespace eng {
class GameObject;
}

namespace eng::render {

struct StaticBatchResult {
  std::size_t renderersMerged = 0;
  std::size_t meshesMade = 0;
};

// Merges the static renderers below root (an object of a template, outside the live scene).
StaticBatchResult batchStaticMeshes(GameObject& root, const std::vector<const GameObject*>& kept);

} // namespace eng::render
