#include "engine/render/StaticBatch.h"

#include "../scene/SceneFixture.h"
#include "engine/anim/Animator.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/Renderers.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using eng::Vec3;
using namespace eng::render;

// A stall: a counter of two boxes and a rounded top, a sphere lamp on a turned, stretched arm, a sign the
// game switches, a shelf that starts hidden, a flag an animator waves and a glass pane that blends.
constexpr const char* kStall = R"({"name": "Stall", "children": [
  {"name": "Counter", "position": [0, 0.5, 0], "scale": [3, 1, 1],
   "components": [{"type": "MeshRenderer", "mesh": "Box", "material": "BatchWood"}],
   "children": [
     {"name": "Top", "position": [0, 0.6, 0], "scale": [1.1, 0.2, 1.2],
      "components": [{"type": "MeshRenderer", "mesh": "RoundedBox", "material": "BatchCream"}]},
     {"name": "Kick", "position": [0, -0.4, -0.55], "scale": [1, 0.2, 0.1],
      "components": [{"type": "MeshRenderer", "mesh": "Box", "material": "BatchWood"}]}]},
  {"name": "Arm", "position": [1.2, 1.5, 0], "rotation": [0, 30, 20], "scale": [0.3, 1, 0.5],
   "components": [{"type": "MeshRenderer", "mesh": "Cylinder", "material": "BatchWood"}],
   "children": [{"name": "Lamp", "position": [0, 0.8, 0], "scale": [0.8, 0.8, 0.8],
                 "components": [{"type": "MeshRenderer", "mesh": "Sphere", "material": "BatchCream"}]}]},
  {"name": "Sign", "position": [-1, 1.6, 0],
   "components": [{"type": "MeshRenderer", "mesh": "Box", "material": "BatchCream"}]},
  {"name": "Shelf", "active": false, "position": [0, 2, 0.5],
   "components": [{"type": "MeshRenderer", "mesh": "Box", "material": "BatchWood"}]},
  {"name": "Pole", "position": [1.5, 1, 0.5], "scale": [0.2, 2, 0.2],
   "components": [{"type": "MeshRenderer", "mesh": "Cylinder", "material": "BatchWood"},
                  {"type": "Animator", "controller": {"defaultState": "Wave",
                    "clips": {"wave": {"length": 1, "loop": true, "curves": [{"path": "Flag", "property": "rotation",
                      "keys": [{"t": 0, "v": [0, 0, 0]}, {"t": 1, "v": [0, 40, 0]}]}]}},
                    "states": [{"name": "Wave", "clip": "wave"}]}}],
   "children": [{"name": "Flag", "position": [0.5, 0.4, 0], "scale": [5, 0.1, 1],
                 "components": [{"type": "MeshRenderer", "mesh": "Box", "material": "BatchCream"}]}]},
  {"name": "Pane", "position": [0, 1.2, -0.6], "scale": [2, 1, 0.05],
   "components": [{"type": "MeshRenderer", "mesh": "Box", "material": "BatchGlass"}]}
]})";

using Triangle = std::array<float, 9>;

// Every triangle each material draws in the frame, in world space, rounded and sorted.
std::map<std::string, std::vector<Triangle>> drawnTriangles(const RenderFrame& frame) {
  std::map<std::string, std::vector<Triangle>> out;
  const auto add = [&](const MeshBatch& b) {
    auto& list = out[b.material->name];
    const auto& v = b.mesh->vertices();
    const auto& ix = b.mesh->indices();
    for (const eng::Mat4& model : b.models)
      for (std::size_t i = 0; i + 2 < ix.size(); i += 3) {
        std::array<Vec3, 3> corners;
        for (int k = 0; k < 3; ++k) corners[k] = Vec3(model * eng::Vec4(v[ix[i + k]].position, 1.0f));
        // Same triangle whichever corner it starts at, keeping its winding.
        const auto first = std::min_element(corners.begin(), corners.end(), [](Vec3 a, Vec3 c) {
          return std::tie(a.x, a.y, a.z) < std::tie(c.x, c.y, c.z);
        });
        std::rotate(corners.begin(), first, corners.end());
        Triangle t;
        for (int k = 0; k < 9; ++k) t[k] = std::round(corners[k / 3][k % 3] * 1000.0f) / 1000.0f;
        list.push_back(t);
      }
  };
  for (const CameraPass& pass : frame.passes) {
    for (const MeshBatch& b : pass.opaque) add(b);
    for (const TransparentDraw& d : pass.transparent)
      if (const auto* m = std::get_if<MeshBatch>(&d)) add(*m);
  }
  for (auto& [name, list] : out) std::sort(list.begin(), list.end());
  return out;
}

