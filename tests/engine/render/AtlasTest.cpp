/*
 * Checks the packing of rectangles, the building of an atlas from pictures in memory, and the
 * loading of atlases from folders under the asset root. The packing tests look only at positions,
 * and the build test samples the finished sheet through the sprites' uv. The loading tests write
 * small PNG files into a temporary root and compare pointers, names and pixels to tell a kept
 * atlas from one read anew.
 */
#include "engine/render/Atlas.h"

#include "engine/core/Assets.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using eng::render::Image;
using glm::ivec2;

Image solid(int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  Image img{w, h, {}};
  for (int i = 0; i < w * h; ++i) img.rgba.insert(img.rgba.end(), {r, g, b, 255});
  return img;
}

TEST(PackRectanglesTest, PlacesEveryRectangleApartWithItsPaddingInsideTheArea) {
  const std::vector<std::vector<ivec2>> cases{
      {{10, 10}},
      {{64, 32}, {32, 64}, {16, 16}, {100, 3}, {3, 100}},
      std::vector<ivec2>(50, ivec2(17, 9)),
      {{128, 128}, {128, 128}, {128, 128}, {128, 128}},
  };
  const int pad = 2;
  for (const auto& sizes : cases) {
    const auto packing = eng::render::packRectangles(sizes, pad, 1024);
    ASSERT_TRUE(packing);
    // A power of two shares no bit with the number below it: 256 & 255 is 0, while 96 & 95 is 64.
    EXPECT_EQ(packing->width & (packing->width - 1), 0) << "power of two";
    EXPECT_EQ(packing->height & (packing->height - 1), 0);
    for (std::size_t i = 0; i < sizes.size(); ++i) {
      const ivec2 a = packing->positions[i];
      EXPECT_GE(a.x, pad);
      EXPECT_GE(a.y, pad);
      EXPECT_LE(a.x + sizes[i].x + pad, packing->width);
      EXPECT_LE(a.y + sizes[i].y + pad, packing->height);
      for (std::size_t j = i + 1; j < sizes.size(); ++j) {
        const ivec2 b = packing->positions[j];
        // Each rectangle has its own padding, so neighbours stand two paddings apart: one 10 wide
        // at x = 2 lets the next start at 2 + 10 + 4 = 16. Being clear on one axis is enough.
        const bool apart = a.x + sizes[i].x + 2 * pad <= b.x || b.x + sizes[j].x + 2 * pad <= a.x ||
                           a.y + sizes[i].y + 2 * pad <= b.y || b.y + sizes[j].y + 2 * pad <= a.y;
        EXPECT_TRUE(apart) << "rectangles " << i << " and " << j << " overlap";
      }
    }
  }
}

TEST(PackRectanglesTest, RefusesWhatCannotFit) {
  // Two of these side by side need 1200, more than 1024 in either direction. The next two calls
  // fail for an empty width and for a single side that is too long.
  EXPECT_FALSE(eng::render::packRectangles({{600, 600}, {600, 600}, {600, 600}, {600, 600}, {600, 600}}, 2, 1024));
  EXPECT_FALSE(eng::render::packRectangles({{0, 5}}, 2, 1024));
  EXPECT_FALSE(eng::render::packRectangles({{2000, 10}}, 0, 1024));
}

TEST(AtlasTest, SpritesShowTheirOwnPixelsAndEdgesRepeatIntoThePadding) {
  std::vector<std::pair<std::string, Image>> images;
  images.emplace_back("red", solid(8, 4, 255, 0, 0));
  images.emplace_back("blue", solid(5, 9, 0, 0, 255));
  const auto atlas = eng::render::Atlas::build("Test", std::move(images));
  ASSERT_TRUE(atlas);
  const Image& sheet = atlas->texture().image();
  for (const auto& [name, rgb] : {std::pair{"red", std::array<int, 3>{255, 0, 0}}, {"blue", {0, 0, 255}}}) {
    const auto* sprite = atlas->find(name);
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->texture, &atlas->texture());
    // uv v runs up, image rows run down.
    const eng::Vec2 lo = sprite->uvMin * eng::Vec2(sheet.width, sheet.height);
    const eng::Vec2 hi = sprite->uvMax * eng::Vec2(sheet.width, sheet.height);
    // The uv rectangle covers the picture alone; the padding around it is not part of the sprite.
    EXPECT_EQ(hi - lo, sprite->size);
    // Rows are counted from the top, so the higher v gives the first row. In a sheet 64 high, a
    // sprite from 50 to 54 fills rows 10 to 13.
    const int left = static_cast<int>(lo.x), top = sheet.height - static_cast<int>(hi.y);
    const int right = static_cast<int>(hi.x) - 1, bottom = sheet.height - static_cast<int>(lo.y) - 1;
    // The first two points are opposite corners of the picture; the other two lie outside it, one
    // and two pixels into the padding, where the corner's colour must repeat.
    for (auto [x, y] : {std::pair{left, top}, {right, bottom}, {left - 1, top - 1}, {right + 2, bottom + 2}}) {
      const std::uint8_t* p = sheet.pixel(x, y);
      EXPECT_EQ((std::array<int, 3>{p[0], p[1], p[2]}), rgb) << name << " at " << x << "," << y;
    }
  }
  EXPECT_EQ(atlas->find("green"), nullptr);
}

