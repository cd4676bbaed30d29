#include "engine/render/StaticBatch.h"

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderers.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <limits>
#include <set>

namespace eng::render {
namespace {

struct Part {
  MeshRenderer* renderer;
  Mat4 toRoot;  // the part's space to its batch root's
};

// The merged meshes outlive every copy of the templates that draw them.
std::vector<std::unique_ptr<Mesh>>& batchedMeshes() {
  static std::vector<std::unique_ptr<Mesh>> meshes;
  return meshes;
}

bool carriesOnlyRenderers(const GameObject& o) {
  return std::all_of(o.components().begin(), o.components().end(), [](const auto& c) {
    return c->destroyed() || dynamic_cast<const MeshRenderer*>(c.get()) != nullptr;
  });
}

bool mergeable(const MeshRenderer& r, int layer) {
  const Material* m = r.material ? r.material : &defaultMaterial();
  return r.Component::enabled() && r.mesh && !r.mesh->vertices().empty() && !m->transparent && m->color.a >= 1.0f &&
         r.gameObject().layer() == layer;
}

Mat4 localPose(const Transform& t) {
  return glm::translate(Mat4(1.0f), t.localPosition()) * glm::mat4_cast(t.localRotation()) *
         glm::scale(Mat4(1.0f), t.localScale());
}

float radiusUnder(const Mesh& mesh, const Mat4& toRoot) {
  const float scale =
      std::max({glm::length(Vec3(toRoot[0])), glm::length(Vec3(toRoot[1])), glm::length(Vec3(toRoot[2]))});
  return mesh.radius() * scale;
}

// The radius the merged mesh will have (Mesh::radius), in the batch root's space.
float batchRadius(const std::vector<Part>& parts) {
  Vec3 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
  const auto each = [&](const auto& visit) {
    for (const Part& p : parts)
      for (const Vertex& v : p.renderer->mesh->vertices()) visit(Vec3(p.toRoot * Vec4(v.position, 1.0f)));
  };
  each([&](Vec3 at) {
    lo = glm::min(lo, at);
    hi = glm::max(hi, at);
  });
  const Vec3 centre = 0.5f * (lo + hi);
  float radius = 0.0f;
  each([&](Vec3 at) { radius = std::max(radius, glm::length(at - centre)); });
  return radius;
}

void append(std::vector<Vertex>& vertices, std::vector<std::uint32_t>& indices, const Mesh& mesh, const Mat4& toRoot) {
  // Exactly what drawing the part on its own under toRoot gives, winding included.
  const glm::mat3 normals = glm::transpose(glm::inverse(glm::mat3(toRoot)));
  const auto base = static_cast<std::uint32_t>(vertices.size());
  for (const Vertex& v : mesh.vertices())
    vertices.push_back({Vec3(toRoot * Vec4(v.position, 1.0f)), glm::normalize(normals * v.normal), v.uv});
  for (const std::uint32_t i : mesh.indices()) indices.push_back(base + i);
}

// The on-screen radii (pixels) from which each level of a merged batch is drawn, finest first.
constexpr std::array<float, 5> kBatchFromPixels{512.0f, 128.0f, 32.0f, 8.0f, 0.0f};

struct Batcher {
  std::set<const GameObject*> apart;  // roots of batches of their own
  StaticBatchResult result;

  bool standsApart(const GameObject& o) const {
    return apart.contains(&o) || !o.activeSelf() || !carriesOnlyRenderers(o);
  }

  // The parts under root's children that no object standing apart separates from it; each object standing
  // apart is batched as a root of its own.
  void collect(GameObject& root, const Transform& at, const Mat4& toRoot, std::vector<Part>& parts,
               std::vector<GameObject*>& roots) {
    for (Transform* child : at.children()) {
      GameObject& o = child->gameObject();
      if (standsApart(o)) {
        roots.push_back(&o);
        continue;
      }
      const Mat4 pose = toRoot * localPose(*child);
      for (const auto& c : o.components())
        if (auto* r = dynamic_cast<MeshRenderer*>(c.get()); r && !c->destroyed() && mergeable(*r, root.layer()))
          parts.push_back({r, pose});
      collect(root, *child, pose, parts, roots);
    }
  }

  // One mesh of the parts for each size the whole may take on screen, finest first: each part is drawn
  // as it would be alone at its share of that size, so that a batch seen small loses the curves of its
  // parts as they would.
  void addMerged(GameObject& root, Material* material, const std::vector<Part>& group) {
    const float radius = std::max(batchRadius(group), 1e-6f);
    std::vector<float> shares;
    for (const Part& p : group) shares.push_back(radiusUnder(*p.renderer->mesh, p.toRoot) / radius);
    const std::string name = root.name() + "/" + (material ? material->name : std::string("Default"));
    const Mesh* finer = nullptr;
    std::vector<const Mesh*> finerChoice;
    for (std::size_t level = 0; level < kBatchFromPixels.size(); ++level) {
      // Sizes between this level's lower bound and the finer level's are drawn with this level.
      const float seen = level == 0 ? 2.0f * kBatchFromPixels[0] : 0.5f * (kBatchFromPixels[level] + kBatchFromPixels[level - 1]);
      std::vector<const Mesh*> choice;
      for (std::size_t i = 0; i < group.size(); ++i) choice.push_back(&meshForPixels(*group[i].renderer->mesh, seen * shares[i]));
      if (choice == finerChoice) continue;
      std::vector<Vertex> vertices;
      std::vector<std::uint32_t> indices;
      for (std::size_t i = 0; i < group.size(); ++i) append(vertices, indices, *choice[i], group[i].toRoot);
      auto mesh = std::make_unique<Mesh>(name, std::move(vertices), std::move(indices));
      const Mesh* made = mesh.get();
      if (finer) setCoarserTwin(*finer, std::move(mesh), kBatchFromPixels[level - 1]);
      else batchedMeshes().push_back(std::move(mesh));
      finer = made;
      finerChoice = std::move(choice);
      ++result.meshesMade;
    }
    auto& merged = root.addComponent<MeshRenderer>();
    merged.mesh = batchedMeshes().back().get();
    merged.material = material;
  }

  void batch(GameObject& root) {
    std::vector<Part> parts;
    std::vector<GameObject*> roots;
    collect(root, root.transform(), Mat4(1.0f), parts, roots);
    std::map<Material*, std::vector<Part>> byMaterial;
    for (const Part& p : parts) byMaterial[p.renderer->material].push_back(p);
    for (auto& [material, group] : byMaterial) {
      if (group.size() < 2) continue;  // a lone part draws as well instanced with its own kind
      addMerged(root, material, group);
      for (const Part& p : group) GameObject::destroy(*p.renderer);
      result.renderersMerged += group.size();
    }
    for (GameObject* r : roots) batch(*r);
  }
};

} // namespace

StaticBatchResult batchStaticMeshes(GameObject& root, const std::vector<const GameObject*>& kept) {
  Batcher b;
  b.apart.insert(kept.begin(), kept.end());
  std::vector<const GameObject*> driven;
  std::vector<GameObject*> walk{&root};
  while (!walk.empty()) {
    GameObject* o = walk.back();
    walk.pop_back();
    for (const auto& c : o->components())
      if (!c->destroyed()) c->drivenObjects(driven);
    for (Transform* child : o->transform().children()) walk.push_back(&child->gameObject());
  }
  b.apart.insert(driven.begin(), driven.end());
  b.batch(root);
  root.scene().collectDestroyed();
  return b.result;
}

} // namespace eng::render
