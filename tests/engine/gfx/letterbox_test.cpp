/*
 * Checks that a 640 x 480 picture is placed centred in an output at the largest whole factor that
 * fits, and shrunk when even factor 1 does not.
 */
#include "engine/gfx/letterbox.hpp"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(GfxLetterbox, LargestWholeFactorCentred) {
  const struct {
    int outW, outH;
    PixelRect want;
  } cases[] = {
      {640, 480, {0, 0, 640, 480}},
      {1280, 960, {0, 0, 1280, 960}},
      {1920, 1080, {320, 60, 1280, 960}},
      {1279, 959, {319, 239, 640, 480}},
      {2000, 500, {680, 10, 640, 480}},
      {320, 300, {0, 30, 320, 240}},
      {0, 480, {0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    // For 1920 x 1080 the factor is 2, leaving (1920 - 1280) / 2 = 320 and (1080 - 960) / 2 = 60.
    const PixelRect r = letterbox(c.outW, c.outH, 640, 480);
    EXPECT_EQ(r.x, c.want.x) << c.outW << "x" << c.outH;
    EXPECT_EQ(r.y, c.want.y) << c.outW << "x" << c.outH;
    EXPECT_EQ(r.w, c.want.w) << c.outW << "x" << c.outH;
    EXPECT_EQ(r.h, c.want.h) << c.outW << "x" << c.outH;
  }
}

}  // namespace
}  // namespace engine
