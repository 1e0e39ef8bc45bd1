// Shapes and blending, surfaces, copies of the picture, screenshots, and the
// null renderer's bookkeeping.
#include <limits>

#include "tests/engine/gfx/gfx_test_support.hpp"

namespace engine::gfx_test {
namespace {

class GfxPicture : public GfxFixture {
 protected:
  void SetUp() override {
    GfxFixture::SetUp();
    // No sheet is written for this sprite; the null renderer's test is the one that draws it.
    loadManifest(R"("box": {"size": [10, 10]})");
    ASSERT_TRUE(graphics_->useSoftware());
  }
};

// One fill over another: how the second is blended and the colour expected where they overlap.
struct BlendCase {
  const char* name;
  bool additive;
  double alpha;
  Pixel want;  // red 100 under, green 200 over
};

TEST_F(GfxPicture, RectangleBlendsByAlphaOrAdds) {
  const BlendCase cases[] = {
      {"opaque", false, 1.0, {0, 200, 0, 255}},
      {"half", false, 0.5, {50, 100, 0, 255}},
      {"alpha above 1 is clamped", false, 7.0, {0, 200, 0, 255}},
      {"alpha below 0 draws nothing", false, -1.0, {100, 0, 0, 255}},
      {"additive", true, 1.0, {100, 200, 0, 255}},
      {"additive half", true, 0.5, {100, 100, 0, 255}},
  };
  for (const BlendCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto pic = frame([&](Graphics& g) {
      // Red is the low byte of a colour, so 100 is a dark red and 200 << 8 a green.
      g.setColour(100);
      g.drawRectangle(10, 10, 19, 19, false);
      g.setBlendAdditive(c.additive);
      g.setColour(200 << 8);
      g.setAlpha(c.alpha);
      g.drawRectangle(10, 10, 19, 19, false);
      // The same Graphics serves all the cases, so alpha and blending are put back; an alpha of -1
      // left behind would keep the next case's red rectangle from being drawn.
      g.setAlpha(1);
      g.setBlendAdditive(false);
    });
    const Pixel p = pixelAt(pic.get(), 15, 15);
    // Half alpha has no exact byte, as 0.5 * 255 is 127.5, so a channel may come out one off
    // depending on rounding.
    EXPECT_NEAR(p.r, c.want.r, 1);
    EXPECT_NEAR(p.g, c.want.g, 1);
    EXPECT_EQ(p.b, 0);
    // The rectangle includes its second corner, and nothing beyond.
    EXPECT_EQ(pixelAt(pic.get(), 19, 19), p);
    EXPECT_EQ(pixelAt(pic.get(), 20, 19), (Pixel{0, 0, 0, 255}));
  }
}

// A frame's first opaque fill in the colour it was cleared to is left out,
// since the pixels already are that colour; any other first fill still paints.
TEST_F(GfxPicture, AFirstFillPaintsUnlessThePictureIsAlreadyItsColour) {
  const uint32_t red = 0x0000FF, black = 0;
  struct Case {
    const char* name;
    bool clear;
    uint32_t clearColour, fill;
    Pixel beyond;  // what the frame shows outside the two rectangles
  };
  const Pixel redPixel{255, 0, 0, 255}, blackPixel{0, 0, 0, 255};
  // The third case is the trap: the clear colour equals the fill, but nothing was cleared, so
  // leaving the fill out would let the old red show at (12, 12).
  const Case cases[] = {
      {"cleared to the fill's colour", true, black, black, blackPixel},
      {"cleared to another colour", true, red, black, redPixel},
      {"going on from the last picture", false, black, black, redPixel},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Leaves a wholly red picture behind for the case that does not clear.
    frame([&](Graphics& g) {
      g.setColour(red);
      g.drawRectangle(0, 0, 639, 479, false);
    });
    // Called directly because frame() always clears.
    graphics_->beginFrame(c.clearColour, c.clear);
    graphics_->setColour(c.fill);
    graphics_->drawRectangle(10, 10, 19, 19, false);
    graphics_->setColour(0x00FF00);
    graphics_->drawRectangle(15, 15, 24, 24, false);
    graphics_->endFrame();
    SurfacePtr pic(graphics_->copyPicture(), &SDL_FreeSurface);
    EXPECT_EQ(pixelAt(pic.get(), 12, 12), blackPixel);
    // Inside both rectangles, so this also shows that the second fill is painted whether or not
    // the first was left out.
    EXPECT_EQ(pixelAt(pic.get(), 16, 16), (Pixel{0, 255, 0, 255}));
    EXPECT_EQ(pixelAt(pic.get(), 30, 30), c.beyond);
  }
}

// Each shape is probed on its last covered pixel or well inside it, and again just outside.
TEST_F(GfxPicture, OutlinesAndLinesCoverTheirEdgePixels) {
  auto pic = frame([&](Graphics& g) {
    g.drawRectangle(10, 10, 20, 15, true);
    g.drawLine(30, 40, 39, 40, 1);
    g.drawCircle(100, 100, 10, false);
  });
  const Pixel white = opaque(kWhite), black{0, 0, 0, 255};
  EXPECT_EQ(pixelAt(pic.get(), 10, 10), white);
  EXPECT_EQ(pixelAt(pic.get(), 20, 15), white);
  EXPECT_EQ(pixelAt(pic.get(), 15, 12), black) << "an outline is hollow";
  EXPECT_EQ(pixelAt(pic.get(), 21, 15), black);
  EXPECT_EQ(pixelAt(pic.get(), 30, 40), white);
  EXPECT_EQ(pixelAt(pic.get(), 39, 40), white);
  EXPECT_EQ(pixelAt(pic.get(), 35, 41), black);
  EXPECT_EQ(pixelAt(pic.get(), 40, 40), black);
  EXPECT_EQ(pixelAt(pic.get(), 100, 100), white);
  EXPECT_EQ(pixelAt(pic.get(), 107, 100), white);
  EXPECT_EQ(pixelAt(pic.get(), 112, 100), black);
  // (108, 108) is about 11.3 from the centre, beyond the radius of 10, though within 10 on each
  // axis.
  EXPECT_EQ(pixelAt(pic.get(), 108, 108), black) << "a circle, not a square";
}

TEST_F(GfxPicture, SurfaceIsItsOwnCoordinatesAndDrawsThroughTheView) {
  const int surf = graphics_->surfaceCreate(8, 8);
  ASSERT_TRUE(graphics_->surfaceExists(surf));
  auto pic = frame([&](Graphics& g) {
    // Doubles everything drawn to the picture. Were it also applied to the surface, the red corner
    // would come out 4 x 4 there and 8 x 8 on the picture.
    g.setView(0, 0, 320, 240, 0, 0, 640, 480);
    g.surfaceSetTarget(surf);
    g.surfaceClear(surf, 0, 0);
    g.setColour(255);
    g.drawRectangle(0, 0, 1, 1, false);  // surface pixels, not the view's
    // From here on drawing goes to the picture again, under the view set above.
    g.surfaceResetTarget();
    g.setColour(kWhite);
    g.drawSurfaceExt(surf, 10, 10, 1, 1, 0, kWhite, 1);
  });
  // Room (10, 10) at double size: the 2 x 2 red corner is picture 20..23.
  EXPECT_EQ(pixelAt(pic.get(), 20, 20), opaque(255));
  // The red's last pixel: two surface pixels, doubled, cover 20..23.
  EXPECT_EQ(pixelAt(pic.get(), 23, 23), opaque(255));
  EXPECT_EQ(pixelAt(pic.get(), 24, 24), (Pixel{0, 0, 0, 255})) << "the cleared rest is transparent";
  EXPECT_EQ(pixelAt(pic.get(), 19, 20), (Pixel{0, 0, 0, 255}));
}

TEST_F(GfxPicture, SpriteFromPictureCopiesPixels) {
  auto pic = frame([&](Graphics& g) {
    g.setColour(255);
    g.drawRectangle(10, 10, 13, 13, false);
  });
  // The copied square begins at (8, 8), so the red at 10..13 lands on 2..5 of the new sprite and,
  // drawn at (100, 100), on 102..105 of the next picture.
  const SpriteIndex copy = graphics_->spriteFromPicture(8, 8, 8, 8, "copy");
  ASSERT_TRUE(sprites_.valid(copy));
  EXPECT_EQ(sprites_.info(copy).width, 8);
  EXPECT_FALSE(sprites_.info(copy).placeholder);
  SDL_Surface* sheet = sprites_.sheet(copy);
  EXPECT_EQ(pixelAt(sheet, 2, 2), opaque(255));
  EXPECT_EQ(pixelAt(sheet, 1, 1), (Pixel{0, 0, 0, 255}));
  auto again = frame([&](Graphics& g) { g.drawSprite(copy, 0, 100, 100); });
  EXPECT_EQ(pixelAt(again.get(), 102, 102), opaque(255));
  EXPECT_EQ(pixelAt(again.get(), 106, 106), (Pixel{0, 0, 0, 255}));
}

TEST_F(GfxPicture, ScreenshotIsAReadablePng) {
  frame([&](Graphics& g) {
    // 65535 is 0x00FFFF, full red and green, so a file with red and blue swapped would not pass.
    g.setColour(65535);
    g.drawRectangle(0, 0, 4, 4, false);
  });
  const std::string path = (dir_ / "shot.png").string();
  ASSERT_TRUE(graphics_->screenshot(path));
  SurfacePtr png(IMG_Load(path.c_str()), &SDL_FreeSurface);
  ASSERT_TRUE(png);
  EXPECT_EQ(png->w, kPictureWidth);
  EXPECT_EQ(png->h, kPictureHeight);
  // pixelAt reads four bytes per pixel, while a loaded PNG may have three, so the image is
  // converted first.
  SurfacePtr rgba(SDL_ConvertSurfaceFormat(png.get(), SDL_PIXELFORMAT_RGBA32, 0), &SDL_FreeSurface);
  EXPECT_EQ(pixelAt(rgba.get(), 2, 2), opaque(65535));
  EXPECT_EQ(pixelAt(rgba.get(), 5, 5), (Pixel{0, 0, 0, 255}));
}

TEST_F(GfxPicture, NullRendererCountsValidCallsOnly) {
  // Replaces the software renderer chosen in SetUp.
  graphics_->useNull();
  ASSERT_TRUE(graphics_->isNull());
  const SpriteIndex box = sprites_.find("box");
  graphics_->beginFrame(0, true);
  graphics_->drawSprite(box, 0, 0, 0);
  graphics_->drawSpriteExt(box, 0, 0, 0, 2, 2, 45, kWhite, 1);
  graphics_->drawRectangle(0, 0, 5, 5, true);
  graphics_->drawText(0, 0, "hello");
  for (int i = 0; i < 3; ++i) graphics_->drawSprite(999, 0, 0, 0);  // unknown sprite
  // A coordinate that is not a number makes the call invalid, so it is not counted.
  graphics_->drawLine(0, std::numeric_limits<double>::quiet_NaN(), 1, 1, 1);
  // The two sprites, the rectangle and the text; a text counts once however many letters it has.
  EXPECT_EQ(graphics_->drawCalls(), 4);
  graphics_->endFrame();
  int unknown = 0;
  // Three bad calls leave one line, because the message is logged once per sprite. The fixture
  // resets that memory, so earlier tests cannot swallow it.
  for (const auto& l : log_) unknown += l.find("unknown sprite 999") != std::string::npos;
  EXPECT_EQ(unknown, 1) << "logged once";
  graphics_->beginFrame(0, true);
  // This count starts again with each frame, while the total below carries on: 4 from the first
  // frame and 0 from the second.
  EXPECT_EQ(graphics_->drawCalls(), 0);
  graphics_->endFrame();
  EXPECT_EQ(graphics_->totalDrawCalls(), 4u);

  // Surfaces are ids with sizes; ids are not reused.
  const int a = graphics_->surfaceCreate(32, 16);
  EXPECT_EQ(graphics_->surfaceWidth(a), 32);
  EXPECT_EQ(graphics_->surfaceHeight(a), 16);
  graphics_->surfaceFree(a);
  EXPECT_FALSE(graphics_->surfaceExists(a));
  // An id kept after its surface was freed therefore cannot come to mean a newer one, even of the
  // same size.
  EXPECT_NE(graphics_->surfaceCreate(32, 16), a);

  // A copy of the picture is a placeholder of the asked size; no screenshot.
  const SpriteIndex copy = graphics_->spriteFromPicture(0, 0, 12, 7, "nullcopy");
  EXPECT_TRUE(sprites_.info(copy).placeholder);
  EXPECT_EQ(sprites_.info(copy).width, 12);
  EXPECT_EQ(sprites_.info(copy).height, 7);
  const size_t before = log_.size();
  EXPECT_FALSE(graphics_->screenshot((dir_ / "none.png").string()));
  // The refusal is reported by exactly one log line and leaves no file behind.
  EXPECT_EQ(log_.size(), before + 1);
  EXPECT_FALSE(std::filesystem::exists(dir_ / "none.png"));
}

}  // namespace
}  // namespace engine::gfx_test
