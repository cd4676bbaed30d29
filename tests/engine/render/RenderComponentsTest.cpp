#include "engine/render/Renderers.h"

#include "../scene/SceneFixture.h"
#include "engine/audio/Audio.h"
#include "engine/core/Assets.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Template.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

using namespace eng::render;

class RenderComponentsTest : public SceneTest {
protected:
  void SetUp() override {
    SceneTest::SetUp();
    registerComponents();
    eng::audio::registerComponents();
    assetRoot = std::filesystem::temp_directory_path() / ("render_components_" + std::to_string(::getpid()));
    std::filesystem::create_directories(assetRoot / "Materials");
    std::ofstream(assetRoot / "Materials/Skybox_2.json") << R"({"color": [0.2, 0.4, 0.9], "bottomColor": [1, 1, 1],
                                                          "lit": false, "offset": [0.5, 0], "tiling": [2, 3]})";
    previous = eng::assets::root();
    eng::assets::setRoot(assetRoot);
  }
  void TearDown() override {
    eng::assets::setRoot(previous);
    std::filesystem::remove_all(assetRoot);
    SceneTest::TearDown();
  }
  std::filesystem::path assetRoot, previous;
};

TEST_F(RenderComponentsTest, TemplatesNameTheRenderComponentsAndTheirFields) {
  eng::log::Capture log;
  const auto t = eng::Template::parse(R"({"name": "Root", "components": [
      {"type": "Camera", "orthographic": false, "fieldOfView": 45, "clear": "Sky", "depth": 2, "main": true,
       "viewport": [0, 0.5, 1, 0.5], "background": [1, 0, 0, 1]},
      {"type": "Light", "intensity": 0.5, "ambient": [0.1, 0.2, 0.3]},
      {"type": "MeshRenderer", "mesh": "Cylinder", "material": "Skybox_2", "sortOrder": 3},
      {"type": "TextMesh", "text": "+12\nx2", "size": 0.3, "align": "Left", "width": 4},
      {"type": "AudioSource", "loop": true, "volume": 0.25}]})",
                                      "test");
  ASSERT_TRUE(t);
  const eng::GameObject& root = *t->root();
  const auto* camera = root.getComponent<Camera>();
  ASSERT_TRUE(camera);
  EXPECT_FALSE(camera->orthographic);
  EXPECT_EQ(camera->fieldOfView, 45.0f);
  EXPECT_EQ(camera->clear, Camera::Clear::Sky);
  EXPECT_TRUE(camera->isMain);
  EXPECT_EQ(camera->viewport, eng::Vec4(0, 0.5f, 1, 0.5f));
  EXPECT_EQ(root.getComponent<Light>()->intensity, 0.5f);
  const auto* mesh = root.getComponent<MeshRenderer>();
  ASSERT_TRUE(mesh);
  EXPECT_EQ(mesh->mesh, &primitive(Primitive::Cylinder));
  ASSERT_TRUE(mesh->material);
  EXPECT_EQ(mesh->material, loadMaterial("Skybox_2")) << "one shared material per name";
  EXPECT_FALSE(mesh->material->lit);
  EXPECT_EQ(mesh->material->textureOffset, eng::Vec2(0.5f, 0));
  EXPECT_EQ(mesh->material->textureTiling, eng::Vec2(2, 3));
  EXPECT_EQ(mesh->sortOrder, 3);
  const auto* text = root.getComponent<TextMesh>();
  ASSERT_TRUE(text);
  EXPECT_EQ(text->text, "+12\nx2");
  EXPECT_EQ(text->align, HAlign::Left);
  const auto* source = root.getComponent<eng::audio::AudioSource>();
  ASSERT_TRUE(source);
  EXPECT_TRUE(source->loop);
  EXPECT_EQ(source->volume(), 0.25f);
  EXPECT_EQ(log.count(eng::log::Level::Error), 0u);
  EXPECT_EQ(Camera::main(), nullptr) << "nothing in a template is live";
}

