// The software renderer's blends done by hand draw SDL's pixels: each scene is
// drawn once with them and once by SDL alone, and the two pictures must be
// the same to the byte. The scenes cover what the hand path takes (copies at
// their own size or stretched by whole factors, mirrored, tinted, faded,
// partly off the picture or the port, parts of frames, tiles, turns, letters,
// translucent fills, and one-colour triangles of every shape, opaque or not,
// on the picture and on a surface) and what it leaves to SDL beside it (odd
// scales, additive blending, two triangles making a rectangle along the
// axes), on pictures of every kind of texel.
#include <SDL.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/gfx/graphics.hpp"
#include "tests/case_names.hpp"
#include "tests/engine/gfx/gfx_test_support.hpp"

namespace engine::gfx_test {
namespace {

// One drawing routine with its name. It runs twice per test, once for each blending path, so it
// has to take its randomness from the generator it is handed and keep nothing between calls;
// otherwise the two runs would issue different draws and the pictures would differ for that reason
// alone.
struct Scene {
  std::string name;
  std::function<void(Graphics&, SpriteIndex sprite, std::mt19937& random)> draw;
};
// GoogleTest finds this by argument-dependent lookup, so a failure names the scene instead of
// dumping the bytes of the struct.
void PrintTo(const Scene& s, std::ostream* os) { *os << s.name; }

// Texels of every kind: clear, opaque and in between, with clear gaps of
// several widths inside the rows (the runs the hand path walks).
Pixel texel(int frame, int x, int y) {
  // The multiplication is unsigned, so it wraps instead of overflowing, and a texel gets the same
  // value on each run.
  const uint32_t h = static_cast<uint32_t>((frame * 131 + x * 31 + y * 17) * 2654435761u);
  // Groups of three texels on even rows and six on odd ones, shifted by row and frame. In frame 0,
  // row 4 has its clear gap at x 3..5, row 5 at x 0..5, and row 3 just at x 12, the last texel of
  // the row.
  const int kind = ((y % 2 == 0 ? x / 3 : x / 6) + y + frame) % 5;
  // The alpha comes from the hash's top byte, which the colour channels leave unused. Clear texels
  // keep a colour, so a path that let it through would show.
  const int a = kind == 0 ? 0 : kind == 1 ? 255 : static_cast<int>(h >> 24);
  return {static_cast<int>(h & 0xFF), static_cast<int>((h >> 8) & 0xFF), static_cast<int>((h >> 16) & 0xFF), a};
}

// Takes one value from the generator. Listing a number twice doubles its odds, and the list must
// not be empty because its size is the divisor. Several scenes call this more than once within one
// argument list, where C++ leaves the order open: pictures may differ between compilers, but both
// runs of a scene go through the same compiled code.
double pick(std::mt19937& random, std::initializer_list<double> from) {
  return *(from.begin() + static_cast<long>(random() % from.size()));
}

// White a third of the time, so that untinted copies come up beside tinted ones. This uses one
// generator value for white and two otherwise.
uint32_t tint(std::mt19937& random) { return random() % 3 == 0 ? kWhite : random() & 0xFFFFFF; }
// Otherwise a whole number of 255ths, from 0 (nothing visible) up to 1.
double fade(std::mt19937& random) { return random() % 3 == 0 ? 1.0 : static_cast<double>(random() % 256) / 255; }

// Positions in and around the picture, some between pixels.
double place(std::mt19937& random, int size) {
  // For size 640 the whole part runs from -40 to 679. The cast back to int comes before the
  // subtraction, as an unsigned result could not go below zero. The 0 listed twice puts two
  // positions in five exactly on a pixel.
  return static_cast<double>(static_cast<int>(random() % static_cast<unsigned>(size + 80)) - 40) +
         pick(random, {0, 0, 0.25, 0.5, 0.75});
}

// n triangles of random colours with corners in and around a w x h target,
// faded at random where `translucent`.
void someTriangles(Graphics& g, std::mt19937& r, int n, int w, int h, bool translucent) {
  // The corners come in no particular order, so both windings occur, and later triangles blend
  // over earlier ones.
  for (int i = 0; i < n; ++i) {
    g.setColour(r() & 0xFFFFFF);
    // Without `translucent` the alpha stays as the caller left it.
    if (translucent) g.setAlpha(fade(r));
    const double x1 = place(r, w), y1 = place(r, h), x2 = place(r, w), y2 = place(r, h);
    g.drawTriangle(x1, y1, x2, y2, place(r, w), place(r, h), false);
  }
  // Keeps the last random fade from carrying over into what the scene draws next.
  g.setAlpha(1);
}

// The list is built on the first call, so it exists by the time the suite's registration reads it,
// whatever order static objects are set up in.
const std::vector<Scene>& scenes() {
  static const std::vector<Scene> list = {
      {"CopiesAtTheirOwnSize",
       [](Graphics& g, SpriteIndex s, std::mt19937& r) {
         // The positions still fall between pixels here, so both paths have to round them alike
         // even at scale 1.
         for (int i = 0; i < 300; ++i)
           g.drawSpriteExt(s, r() % 3, place(r, 640), place(r, 480), 1, 1, 0, tint(r), fade(r));
       }},
      {"StretchedAndMirrored",
       [](Graphics& g, SpriteIndex s, std::mt19937& r) {
         // 1.5, 0.5 and 0.75 are not whole factors, so hand-drawn and SDL-drawn copies overlap in
         // one picture and their order counts too.
         for (int i = 0; i < 300; ++i)
           g.drawSpriteExt(s, r() % 3, place(r, 640), place(r, 480), pick(r, {1, 2, 3, -1, -2, 1.5, 0.5}),
                           pick(r, {1, 2, 4, -1, -3, 0.75}), 0, tint(r), fade(r));
       }},
      {"StretchedPastTheEdges",
       [](Graphics& g, SpriteIndex s, std::mt19937& r) {
         // Decided once from the seeded generator, so both runs take the same branch and the port
         // applies to the whole scene or not at all.
         if (r() % 2 == 0) g.setView(0, 0, 600, 440, 20, 20, 600, 440);
         // Even copies sit near the left or right edge and odd ones near the top or bottom. Six
         // times 13 texels is 78 pixels, so a copy at x -30 or 633 is cut by the edge, and the
         // first visible column can fall inside a stretched texel.
         for (int i = 0; i < 200; ++i) {
           const double x = i % 2 == 0 ? pick(r, {-30, -7, 600, 633}) : place(r, 640);
           const double y = i % 2 == 1 ? pick(r, {-25, -3, 460, 470}) : place(r, 480);
           g.drawSpriteExt(s, r() % 3, x, y, pick(r, {2, 3, 6}), pick(r, {1, 2, 5}), 0, tint(r), fade(r));
         }
       }},
      {"UnderAScalingViewAndAPort",
       [](Graphics& g, SpriteIndex s, std::mt19937& r) {
         // 320 units over 560 pixels is a factor of 1.75, so a sprite scale of 1 or 2 ends up as
         // 1.75 or 3.5 on the picture.
         g.setView(13, 7, 320, 240, 40, 30, 560, 420);
         for (int i = 0; i < 300; ++i)
           g.drawSpriteExt(s, r() % 3, place(r, 340), place(r, 260), pick(r, {1, -1, 2}), pick(r, {1, -1, 2}), 0,
                           tint(r), fade(r));
       }},
      {"UnderADoublingView",
       [](Graphics& g, SpriteIndex s, std::mt19937& r) {
         // Here the view itself supplies the whole factor: scale 1 becomes 2, and a quarter-unit
         // position becomes half a pixel.
         g.setView(0, 0, 320, 240, 0, 0, 640, 480);
         for (int i = 0; i < 300; ++i)
           g.drawSpriteExt(s, r() % 3, place(r, 320), place(r, 240), pick(r, {1, -1}), 1, 0, tint(r), fade(r));
       }},
      {"PartsOfFrames",
       [](Graphics& g, SpriteIndex s, std::mt19937& r) {
         // The part starts at -2..9 across and -2..7 down and is up to 14 x 12, while a frame is
         // 13 x 11. Parts therefore begin before the frame or run past its end, and both paths
         // must cut them alike.
         for (int i = 0; i < 300; ++i)
           g.drawSpritePart(s, r() % 3, static_cast<int>(r() % 12) - 2, static_cast<int>(r() % 10) - 2, r() % 14 + 1,
                            r() % 12 + 1, place(r, 640), place(r, 480), pick(r, {1, 2, 5, -1}), 1, tint(r), fade(r));
       }},
      {"TiledLayers",
       [](Graphics& g, SpriteIndex s, std::mt19937& r) {
         // Still in the white set by drawn(), so the layers blend over a plain ground instead of
         // the coloured blocks.
         g.drawRectangle(0, 0, 640, 480, false);
         // Over the six layers the two tiling flags take all four combinations; layer 5 has both
         // off.
         for (int i = 0; i < 6; ++i)
           g.drawSpriteTiled(s, i % 3, place(r, 100), place(r, 100), i % 2 == 0, i % 3 != 2, pick(r, {1, 1, 2}), 1,
                             tint(r), fade(r));
       }},
      {"TiledLayersInAPort",
       [](Graphics& g, SpriteIndex s, std::mt19937& r) {
         // View and port have the same size, so nothing is scaled, but the odd offsets make the
         // tiles start and end partway at the port's edges.
         g.setView(13, 7, 560, 420, 37, 29, 560, 420);
         for (int i = 0; i < 6; ++i)
           g.drawSpriteTiled(s, i % 3, place(r, 100), place(r, 100), i % 3 != 1, i % 2 == 0, 1, 1, tint(r), fade(r));
       }},
      {"LettersAndFills",
       [](Graphics& g, SpriteIndex, std::mt19937& r) {
         // The two corners are independent, so the second is often left of or above the first.
         for (int i = 0; i < 40; ++i) {
           g.setColour(r() & 0xFFFFFF);
           g.setAlpha(fade(r));
           g.drawRectangle(place(r, 640), place(r, 480), place(r, 640), place(r, 480), r() % 2 == 0);
           g.setAlpha(1);
           g.drawText(place(r, 600), place(r, 460), "Dava, Zared & Ziriru #1");
         }
       }},
      {"TurnedCopies",
       [](Graphics& g, SpriteIndex s, std::mt19937& r) {
         // Every fifth copy is at a multiple of a quarter turn, including a negative one and 450,
         // which is 90 past a full circle. The others go up to 719.9 degrees in tenths.
         for (int i = 0; i < 300; ++i) {
           const double turn = i % 5 == 0 ? pick(r, {90, 180, 270, -90, 450}) : static_cast<double>(r() % 7200) / 10;
           g.drawSpriteExt(s, r() % 3, place(r, 640), place(r, 480), pick(r, {1, 2, -1, 3.5, 0.75, 12}),
                           pick(r, {1, -1, 2, 1.25, 9}), turn, tint(r), fade(r));
         }
       }},
      {"TurnedInAPort",
       [](Graphics& g, SpriteIndex s, std::mt19937& r) {
         // An unscaled port inside the picture: turned corners must be cut at its edges, not at
         // the picture's.
         g.setView(13, 7, 560, 420, 37, 29, 560, 420);
         for (int i = 0; i < 200; ++i)
           g.drawSpriteExt(s, r() % 3, place(r, 580), place(r, 440), pick(r, {1, -2, 6}), pick(r, {1, 3, -1}),
                           static_cast<double>(r() % 3600) / 10 + 0.5, tint(r), fade(r));
       }},
      {"TrianglesOfEveryShape",
       [](Graphics& g, SpriteIndex, std::mt19937& r) { someTriangles(g, r, 300, 640, 480, false); }},
      {"SmallAndThinTriangles",
       [](Graphics& g, SpriteIndex, std::mt19937& r) {
         // Offsets of 0 and 1 beside one of up to 300 give slivers narrower than a pixel, and
         // sometimes corners that coincide.
         for (int i = 0; i < 400; ++i) {
           g.setColour(r() & 0xFFFFFF);
           const double x = place(r, 640), y = place(r, 480);
           const double far = pick(r, {1, 2, 3, 40, 300});
           g.drawTriangle(x, y, x + pick(r, {0, 1, -1, 0.5, far}), y + pick(r, {0, 1, 2, -0.75, far}),
                          x + pick(r, {0, -1, 2, far}), y + pick(r, {0, 1, -2, 0.25, -far}), false);
         }
       }},
      {"TrianglesOnALine",
       [](Graphics& g, SpriteIndex, std::mt19937& r) {
         // Zero-area shapes: three corners on one line, then two corners in the same place. When
         // dx and dy are both 0, all corners are one point. The test does not say what they should
         // paint, just that both paths agree.
         for (int i = 0; i < 200; ++i) {
           g.setColour(r() & 0xFFFFFF);
           const double x = place(r, 640), y = place(r, 480), dx = pick(r, {0, 1, 3, -7}), dy = pick(r, {0, 2, -5});
           g.drawTriangle(x, y, x + dx, y + dy, x + 2 * dx, y + 2 * dy, false);
           g.drawTriangle(x, y, x, y, x + dx, y + dy, false);
         }
       }},
      {"TrianglesFarOffThePicture",
       [](Graphics& g, SpriteIndex, std::mt19937& r) {
         // One corner is far off across and another far off down, so edges thousands of pixels
         // long cross or miss the picture and strain the range of the edge arithmetic.
         for (int i = 0; i < 60; ++i) {
           g.setColour(r() & 0xFFFFFF);
           const double far = pick(r, {-3000, -700, 1500, 9000, -20000});
           g.drawTriangle(far, place(r, 480), place(r, 640), far, place(r, 640), place(r, 480), false);
         }
       }},
      {"FansOfSlices",
       [](Graphics& g, SpriteIndex, std::mt19937& r) {
         // Slices round a hub, turning a little each time, as a turning
         // backdrop draws them, sharing their edges.
         for (int k = 0; k < 6; ++k) {
           const double cx = place(r, 640), cy = place(r, 480), radius = pick(r, {30, 200, 500});
           const double turn = static_cast<double>(r() % 3600) / 10;
           for (int n = 0; n < 16; ++n) {
             // Neighbours differ in colour, so a pixel on a shared edge given to the wrong slice
             // shows up.
             g.setColour(n % 2 == 0 ? 0x402010 : 0x804020);
             // Slice n ends at the same expression with which slice n + 1 begins, so the two share
             // exactly equal corners. Sixteen steps of 22.5 degrees close the circle.
             const double a1 = (turn + 22.5 * n) * M_PI / 180, a2 = (turn + 22.5 * (n + 1)) * M_PI / 180;
             g.drawTriangle(cx, cy, cx + radius * std::cos(a1), cy - radius * std::sin(a1), cx + radius * std::cos(a2),
                            cy - radius * std::sin(a2), false);
           }
         }
       }},
      {"TrianglesInAPortAndAView",
       [](Graphics& g, SpriteIndex, std::mt19937& r) {
         // The 1.75 scaling turns quarter-unit corners into finer fractions, and corners beyond
         // 320 x 240 are cut by the port.
         g.setView(13, 7, 320, 240, 40, 30, 560, 420);
         someTriangles(g, r, 200, 340, 260, true);
       }},
      {"TranslucentTriangles",
       [](Graphics& g, SpriteIndex, std::mt19937& r) { someTriangles(g, r, 200, 640, 480, true); }},
      {"TrianglesOnASurface",
       [](Graphics& g, SpriteIndex, std::mt19937& r) {
         // The surface starts half transparent, so the blends must get the target's alpha right as
         // well as its colour. The test compares the picture alone, which is why the surface is
         // drawn onto it before being freed.
         const int surface = g.surfaceCreate(300, 200);
         g.surfaceClear(surface, 0x204060, 0.5);
         g.surfaceSetTarget(surface);
         someTriangles(g, r, 60, 300, 200, true);
         g.surfaceResetTarget();
         g.drawSurface(surface, 170, 140);
         g.surfaceFree(surface);
       }},
      {"LinesCirclesAndOutlines",
       [](Graphics& g, SpriteIndex, std::mt19937& r) {
         // Two rounds in three are opaque. The zero offsets make some lines a single point.
         for (int i = 0; i < 100; ++i) {
           g.setColour(r() & 0xFFFFFF);
           g.setAlpha(i % 3 == 0 ? fade(r) : 1.0);
           const double x = place(r, 640), y = place(r, 480);
           g.drawLine(x, y, x + pick(r, {0, 30, -200, 7.5}), y + pick(r, {0, 12, 160, -0.5}), pick(r, {1, 2, 5}));
           g.drawCircle(place(r, 640), place(r, 480), pick(r, {2, 10, 60, 300}), r() % 2 == 0);
           g.drawEllipse(place(r, 640), place(r, 480), place(r, 640), place(r, 480), r() % 2 == 0);
           g.drawTriangle(place(r, 640), place(r, 480), place(r, 640), place(r, 480), place(r, 640), place(r, 480),
                          true);
         }
         g.setAlpha(1);
       }},
      {"BesideWhatSdlDraws",
       [](Graphics& g, SpriteIndex s, std::mt19937& r) {
         // Additive and turned copies alternate with plain ones on the same pixels. Each path must
         // see what the other has already drawn, so a draw applied late or out of order changes
         // the result.
         for (int i = 0; i < 200; ++i) {
           g.setBlendAdditive(r() % 4 == 0);
           g.drawSpriteExt(s, r() % 3, place(r, 640), place(r, 480), pick(r, {1, 2, -1}), pick(r, {1, 2}),
                           pick(r, {0, 0, 30, 90, 200}), tint(r), fade(r));
         }
         g.setBlendAdditive(false);
       }},
  };
  return list;
}

class HandBlending : public GfxFixture, public ::testing::WithParamInterface<Scene> {
 protected:
  // The base comes first because it makes the folder and the Graphics used below, and the sheet is
  // on disk before the manifest that describes it is loaded.
  void SetUp() override {
    GfxFixture::SetUp();
    writeSheet("cells", 3, 13, 11, texel);
    loadManifest(R"("cells": {"size": [13, 11], "origin": [6, 5], "frames": 3})");
    ASSERT_TRUE(graphics_->useSoftware());
  }