// Gives each test an asset root of its own with a two-picture atlas and an empty one, and puts the
// earlier root back afterwards.
class AtlasLoadTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The process id keeps test processes that run at the same time out of each other's folders.
    root = std::filesystem::temp_directory_path() / ("atlas_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "Atlas" / "Icons");
    ASSERT_TRUE(eng::render::writePng(root / "Atlas/Icons/coin.png", solid(6, 6, 250, 200, 0)));
    ASSERT_TRUE(eng::render::writePng(root / "Atlas/Icons/gem.png", solid(3, 7, 0, 200, 250)));
    std::filesystem::create_directories(root / "Atlas" / "Empty");
    previous = eng::assets::root();
    eng::assets::setRoot(root);
  }
  void TearDown() override {
    eng::assets::setRoot(previous);
    std::filesystem::remove_all(root);
  }
  std::filesystem::path root, previous;
};

TEST_F(AtlasLoadTest, PacksTheFolderOnceAndNamesSpritesByFile) {
  const auto* atlas = eng::render::loadAtlas("Icons");
  ASSERT_TRUE(atlas);
  EXPECT_EQ(atlas->spriteNames(), (std::vector<std::string>{"coin", "gem"}));
  // The same pointer shows that the second call returns the atlas already loaded and does not pack
  // it again.
  EXPECT_EQ(eng::render::loadAtlas("Icons"), atlas);
  const auto* gem = eng::render::findSprite("Icons", "gem");
  ASSERT_TRUE(gem);
  EXPECT_EQ(gem->size, eng::Vec2(3, 7));
}

TEST_F(AtlasLoadTest, AnotherAssetRootReadsItsOwnAtlasOfTheSameName) {
  const auto* here = eng::render::loadAtlas("Icons");
  const std::filesystem::path other = root / "other";
  std::filesystem::create_directories(other / "Atlas" / "Icons");
  ASSERT_TRUE(eng::render::writePng(other / "Atlas/Icons/star.png", solid(4, 4, 250, 250, 0)));
  // The atlas name is the same under both roots, so a cache that looked at the name alone would
  // hand back the coin and gem sheet here.
  eng::assets::setRoot(other);
  const auto* there = eng::render::loadAtlas("Icons");
  ASSERT_TRUE(there);
  EXPECT_EQ(there->spriteNames(), std::vector<std::string>{"star"});
  eng::assets::setRoot(root);
  // Changing the root must not drop what was loaded before, or pointers held by callers would
  // dangle.
  EXPECT_EQ(eng::render::loadAtlas("Icons"), here);
}

TEST_F(AtlasLoadTest, APrefetchedAtlasIsTheOneReadInPlaceAndItsSheetComesBackOnceGivenUp) {
  std::filesystem::create_directories(root / "Atlas" / "Badges");
  ASSERT_TRUE(eng::render::writePng(root / "Atlas/Badges/star.png", solid(5, 9, 255, 0, 0)));
  ASSERT_TRUE(eng::render::writePng(root / "Atlas/Badges/moon.png", solid(12, 4, 0, 0, 255)));
  // A broken file must cost only its own sprite: the atlas still loads with moon and star.
  std::ofstream(root / "Atlas/Badges/torn.png") << "not a picture";
  eng::log::Capture log;
  eng::render::prefetchAtlas("Badges");
  // Asking twice must not read the folder twice, which would report the torn picture a second
  // time.
  eng::render::prefetchAtlas("Badges");
  const eng::render::Atlas* prefetched = eng::render::loadAtlas("Badges");
  ASSERT_NE(prefetched, nullptr);
  EXPECT_EQ(log.count(eng::log::Level::Error), 1u) << "the unreadable picture is named once, by the loading thread";
  EXPECT_TRUE(log.contains("atlas 'Badges': picture 'torn' cannot be read"));
  // This reads the folder again, apart from the prefetched atlas, to have something to compare
  // with; the error count is checked before it.
  const auto inPlace = eng::render::readAtlas("Badges");
  ASSERT_NE(inPlace, nullptr);
  ASSERT_EQ(prefetched->spriteNames(), (std::vector<std::string>{"moon", "star"}));
  for (const std::string& name : prefetched->spriteNames()) {
    EXPECT_EQ(prefetched->find(name)->uvMin, inPlace->find(name)->uvMin) << name;
    EXPECT_EQ(prefetched->find(name)->uvMax, inPlace->find(name)->uvMax) << name;
  }
  const eng::render::Texture& sheet = prefetched->texture();
  EXPECT_EQ(sheet.image().rgba, inPlace->texture().image().rgba);
  // Once told that its pixels were copied, the sheet may let them go. Asking for the image
  // afterwards has to bring back the same bytes, since the sprites' uv still point into that
  // layout.
  sheet.pixelsCopied();
  EXPECT_FALSE(sheet.holdsPixels()) << "a renderer's copy is enough";
  EXPECT_EQ(sheet.image().rgba, inPlace->texture().image().rgba) << "packed again the same";
}

TEST_F(AtlasLoadTest, MissingAtlasesAndSpritesAreLoggedOnceAndGiveNull) {
  eng::log::Capture log;
  EXPECT_EQ(eng::render::findSprite("Icons", "star"), nullptr);
  EXPECT_TRUE(log.contains(eng::log::Level::Error, "sprite 'star' is not in atlas 'Icons'"));
  EXPECT_EQ(eng::render::loadAtlas("Empty"), nullptr);
  EXPECT_EQ(eng::render::loadAtlas("Empty"), nullptr);
  EXPECT_EQ(eng::render::loadAtlas("../Atlas/Icons"), nullptr) << "names never leave the asset root";
  // One error each for the sprite, the empty atlas and the refused name; the second request for
  // "Empty" adds none.
  EXPECT_EQ(log.count(eng::log::Level::Error), 3u);
  EXPECT_TRUE(log.contains("atlas 'Empty' is missing"));
}

} // namespace