TEST_F(RenderComponentsTest, BadFieldsAreLoggedAndKeepTheirDefaults) {
  eng::log::Capture log;
  const auto t = eng::Template::parse(R"({"components": [
      {"type": "MeshRenderer", "mesh": "Teapot", "material": "Nowhere"},
      {"type": "Camera", "clear": "Fog"},
      {"type": "SpriteRenderer", "atlas": "Missing", "sprite": "x"}]})",
                                      "test");
  ASSERT_TRUE(t);
  const auto* mesh = t->root()->getComponent<MeshRenderer>();
  EXPECT_EQ(mesh->mesh, nullptr);
  EXPECT_EQ(mesh->material, nullptr);
  EXPECT_EQ(t->root()->getComponent<Camera>()->clear, Camera::Clear::Color);
  EXPECT_EQ(t->root()->getComponent<SpriteRenderer>()->sprite, nullptr);
  EXPECT_TRUE(log.contains("unknown mesh 'Teapot'"));
  EXPECT_TRUE(log.contains("material 'Nowhere' is missing"));
  EXPECT_TRUE(log.contains("unknown camera clear 'Fog'"));
  EXPECT_TRUE(log.contains("atlas 'Missing' is missing"));
}

TEST_F(RenderComponentsTest, IncludesSwapTheMaterialsOfTheirMeshes) {
  for (const char* name : {"Plain", "Red", "Blue"})
    std::ofstream(assetRoot / "Materials" / (std::string(name) + ".json")) << "{}";
  std::filesystem::create_directories(assetRoot / "Prefab");
  std::ofstream(assetRoot / "Prefab/Part.json") << R"({"name": "Part", "components": [
      {"type": "MeshRenderer", "mesh": "Box", "material": "Plain"}],
      "children": [{"name": "Trim", "components": [{"type": "MeshRenderer", "mesh": "Box", "material": "Blue"}]}]})";
  std::ofstream(assetRoot / "Prefab/Wing.json") << R"({"name": "Wing", "children": [
      {"include": "Prefab/Part", "name": "Inner", "materials": {"Plain": "Red"}}]})";
  eng::log::Capture log;
  const auto t = eng::Template::parse(R"({"name": "House", "children": [
      {"include": "Prefab/Part", "name": "Door"},
      {"include": "Prefab/Wing", "name": "Left", "materials": {"Red": "Blue", "Blue": "Plain"}},
      {"include": "Prefab/Part", "name": "Odd", "materials": {"Plain": 3}}]})",
                                      "test");
  ASSERT_TRUE(t);
  const auto materialAt = [&](std::string_view path) {
    const auto* r = t->root()->findComponent<MeshRenderer>(path);
    return r && r->material ? r->material->name : std::string("none");
  };
  EXPECT_EQ(materialAt("Door"), "Plain");
  EXPECT_EQ(materialAt("Door/Trim"), "Blue");
  EXPECT_EQ(materialAt("Left/Inner"), "Blue") << "the inner swap first, then the outer one";
  EXPECT_EQ(materialAt("Left/Inner/Trim"), "Plain");
  EXPECT_EQ(materialAt("Odd"), "Plain");
  EXPECT_TRUE(log.contains("template test: material swap 'Plain' is not a name"));
}

TEST_F(RenderComponentsTest, CopiesOfAnObjectDrawWithTheSameSharedMaterial) {
  Material& belt = addMaterial("SharedBelt");
  auto& original = eng::GameObject::create("belt");
  auto& r = original.addComponent<MeshRenderer>();
  r.mesh = &primitive(Primitive::Quad);
  r.material = &belt;
  auto& copy = eng::GameObject::instantiate(original);
  EXPECT_EQ(copy.getComponent<MeshRenderer>()->material, &belt);
  EXPECT_EQ(MeshRenderer::enabled().size(), 2u);
  belt.textureOffset.y = 0.25f;  // scrolling the shared material scrolls every belt
  for (const MeshRenderer* each : MeshRenderer::enabled()) EXPECT_EQ(each->material->textureOffset.y, 0.25f);
}

// Headless nothing reads the enabled lists, while pooled ice creams wake and sleep all day: the lists must
// not keep a hole for every sleep.
TEST_F(RenderComponentsTest, EnabledListsStaySmallWhileNothingReadsThem) {
  auto& still = eng::GameObject::create("still");
  still.addComponent<MeshRenderer>();
  auto& pooled = eng::GameObject::create("pooled");
  pooled.addComponent<MeshRenderer>();
  pooled.addComponent<SpriteRenderer>();
  for (int i = 0; i < 100000; ++i) pooled.setActive(i % 2 == 1);
  EXPECT_LT(MeshRenderer::enabled().capacity(), 64u);
  EXPECT_LT(SpriteRenderer::enabled().capacity(), 64u);
  ASSERT_EQ(MeshRenderer::enabled().size(), 2u);
  EXPECT_EQ(&MeshRenderer::enabled()[0]->gameObject(), &still);
}

} // namespace
