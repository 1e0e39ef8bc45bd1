// One picture of a field room full of effects, drawn by the software
// renderer, so that the look of the decorations can be checked by eye; the
// test itself checks that the view drew them where the camera stands.
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <string>

#include "engine/gfx/graphics.hpp"
#include "overworld/effects/effects_anim.hpp"
#include "overworld/player/obj_mainchara.hpp"
#include "overworld/camera/obj_shake.hpp"
#include "tests/game/camera/camera_fixture.hpp"

namespace korvanith {
namespace {

using namespace camera_test;

TEST(EffectsScreenshot, ARoomOfEffectsDrawsThroughTheView) {
  CameraGame g(true);
  std::string lines;
  for (int i = 0; i < 3; ++i)
    lines += "background sprite=spr_solidblock depth=" + std::to_string(10000 - i) + " x=0 y=" +
             std::to_string(660 + 40 * i) + " htile=1\n";
  lines +=
      "inst obj_backgrounder_standard 0 0\n"
      "inst obj_purplegrass 420 560 xscale=4 yscale=2\n"
      "inst obj_wave_fx 460 420\n"
      "inst obj_castle_torch 420 300\n"
      "inst obj_castle_torch 700 300\n"
      "inst obj_dustpile 820 500\n"
      "inst obj_blocktree_bg 560 280\n"
      "inst obj_wobblything 980 560\n"
      "inst obj_lightfairy 520 380\n"
      "inst obj_lightfairy 760 360\n"
      "inst obj_lightfairy 900 420\n"
      "inst obj_mainchara 0 0\n";
  g.start(lines, 1600, 960);
  auto* player = g.game().world().first<obj_mainchara>();
  ASSERT_NE(player, nullptr);
  player->x = 700;
  player->y = 500;
  g.step(30);
  auto* spark = g.game().world().create<obj_animation>(640, 460);
  spark->sprite_index = g.game().sprites().get("spr_slidedust");
  spark->image_xscale = spark->image_yscale = 3;
  spark->image_speed = 0.25;
  g.step(4);
  EXPECT_EQ(g.view().x, 399);
  EXPECT_EQ(g.view().y, 298);
  EXPECT_EQ(g.game().room().backgrounds[0].spec.x, 359);

  const std::filesystem::path shot = g.dir() / "effects.png";
  ASSERT_TRUE(g.game().graphics()->screenshot(shot.string()));
  EXPECT_GT(std::filesystem::file_size(shot), 0u);
  // The picture is not one flat colour: the props are in it.
  SDL_Surface* picture = g.game().graphics()->copyPicture();
  ASSERT_NE(picture, nullptr);
  const auto* px = static_cast<const uint32_t*>(picture->pixels);
  const int stride = picture->pitch / 4;
  int differing = 0;
  for (int yy = 0; yy < picture->h; yy += 4)
    for (int xx = 0; xx < picture->w; xx += 4) differing += px[yy * stride + xx] != px[0] ? 1 : 0;
  SDL_FreeSurface(picture);
  EXPECT_GT(differing, 500);
}

}  // namespace
}  // namespace korvanith
