// Sprites land on the right picture pixels: origin, scale, mirror, turn,
// frames, the view, fog, and placeholders; the text-fit check notes where
// they land, with a renderer or without.
#include <cmath>

#include "engine/core/geometry.hpp"
#include "engine/gfx/placeholder_art.hpp"
#include "tests/engine/gfx/gfx_test_support.hpp"

namespace engine::gfx_test {
namespace {

// Every pixel of a 4 x 3 sheet has its own colour, so any flip or shift shows.
Pixel cellColour(int x, int y) { return {40 + 50 * x, 40 + 70 * y, 200, 255}; }

class GfxSprites : public GfxFixture {
 protected:
  void SetUp() override {
    GfxFixture::SetUp();
    writeSheet("cells", 1, 4, 3, [](int, int x, int y) { return cellColour(x, y); });
    loadManifest(R"("cells": {"size": [4, 3], "origin": [1, 2]},
                    "ghost": {"size": [10, 8], "origin": [3, 2], "frames": 2},
                    "box": {"size": [10, 10]})");
    ASSERT_TRUE(graphics_->useSoftware());
  }
};

struct Placement {
  double xscale, yscale, angle;
  bool wideView = false;  // a view that doubles x only
};

// Every pixel near the sprite is checked against the inverse of the mapping
// p = (x, y) + R(angle) * ((u - xorigin) * xscale, (v - yorigin) * yscale).
TEST_F(GfxSprites, ScaledMirroredAndTurnedSpritesLandOnTheirPixels) {
  const SpriteIndex s = sprites_.find("cells");
  ASSERT_NE(s, kNoSprite);
  const Placement cases[] = {{1, 1, 0},  {2, 2, 0},   {-1, 1, 0},   {1, -1, 0},      {-2, 3, 0},
                             {1, 1, 90}, {2, 1, 180}, {-1, 1, 270}, {-1, 2, 0, true}};
  const double x = 100, y = 80;
  for (const Placement& c : cases) {
    SCOPED_TRACE(testing::Message() << "xscale " << c.xscale << " yscale " << c.yscale << " angle " << c.angle
                                    << (c.wideView ? " wide view" : ""));
    // Under the wide view, room x = picture x / 2: the sprite is placed so
    // that it lands at the same picture point (100, 80).
    const double viewX = c.wideView ? 2 : 1;
    auto pic = frame([&](Graphics& g) {
      if (c.wideView) g.setView(0, 0, 320, 480, 0, 0, 640, 480);
      g.drawSpriteExt(s, 0, x / viewX, y, c.xscale, c.yscale, c.angle, kWhite, 1);
    });
    ASSERT_TRUE(pic);
    const double cs = std::cos(c.angle * kPi / 180), sn = std::sin(c.angle * kPi / 180);
    int drawn = 0;
    for (int py = 65; py < 95; ++py)
      for (int px = 85; px < 115; ++px) {
        const double qx = (px + 0.5 - x) / viewX, qy = py + 0.5 - y;
        const double dx = qx * cs - qy * sn, dy = qx * sn + qy * cs;
        const double u = 1 + dx / c.xscale, v = 2 + dy / c.yscale;
        const bool inside = u >= 0 && u < 4 && v >= 0 && v < 3;
        const Pixel want = inside ? cellColour(static_cast<int>(u), static_cast<int>(v)) : Pixel{0, 0, 0, 255};
        ASSERT_EQ(pixelAt(pic.get(), px, py), want) << "at " << px << "," << py;
        drawn += inside;
      }
    EXPECT_EQ(drawn, static_cast<int>(std::fabs(12 * c.xscale * c.yscale * viewX)));
  }
}

TEST_F(GfxSprites, PlaceholderIsAnOutlinedFrameAroundItsOrigin) {
  const SpriteIndex s = sprites_.find("ghost");
  const SpriteInfo& info = sprites_.info(s);
  ASSERT_TRUE(info.placeholder);
  auto pic = frame([&](Graphics& g) { g.drawSprite(s, 0, 50, 40); });
  const Pixel line = opaque(info.colour);
  // Origin (3, 2): the frame covers x 47..56, y 38..45.
  EXPECT_EQ(pixelAt(pic.get(), 47, 38), line);
  EXPECT_EQ(pixelAt(pic.get(), 56, 45), line);
  EXPECT_EQ(pixelAt(pic.get(), 56, 38), line);
  EXPECT_EQ(pixelAt(pic.get(), 46, 38), (Pixel{0, 0, 0, 255}));
  EXPECT_EQ(pixelAt(pic.get(), 57, 45), (Pixel{0, 0, 0, 255}));
  EXPECT_EQ(pixelAt(pic.get(), 47, 46), (Pixel{0, 0, 0, 255}));
  // Inside, the fill is translucent: a fraction of the colour over black.
  const Pixel fill = pixelAt(pic.get(), 55, 44);
  EXPECT_NEAR(fill.r, line.r * kPlaceholderFillAlpha / 255.0, 2);
  EXPECT_NEAR(fill.g, line.g * kPlaceholderFillAlpha / 255.0, 2);
}

TEST_F(GfxSprites, FrameIsWrappedAndItsNumberShows) {
  const SpriteIndex s = sprites_.find("ghost");
  auto framePicture = [&](double f) { return frame([&](Graphics& g) { g.drawSprite(s, f, 50, 40); }); };
  auto same = [](SDL_Surface* a, SDL_Surface* b) {
    for (int y = 30; y < 50; ++y)
      for (int x = 40; x < 60; ++x)
        if (!(pixelAt(a, x, y) == pixelAt(b, x, y))) return false;
    return true;
  };
  auto f0 = framePicture(0), f1 = framePicture(1), wrapped = framePicture(3.7), negative = framePicture(-1);
  EXPECT_FALSE(same(f0.get(), f1.get())) << "frame numbers must differ";
  EXPECT_TRUE(same(f1.get(), wrapped.get())) << "floor(3.7) mod 2 is frame 1";
  EXPECT_TRUE(same(f1.get(), negative.get())) << "-1 mod 2 is frame 1";
}

TEST_F(GfxSprites, HalfSizeViewDoublesSizeAndOffset) {
  const SpriteIndex s = sprites_.find("box");
  const Pixel line = opaque(sprites_.info(s).colour), black{0, 0, 0, 255};
  auto pic = frame([&](Graphics& g) {
    g.setView(100, 50, 320, 240, 0, 0, 640, 480);
    g.drawSprite(s, 0, 110, 60);
  });
  // Room (110, 60) is 10 room pixels into the view: picture (20, 20), 20 x 20.
  EXPECT_EQ(pixelAt(pic.get(), 20, 20), line);
  EXPECT_EQ(pixelAt(pic.get(), 21, 21), line) << "the outline doubles too";
  EXPECT_EQ(pixelAt(pic.get(), 39, 39), line);
  EXPECT_EQ(pixelAt(pic.get(), 19, 20), black);
  EXPECT_EQ(pixelAt(pic.get(), 40, 39), black);
  EXPECT_EQ(pixelAt(pic.get(), 39, 40), black);
  EXPECT_NE(pixelAt(pic.get(), 22, 22), line);
}

TEST_F(GfxSprites, ViewPortClipsAndResetViewDrawsInPicturePixels) {
  const SpriteIndex s = sprites_.find("box");
  const Pixel line = opaque(sprites_.info(s).colour), black{0, 0, 0, 255};
  auto pic = frame([&](Graphics& g) {
    g.setView(0, 0, 100, 100, 200, 200, 100, 100);
    g.drawSprite(s, 0, -5, 0);  // half outside the port on the left
    g.resetView();
    g.drawSprite(s, 0, 10, 10);
  });
  EXPECT_EQ(pixelAt(pic.get(), 195, 200), black) << "clipped to the port";
  EXPECT_EQ(pixelAt(pic.get(), 204, 200), line);
  EXPECT_EQ(pixelAt(pic.get(), 10, 10), line);
  EXPECT_EQ(pixelAt(pic.get(), 19, 19), line);
}

TEST_F(GfxSprites, FogPaintsFlatKeepingAlpha) {
  writeSheet("spot", 1, 3, 1, [](int, int x, int) {
    const Pixel px[3] = {{10, 200, 30, 255}, {250, 5, 5, 128}, {1, 2, 3, 0}};
    return px[x];
  });
  loadManifest(R"("spot": {"size": [3, 1]})");
  const SpriteIndex s = sprites_.find("spot");
  auto pic = frame([&](Graphics& g) {
    g.setFog(true, 65535);  // yellow
    g.drawSpriteExt(s, 0, 10, 10, 1, 1, 0, 255, 1);
    g.setFog(false, 0);
    g.drawSpriteExt(s, 0, 10, 20, 1, 1, 0, kWhite, 1);
  });
  EXPECT_EQ(pixelAt(pic.get(), 10, 10), (Pixel{255, 255, 0, 255}));
  const Pixel half = pixelAt(pic.get(), 11, 10);
  EXPECT_NEAR(half.r, 128, 2);
  EXPECT_NEAR(half.g, 128, 2);
  EXPECT_EQ(half.b, 0);
  EXPECT_EQ(pixelAt(pic.get(), 12, 10), (Pixel{0, 0, 0, 255}));
  EXPECT_EQ(pixelAt(pic.get(), 10, 20), (Pixel{10, 200, 30, 255})) << "fog off draws the sheet again";
}

TEST_F(GfxSprites, TiledSpriteCoversTheViewFromItsPosition) {
  const SpriteIndex s = sprites_.find("box");
  const Pixel line = opaque(sprites_.info(s).colour), black{0, 0, 0, 255};
  auto pic = frame([&](Graphics& g) {
    g.setView(0, 0, 320, 240, 0, 0, 640, 480);
    g.drawSpriteTiled(s, 0, 3, 5, true, false, 1, 1, kWhite, 1);
  });
  // Columns of tiles start at room x 3 + 10k: picture 6 + 20k, on row 10..29 only.
  for (int px : {6, 26, 626}) EXPECT_EQ(pixelAt(pic.get(), px, 10), line) << px;
  EXPECT_EQ(pixelAt(pic.get(), 5, 10), line) << "the tile left of x reaches the view's edge";
  EXPECT_EQ(pixelAt(pic.get(), 6, 9), black);
  EXPECT_EQ(pixelAt(pic.get(), 6, 30), black) << "no vertical tiling";
}

TEST_F(GfxSprites, SpritePartTakesTheRectangleAtItsTopLeft) {
  const SpriteIndex s = sprites_.find("cells");
  auto pic = frame([&](Graphics& g) { g.drawSpritePart(s, 0, 1, 1, 2, 2, 30, 30, 2, 2, kWhite, 1); });
  EXPECT_EQ(pixelAt(pic.get(), 30, 30), cellColour(1, 1));
  EXPECT_EQ(pixelAt(pic.get(), 33, 33), cellColour(2, 2));
  EXPECT_EQ(pixelAt(pic.get(), 34, 30), (Pixel{0, 0, 0, 255}));
  EXPECT_EQ(pixelAt(pic.get(), 29, 30), (Pixel{0, 0, 0, 255}));
}

// The record notes each sprite's frame on the picture and the texts drawn
// before it, the same with either renderer; what goes into a surface or is
// wholly faded is not noted.
TEST_F(GfxSprites, TheTextFitCheckNotesWhereSpritesLand) {
  const SpriteIndex s = sprites_.find("cells");
  for (bool software : {false, true}) {
    SCOPED_TRACE(software ? "software" : "null");
    if (software)
      ASSERT_TRUE(graphics_->useSoftware());
    else
      graphics_->useNull();
    TextRecord& record = graphics_->textRecord();
    record.setOn(true);
    const int surface = graphics_->surfaceCreate(32, 32);
    frame([&](Graphics& g) {
      g.setView(0, 0, 320, 240, 0, 0, 640, 480);
      g.drawText(10, 10, "A");
      // Origin (1, 2) of a 4 x 3 frame, doubled, under a doubling view.
      g.drawSpriteExt(s, 0, 50, 40, 2, 2, 0, kWhite, 1);
      g.drawSpriteExt(s, 0, 50, 40, -1, 1, 90, kWhite, 1);
      g.drawSpriteExt(s, 0, 50, 40, 1, 1, 0, kWhite, 0);
      g.surfaceSetTarget(surface);
      g.drawSpriteExt(s, 0, 5, 5, 1, 1, 0, kWhite, 1);
      g.surfaceResetTarget();
      g.drawText(10, 30, "B");
      g.drawSpritePart(s, 0, 1, 1, 2, 2, 30, 30, 1, 1, kWhite, 0.5);
    });
    graphics_->surfaceFree(surface);
    ASSERT_EQ(record.texts().size(), 2u);
    EXPECT_EQ(record.texts()[1].order, 1);
    const std::vector<DrawnSprite>& noted = record.sprites();
    ASSERT_EQ(noted.size(), 3u);
    EXPECT_EQ(noted[0].name, "cells");
    EXPECT_EQ(noted[0].after, 1);
    EXPECT_DOUBLE_EQ(noted[0].left, 96);
    EXPECT_DOUBLE_EQ(noted[0].top, 72);
    EXPECT_DOUBLE_EQ(noted[0].right, 112);
    EXPECT_DOUBLE_EQ(noted[0].bottom, 84);
    // Mirrored, then turned a quarter: 3 wide and 4 tall, the origin kept
    // (turned to the left, the frame stands below it).
    EXPECT_NEAR(noted[1].left, 96, 1e-9);
    EXPECT_NEAR(noted[1].top, 78, 1e-9);
    EXPECT_NEAR(noted[1].right, 102, 1e-9);
    EXPECT_NEAR(noted[1].bottom, 86, 1e-9);
    EXPECT_EQ(noted[2].after, 2);
    EXPECT_DOUBLE_EQ(noted[2].left, 60);
    EXPECT_DOUBLE_EQ(noted[2].bottom, 64);
    EXPECT_DOUBLE_EQ(noted[2].alpha, 0.5);
    record.setOn(false);
    EXPECT_TRUE(record.sprites().empty());
  }
}

}  // namespace
}  // namespace engine::gfx_test
