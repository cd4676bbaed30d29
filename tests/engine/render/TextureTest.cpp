/*
 * Checks the bookkeeping a texture does around its pixels: which rows changed since they were last
 * taken, lookup by id while it lives, whether it is opaque, and giving pixels up after a copy and
 * remaking them on demand. An edit goes through editPixels, which raises the version and marks
 * rows. The rows are then taken, or the pixels reported as copied.
 */
#include "engine/render/Texture.h"

#include <gtest/gtest.h>

namespace {

using eng::render::Image;
using eng::render::Texture;

TEST(TextureTest, ChangedRowsGatherUntilTakenAndStayInsideThePicture) {
  struct Edit {
    int first, count;
  };
  struct Case {
    std::vector<Edit> edits;
    int first, count;
  };
  // Several edits merge into one span from the lowest to the highest changed row: rows 3 to 4 with
  // row 10 give first 3, count 8. Rows outside the 16 are cut off, so -5 with count 6 leaves only
  // row 0.
  const std::vector<Case> cases{
      {{}, 0, 0},
      {{{3, 2}}, 3, 2},
      {{{3, 2}, {10, 1}}, 3, 8},
      {{{10, 1}, {3, 2}}, 3, 8},
      {{{3, 2}, {0, -1}}, 0, 16},   // a whole change covers everything
      {{{14, 10}}, 14, 2},          // clipped to the picture
      {{{-5, 6}}, 0, 1},
  };
  for (const Case& c : cases) {
    Texture t("t", Image{4, 16, std::vector<std::uint8_t>(4 * 16 * 4)});
    const auto version = t.version();
    for (const Edit& e : c.edits) t.editPixels(e.first, e.count);
    EXPECT_EQ(t.version(), version + c.edits.size());
    const auto rows = t.takeChangedRows();
    EXPECT_EQ(rows.first, c.first);
    EXPECT_EQ(rows.count, c.count);
    // Taking the rows resets them, so a second take finds nothing.
    EXPECT_EQ(t.takeChangedRows().count, 0) << "taken once";
  }
}

TEST(TextureTest, LiveTexturesAreFoundByTheirIdAndKnowWhetherTheyAreOpaque) {
  std::uint64_t id = 0;
  {
    Texture t("t", Image{2, 1, {10, 20, 30, 255, 40, 50, 60, 255}});
    id = t.id();
    EXPECT_EQ(Texture::find(id), &t);
    EXPECT_TRUE(t.opaque());
    // Byte 7 is the alpha of the second pixel (1 * 4 + 3).
    t.editPixels().rgba[7] = 128;
    EXPECT_FALSE(t.opaque()) << "an edit is seen";
  }
  EXPECT_EQ(Texture::find(id), nullptr) << "gone with its texture";
}

TEST(TextureTest, PixelsGivenUpOnceCopiedComeBackWholeAndEditedOnesAreKept) {
  const Image picture{2, 1, {10, 20, 30, 255, 40, 50, 60, 128}};
  struct Case {
    const char* what;
    bool givesUp, edited;
    bool heldAfterCopy;
  };
  for (const Case c : {Case{"kept by default", false, false, true}, Case{"given up", true, false, false},
                       Case{"edited after giving up", true, true, true}}) {
    Texture t("t", picture);
    int remade = 0;
    // The comma counts the call, then returns a fresh copy of the picture.
    if (c.givesUp) t.givePixelsUpOnceCopied([&] { return ++remade, picture; });
    if (c.edited) t.editPixels().rgba[0] = 99;
    t.pixelsCopied();
    // This must come before image() is called, since that call brings the pixels back.
    EXPECT_EQ(t.holdsPixels(), c.heldAfterCopy) << c.what;
    EXPECT_FALSE(t.opaque()) << c.what << ": known without the pixels";
    EXPECT_EQ(remade, 0) << c.what;
    // An edited picture has to keep its pixels: remaking it would return the original and lose the
    // 99.
    Image expected = picture;
    if (c.edited) expected.rgba[0] = 99;
    EXPECT_EQ(t.image().rgba, expected.rgba) << c.what;
    EXPECT_EQ(t.width(), 2) << c.what;
    EXPECT_EQ(remade, c.heldAfterCopy ? 0 : 1) << c.what;
  }
}

} // namespace
