#include "engine/render/RenderFrame.h"

#include "../scene/SceneFixture.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/Renderers.h"
#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using eng::Vec2;
using eng::Vec3;
using namespace eng::render;

class RenderFrameTest : public SceneTest {
protected:
  void SetUp() override {
    SceneTest::SetUp();
    auto& go = eng::GameObject::create("camera");
    go.transform().setPosition({0, 0, -10});
    go.addComponent<Camera>();
  }
  MeshRenderer& mesh(Vec3 at, Material* material, Primitive kind = Primitive::Box, int layer = 0) {
    auto& go = eng::GameObject::create("mesh");
    go.transform().setPosition(at);
    go.setLayer(layer);
    auto& r = go.addComponent<MeshRenderer>();
    r.mesh = &primitive(kind);
    r.material = material;
    return r;
  }
  const Vec2 screen{1000, 1000};  // 100 pixels per unit at the default orthographic size
};

TEST_F(RenderFrameTest, OpaqueMeshesSharingMaterialAndMeshDrawAsOneBatch) {
  Material& red = addMaterial("FrameTestRed");
  Material& blue = addMaterial("FrameTestBlue");
  for (int i = 0; i < 3; ++i) mesh({float(i), 0, 0}, &red);
  mesh({0, 1, 0}, &red, Primitive::Sphere);
  mesh({0, 2, 0}, &blue);
  mesh({0, 3, 0}, nullptr);
  const RenderFrame frame = buildRenderFrame(screen, {});
  ASSERT_EQ(frame.passes.size(), 1u);
  const auto& opaque = frame.passes[0].opaque;
  ASSERT_EQ(opaque.size(), 4u);
  std::size_t instances = 0;
  for (const auto& b : opaque) {
    instances += b.models.size();
    if (b.material == &red && b.mesh == &primitive(Primitive::Box)) {
      EXPECT_EQ(b.models.size(), 3u);
    }
  }
  EXPECT_EQ(instances, 6u);
  EXPECT_TRUE(frame.passes[0].transparent.empty());
}

TEST_F(RenderFrameTest, TransparentThingsDrawBackToFrontAfterTheirSortOrder) {
  Material& glass = addMaterial("FrameTestGlass");
  glass.transparent = true;
  MeshRenderer& near = mesh({0, 0, 0}, &glass);
  MeshRenderer& far = mesh({0, 0, 20}, &glass, Primitive::Sphere);
  MeshRenderer& middle = mesh({0, 0, 10}, &glass, Primitive::Cone);
  near.sortOrder = -1;  // drawn first although nearest
  const RenderFrame frame = buildRenderFrame(screen, {});
  const auto& drawn = frame.passes[0].transparent;
  ASSERT_EQ(drawn.size(), 3u);
  EXPECT_EQ(std::get<MeshBatch>(drawn[0]).mesh, near.mesh);
  EXPECT_EQ(std::get<MeshBatch>(drawn[1]).mesh, far.mesh);
  EXPECT_EQ(std::get<MeshBatch>(drawn[2]).mesh, middle.mesh);
}

TEST_F(RenderFrameTest, CamerasDrawOnlyTheLayersTheyCull) {
  mesh({0, 0, 0}, nullptr, Primitive::Box, 5);
  Camera& cam = *Camera::enabledByDepth().front();
  cam.cullingMask = ~(1u << 5);
  EXPECT_TRUE(buildRenderFrame(screen, {}).passes[0].opaque.empty());
  cam.cullingMask = 1u << 5;
  EXPECT_EQ(buildRenderFrame(screen, {}).passes[0].opaque.size(), 1u);
}

TEST_F(RenderFrameTest, WhatLiesOutsideTheViewIsNotDrawn) {
  Camera& cam = *Camera::enabledByDepth().front();
  cam.orthoSize = 5;  // sees x and y in -5..5 on the square screen
  mesh({0, 0, 0}, nullptr);
  mesh({5.4f, 0, 0}, nullptr, Primitive::Sphere);   // its edge reaches into view
  mesh({7, 0, 0}, nullptr, Primitive::Cylinder);    // beside the view
  mesh({0, 0, -20}, nullptr, Primitive::Cone);      // behind the camera
  MeshRenderer& big = mesh({9, 0, 0}, nullptr, Primitive::Torus);
  big.transform().setLocalScale(eng::Vec3(12.0f));  // its centre is outside, its body is not
  const RenderFrame frame = buildRenderFrame(screen, {});
  std::vector<const Mesh*> drawn;
  for (const auto& b : frame.passes[0].opaque) drawn.push_back(b.mesh);
  EXPECT_EQ(drawn, (std::vector<const Mesh*>{&primitive(Primitive::Box), &primitive(Primitive::Sphere),
                                              &primitive(Primitive::Torus)}));
}