std::size_t instances(const RenderFrame& frame) {
  std::size_t n = 0;
  for (const CameraPass& pass : frame.passes)
    for (const MeshBatch& b : pass.opaque) n += b.models.size();
  return n;
}

class StaticBatchTest : public SceneTest {
protected:
  void SetUp() override {
    SceneTest::SetUp();
    registerComponents();
    eng::ComponentRegistry::instance().add<eng::anim::Animator>("Animator");
    addMaterial("BatchWood").color = {0.6f, 0.4f, 0.2f, 1.0f};
    addMaterial("BatchCream").color = {1.0f, 0.95f, 0.8f, 1.0f};
    Material& glass = addMaterial("BatchGlass");
    glass.color = {0.7f, 0.9f, 1.0f, 0.4f};
    glass.transparent = true;
    auto& eye = eng::GameObject::create("camera");
    eye.transform().setPosition({0, 1, -10});
    camera = &eye.addComponent<Camera>();
    camera->orthoSize = 1.5f;  // the stall fills the view: every part at its finest
    batched = eng::Template::parse(kStall, "stall");
    plain = eng::Template::parse(kStall, "stall");
    ASSERT_TRUE(batched && plain);
  }
  // The copy of one template alone in the scene, as it draws.
  RenderFrame drawnAlone(const eng::Template& t) {
    eng::GameObject& copy = eng::GameObject::instantiate(*t.root());
    copy.transform().setPosition({0.3f, -0.2f, 1.0f});
    copy.transform().setLocalEulerAngles({0, 15, 0});
    RenderFrame frame = buildRenderFrame(screen, {});
    eng::GameObject::destroy(copy);
    eng::Scene::main().collectDestroyed();
    return frame;
  }
  const eng::Vec2 screen{800, 800};
  Camera* camera = nullptr;
  std::unique_ptr<eng::Template> batched, plain;
};

TEST_F(StaticBatchTest, AMergedTemplateDrawsTheSameTrianglesInFewerInstances) {
  eng::GameObject& root = *batched->root();
  const StaticBatchResult result = batchStaticMeshes(root, {root.find("Sign")});
  EXPECT_EQ(result.renderersMerged, 5u) << "counter, kick and arm in wood; top and lamp in cream";

  const RenderFrame before = drawnAlone(*plain);
  const RenderFrame after = drawnAlone(*batched);
  EXPECT_EQ(drawnTriangles(after), drawnTriangles(before));
  EXPECT_EQ(instances(after), instances(before) - 3);
}

TEST_F(StaticBatchTest, WhatMovesOrSwitchesByItselfStaysApart) {
  eng::GameObject& root = *batched->root();
  batchStaticMeshes(root, {root.find("Sign")});
  for (const char* path : {"Sign", "Shelf", "Pole", "Pole/Flag", "Pane"})
    EXPECT_TRUE(root.findComponent<MeshRenderer>(path)) << path;
  for (const char* path : {"Counter", "Counter/Top", "Arm", "Arm/Lamp"})
    EXPECT_FALSE(root.findComponent<MeshRenderer>(path)) << path << " is drawn by the root's merged meshes";

  // A copy shows, hides and turns those parts as the unbatched one does.
  const auto changed = [&](const eng::Template& t) {
    eng::GameObject& copy = eng::GameObject::instantiate(*t.root());
    copy.find("Shelf")->setActive(true);
    copy.find("Sign")->setActive(false);
    copy.find("Pole/Flag")->transform().setLocalEulerAngles({0, 40, 0});
    const auto drawn = drawnTriangles(buildRenderFrame(screen, {}));
    eng::GameObject::destroy(copy);
    eng::Scene::main().collectDestroyed();
    return drawn;
  };
  EXPECT_EQ(changed(*batched), changed(*plain));
}

TEST_F(StaticBatchTest, AMergedBatchSeenSmallDrawsItsPartsCoarser) {
  eng::GameObject& root = *batched->root();
  batchStaticMeshes(root, {});
  const MeshRenderer* merged = nullptr;
  for (const auto& c : root.components())
    if (auto* r = dynamic_cast<MeshRenderer*>(c.get()); r && r->material && r->material->name == "BatchCream") merged = r;
  ASSERT_TRUE(merged);
  const Mesh* coarse = coarserTwin(*merged->mesh);
  ASSERT_TRUE(coarse);
  EXPECT_LT(coarse->triangleCount(), merged->mesh->triangleCount());
  EXPECT_EQ(&meshForPixels(*merged->mesh, 2000.0f), merged->mesh);
  const Mesh& smallest = meshForPixels(*merged->mesh, 1.0f);
  EXPECT_LT(smallest.triangleCount(), coarse->triangleCount() + 1);
  EXPECT_EQ(coarserTwin(smallest), nullptr);
}

} // namespace