  // The scene's picture over a backdrop of every colour.
  std::vector<uint8_t> drawn(bool byHand) {
    graphics_->setHandBlending(byHand);
    // Seeded afresh on each call, so both runs get the same backdrop and the same scene.
    std::mt19937 random(11);
    const SpriteIndex s = sprites_.find("cells");
    auto pic = frame([&](Graphics& g) {
      for (int y = 0; y < 480; y += 16)
        for (int x = 0; x < 640; x += 16) {
          // Rectangles include their second corner, so + 15 fills a 16 x 16 block and the 40 x 30
          // blocks leave no gap.
          g.setColour(random() & 0xFFFFFF);
          g.drawRectangle(x, y, x + 15, y + 15, false);
        }
      g.setColour(kWhite);
      GetParam().draw(g, s, random);
      g.resetView();
    });
    // An empty result fails the size check in the test, with no null surface being read.
    if (!pic) return {};
    const auto* px = static_cast<const uint8_t*>(pic->pixels);
    // Copied out because the surface is freed on return.
    return std::vector<uint8_t>(px, px + static_cast<size_t>(pic->pitch) * pic->h);
  }
};

TEST_P(HandBlending, DrawsTheSamePictureAsSdl) {
  const std::vector<uint8_t> sdl = drawn(false), ours = drawn(true);
  // This size also means the rows have no padding, so byte i belongs to pixel i / 4.
  ASSERT_EQ(sdl.size(), static_cast<size_t>(640 * 480 * 4));
  ASSERT_EQ(ours.size(), sdl.size());
  // The loop counts all differing pixels but keeps the position of the first, since differ++ is 0
  // just once. Index 1283, for example, is reported as 3,2.
  size_t differ = 0, first = 0;
  for (size_t i = 0; i < sdl.size(); i += 4)
    if (std::memcmp(&sdl[i], &ours[i], 4) != 0 && differ++ == 0) first = i / 4;
  EXPECT_EQ(differ, 0u) << "pixels unlike SDL's, the first at " << first % 640 << "," << first / 640;
}

INSTANTIATE_TEST_SUITE_P(Scenes, HandBlending, ::testing::ValuesIn(scenes()), test_names::byName);

}  // namespace
}  // namespace engine::gfx_test
