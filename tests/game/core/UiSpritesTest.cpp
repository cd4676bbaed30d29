// Every picture the game names (in code, in its tables, in its templates) is in the atlas the game packs
// from the shipped assets, and the shipped atlases pack and slice without a complaint.
#include "game/core/UiSprites.h"
#include "game/data/RefDataMgr.h"

#include "engine/core/Log.h"
#include "engine/render/Atlas.h"

#include "../app/GameFixture.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>

namespace {

// Packs atlases on demand through Shipped and keeps them in atlases_. GoogleTest builds a new
// fixture object per test, so an atlas is packed at most once within a test and again in the next
// one.
class UiSpritesTest : public FreshGameTest {
protected:
  void TearDown() override {
    // The row caches are static and would outlive the test, so tables loaded by one test are
    // emptied before the base class takes the game down.
    RefDataMgr::ClearAllTables();
    FreshGameTest::TearDown();
  }

  // Packed afresh: the game's own cache keeps the first atlas of a name for the whole run.
  const eng::render::Atlas* Shipped(const std::string& name) {
    // A null result is stored as well, so an atlas that cannot be read is tried once and then
    // keeps giving nullptr. The map owns the atlases; the raw pointer handed out is good only
    // while the fixture lives.
    auto it = atlases_.find(name);
    if (it == atlases_.end()) it = atlases_.emplace(name, eng::render::readAtlas(name)).first;
    return it->second.get();
  }

  using Named = std::map<std::pair<std::string, std::string>, std::string>;  // (atlas, sprite) -> a file naming it

  // Adds every {"atlas": a, "sprite": s} that a template's components name.
  static void CollectNamed(const nlohmann::json& node, const std::string& file, Named& named) {
    if (node.is_object()) {
      const auto atlas = node.find("atlas"), sprite = node.find("sprite");
      // Both names must be strings in the same object. emplace keeps the first file for a pair, so
      // a sprite that several templates share is checked once and reported with the first file
      // met.
      if (atlas != node.end() && sprite != node.end() && atlas->is_string() && sprite->is_string())
        named.emplace(std::pair{atlas->get<std::string>(), sprite->get<std::string>()}, file);
    }
    // Goes on into the children even after a match, since an object that names a sprite may hold
    // others deeper down. Iterating an object yields its values, not its keys.
    if (node.is_object() || node.is_array())
      for (const auto& child : node) CollectNamed(child, file, named);
  }

private:
  std::map<std::string, std::unique_ptr<eng::render::Atlas>> atlases_;
};

TEST_F(UiSpritesTest, TheShippedAtlasesPackAndTheirSlicesFit) {
  // Must exist before the first Shipped call, or errors logged while packing would escape the
  // count further down.
  eng::log::Capture log;
  std::error_code ec;
  int atlasCount = 0;
  // With an error code a missing folder gives an empty range instead of an exception; the
  // atlasCount check below then fails the test.
  for (const auto& folder : std::filesystem::directory_iterator(eng::assets::root() / "Atlas", ec)) {
    const std::string name = folder.path().filename().string();
    const eng::render::Atlas* atlas = Shipped(name);
    ASSERT_NE(atlas, nullptr) << name;
    ++atlasCount;
    // Counts the .png files directly in the folder, each true comparison adding 1. A picture
    // dropped in packing makes the sprite count fall short of it.
    std::size_t pictures = 0;
    for (const auto& file : std::filesystem::directory_iterator(folder.path(), ec))
      pictures += file.path().extension() == ".png";
    EXPECT_EQ(atlas->spriteNames().size(), pictures) << name;
  }
  EXPECT_GT(atlasCount, 0);
  EXPECT_EQ(log.count(eng::log::Level::Error), 0u);

  const eng::render::Atlas* ui = Shipped(std::string(UiSprites::Atlas));
  ASSERT_NE(ui, nullptr);
  for (const char* sliced : {"panel", "button", "bar_bg", "badge", "tab", "pill"}) {
    const eng::render::Sprite* sprite = ui->find(sliced);
    ASSERT_NE(sprite, nullptr) << sliced;
    EXPECT_NE(sprite->border, eng::Vec4(0.0f)) << sliced << " stretches, so it needs borders";
  }
}

TEST_F(UiSpritesTest, EverySpriteTheCodeAndTheTablesNameIsInTheUiAtlas) {
  RefDataMgr::LoadGeneric(RefUpgrade::cacheMap);
  RefDataMgr::LoadGeneric(RefCEO::cacheMap);
  RefDataMgr::LoadGeneric(RefTipGuide::cacheMap);
  // An empty table would add no names and let the loops below pass without checking anything, so
  // the test stops here instead.
  ASSERT_FALSE(RefUpgrade::cacheMap.empty());
  ASSERT_FALSE(RefCEO::cacheMap.empty());
  ASSERT_FALSE(RefTipGuide::cacheMap.empty());

  // A set merges repeats: an icon used by many rows gives one failure, not one per row.
  std::set<std::string> named;
  for (const std::string& name : UiSprites::CodeNamed()) named.insert(name);
  for (const auto& entry : RefUpgrade::cacheMap) named.insert(entry.value.Icon);
  for (const auto& entry : RefCEO::cacheMap) named.insert(entry.value.Icon);
  for (const auto& entry : RefTipGuide::cacheMap) named.insert(entry.value.IconStr);

  const eng::render::Atlas* ui = Shipped(std::string(UiSprites::Atlas));
  ASSERT_NE(ui, nullptr);
  for (const std::string& name : named) EXPECT_NE(ui->find(name), nullptr) << "atlas UI has no " << name;
}

TEST_F(UiSpritesTest, EverySpriteTheTemplatesNameIsInItsAtlas) {
  Named named;
  std::error_code ec;
  for (const char* folder : {"ui", "Prefab"})
    for (const auto& entry : std::filesystem::recursive_directory_iterator(eng::assets::root() / folder, ec)) {
      if (entry.path().extension() != ".json") continue;
      std::ifstream in(entry.path());
      // The false turns exceptions off: malformed JSON comes back as a discarded value, so the
      // failure can name the file.
      const auto json = nlohmann::json::parse(in, nullptr, false);
      ASSERT_FALSE(json.is_discarded()) << entry.path();
      CollectNamed(json, entry.path().string(), named);
    }
  // Guards against a pass by default when neither folder exists or no template names a sprite.
  EXPECT_FALSE(named.empty());
  for (const auto& [key, file] : named) {
    const eng::render::Atlas* atlas = Shipped(key.first);
    EXPECT_TRUE(atlas && atlas->find(key.second))
        << file << " names sprite " << key.second << " of atlas " << key.first << ", which it lacks";
  }
}

} // namespace
