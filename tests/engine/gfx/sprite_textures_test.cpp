// Sprite textures are made when first drawn and given back when a sprite
// goes undrawn for a while; drawn again, it shows the same pixels, its sheet
// read again. A prefetch makes nothing.
#include <gtest/gtest.h>

#include "engine/gfx/sprite_textures.hpp"
#include "tests/engine/gfx/gfx_test_support.hpp"

namespace engine {
namespace {

using gfx_test::GfxFixture;
using gfx_test::Pixel;
using gfx_test::pixelAt;

constexpr Pixel kGreen{0, 255, 0, 255};
constexpr Pixel kRed{255, 0, 0, 255};

class SpriteTexturesOnDemand : public GfxFixture {
 protected:
  void SetUp() override {
    GfxFixture::SetUp();
    // Frame 0 green, frame 1 red; a second sprite beside it.
    writeSheet("spr_two", 2, 4, 4, [](int f, int, int) { return f == 0 ? kGreen : kRed; });
    writeSheet("spr_other", 1, 4, 4, [](int, int, int) { return kRed; });
    loadManifest(R"("spr_two": {"size": [4, 4], "frames": 2}, "spr_other": {"size": [4, 4]})");
    ASSERT_TRUE(graphics_->useSoftware());
    two_ = sprites_.find("spr_two");
    other_ = sprites_.find("spr_other");
  }
  SpriteIndex two_ = kNoSprite, other_ = kNoSprite;
};

TEST_F(SpriteTexturesOnDemand, APrefetchMakesNothingAndADrawMakesOnlyItsFrame) {
  graphics_->prefetch({two_, other_});
  EXPECT_EQ(graphics_->madeTextures(), 0);
  auto pic = frame([&](Graphics& g) { g.drawSprite(two_, 1, 10, 10); });
  EXPECT_EQ(pixelAt(pic.get(), 10, 10), kRed);
  EXPECT_EQ(graphics_->madeSprites(), 1);
  EXPECT_EQ(graphics_->madeTextures(), 1) << "frame 1 alone";
}

TEST_F(SpriteTexturesOnDemand, AnUndrawnSpriteIsGivenBackAndComesBackTheSame) {
  frame([&](Graphics& g) { g.drawSprite(two_, 0, 10, 10); });
  // The other sprite is drawn in every frame; the first is left undrawn.
  for (uint64_t f = 0; f <= 2 * SpriteTextures::kIdleFrames; ++f)
    frame([&](Graphics& g) { g.drawSprite(other_, 0, 30, 30); });
  EXPECT_EQ(graphics_->madeSprites(), 1) << "only the one still drawn";
  EXPECT_EQ(graphics_->madeTextures(), 1);
  auto pic = frame([&](Graphics& g) { g.drawSprite(two_, 0, 10, 10); });
  EXPECT_EQ(pixelAt(pic.get(), 10, 10), kGreen);
  EXPECT_EQ(pixelAt(pic.get(), 13, 13), kGreen);
  EXPECT_EQ(graphics_->madeSprites(), 2);
}

}  // namespace
}  // namespace engine