TEST_F(RenderFrameTest, NearerOpaqueInstancesAndBatchesDrawFirst) {
  Material& wall = addMaterial("FrameTestWall");
  mesh({0, 0, 9}, &wall);  // the wall behind everything, made first
  for (float z : {8.0f, 2.0f, 5.0f}) mesh({0, 0, z}, nullptr);
  mesh({1, 0, 4}, &wall, Primitive::Sphere);
  const RenderFrame frame = buildRenderFrame(screen, {});
  const auto& opaque = frame.passes[0].opaque;
  ASSERT_EQ(opaque.size(), 3u);
  const auto& models = opaque[0].models;
  ASSERT_EQ(models.size(), 3u);
  EXPECT_EQ(models[0][3].z, 2.0f);
  EXPECT_EQ(models[1][3].z, 5.0f);
  EXPECT_EQ(models[2][3].z, 8.0f);
  EXPECT_EQ(opaque[1].mesh, &primitive(Primitive::Sphere));
  EXPECT_EQ(opaque[2].material, &wall);
  EXPECT_EQ(opaque[2].mesh, &primitive(Primitive::Box));
}

TEST_F(RenderFrameTest, CurvedShapesCoveringFewPixelsDrawTheirCoarserTwins) {
  // The sphere, then its twins from the coarsest that still looks round at 32 pixels down to a speck.
  std::vector<const Mesh*> chain{&primitive(Primitive::Sphere)};
  while (const Mesh* coarser = coarserTwin(*chain.back())) {
    EXPECT_LT(coarser->triangleCount() * 3, chain.back()->triangleCount() * 2) << "level " << chain.size();
    chain.push_back(coarser);
  }
  ASSERT_EQ(chain.size(), 5u);
  EXPECT_LT(chain[1]->triangleCount() * 3, chain[0]->triangleCount());
  EXPECT_LT(chain[3]->triangleCount() * 2, chain[1]->triangleCount());
  EXPECT_EQ(coarserTwin(primitive(Primitive::Box)), nullptr) << "nothing to save on a box";
  EXPECT_FLOAT_EQ(chain[0]->radius(), 0.5f) << "a sphere's own radius, not its box's half-diagonal";

  mesh({0, 0, 0}, nullptr, Primitive::Sphere);
  Camera& cam = *Camera::enabledByDepth().front();
  const auto drawnLevel = [&] {
    const Mesh* drawn = buildRenderFrame(screen, {}).passes[0].opaque.at(0).mesh;
    return std::find(chain.begin(), chain.end(), drawn) - chain.begin();
  };
  EXPECT_EQ(drawnLevel(), 0);  // 50 pixels of radius
  setSceneScale(0.25f);
  const auto drawnSmaller = drawnLevel();
  setSceneScale(1.0f);
  EXPECT_EQ(drawnSmaller, 2) << "12.5 pixels of the smaller target the scene is drawn into";
  const std::vector<std::pair<float, long>> orthographic{{15.0f, 1}, {50.0f, 3}, {100.0f, 4}};  // 16.7, 5, 2.5 px
  for (const auto& [size, level] : orthographic) {
    cam.orthoSize = size;
    EXPECT_EQ(drawnLevel(), level) << "orthographic size " << size;
  }
  cam.orthographic = false;
  cam.fieldOfView = 60;
  EXPECT_EQ(drawnLevel(), 0) << "ten units away, seen in perspective: 43 pixels";
  cam.transform().setPosition({0, 0, -100});
  EXPECT_EQ(drawnLevel(), 3) << "4.3 pixels";
}

TEST_F(RenderFrameTest, SpritesFaceTheirObjectsWay) {
  static const Texture texture("FrameTestSprite", Image{4, 4, std::vector<std::uint8_t>(64, 255)});
  Sprite sprite;
  sprite.texture = &texture;
  sprite.size = {200, 100};
  auto& go = eng::GameObject::create("sprite");
  go.transform().setPosition({1, 0, 0});
  auto& s = go.addComponent<SpriteRenderer>();
  s.sprite = &sprite;
  const RenderFrame frame = buildRenderFrame(screen, {});
  const auto& drawn = frame.passes[0].transparent;
  ASSERT_EQ(drawn.size(), 1u);
  const auto& quad = std::get<QuadBatch>(drawn[0]);
  ASSERT_EQ(quad.quadCount(), 1u);
  EXPECT_EQ(quad.vertices[0].position, Vec3(0, -0.5f, 0));  // 100 pixels per unit, pivot at the centre
  EXPECT_EQ(quad.vertices[2].position, Vec3(2, 0.5f, 0));
}

} // namespace
